#include "Zahlvalidator.h"

#include "frame/Zahlen.h"

namespace zelo::frame {

Zahlvalidator::Zahlvalidator(int vorkomma, int nachkomma, QObject *parent)
    : QValidator(parent), m_vorkomma(vorkomma), m_nachkomma(nachkomma)
{
}

QValidator::State Zahlvalidator::validate(QString &input, int &) const
{
    switch (Zahleingabe_pruefen(input, m_vorkomma, m_nachkomma)) {
    case Zahleingabe::Fertig:
        return Acceptable;
    case Zahleingabe::Unfertig:
        return Intermediate;
    case Zahleingabe::Unmoeglich:
        break;
    }
    return Invalid;
}

} // namespace zelo::frame
