#pragma once

#include <QValidator>

namespace zelo::frame {

// The validator of every amount, price and area field: it takes what the
// program's number reader (Zahl_lesen) reads, so that a value shown as
// "1.234,50" can be edited as it stands. Typing that may still become a number,
// or that the reader refuses with a message ("350.5"), is let through; only a
// character or a digit the field can never take is refused.
class Zahlvalidator : public QValidator
{
public:
    Zahlvalidator(int vorkomma, int nachkomma, QObject *parent = nullptr);

    State validate(QString &input, int &pos) const override;

    int vorkomma() const { return m_vorkomma; }
    int nachkomma() const { return m_nachkomma; }

private:
    int m_vorkomma;
    int m_nachkomma;
};

} // namespace zelo::frame
