#pragma once

#include "billing/Versicherung.h"
#include "frame/ui/Eingabedialog.h"
#include "frame/ui/Liste.h"

namespace zelo::billing {

// "Staffelbeitrag": the tier a member gets of a tiered insurance.
class TFAbJahresVersicherungBeitragStaffel : public frame::Eingabedialog
{
    Q_OBJECT

public:
    TFAbJahresVersicherungBeitragStaffel(frame::AppContext &ctx, qint64 vnr, const QString &versicherung,
                                         QWidget *parent = nullptr);

    frame::Listenansicht *liste() const { return m_liste; }
    // The ENr of the chosen tier after OK.
    qint64 staffelNr() const { return m_staffelNr; }
    Currency betrag() const { return m_betrag; }

protected:
    store::Result speichern() override;

private:
    frame::Listenmodell<Staffel> *m_modell = nullptr;
    frame::Listenansicht *m_liste = nullptr;
    qint64 m_staffelNr = 0;
    Currency m_betrag;
};

} // namespace zelo::billing
