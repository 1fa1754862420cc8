#pragma once

#include "accounting/EBWert.h"
#include "frame/ui/Bildschirm.h"
#include "frame/ui/Liste.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace zelo::accounting {

// "Eröffnungsbilanzwerte: Saldovorträge Sachkonten": the balance-sheet accounts
// of the oldest open year or the next, with their balance and opening balance;
// "Setzen" and "Zurücksetzen" post against 9000.
class TFBuchBuchEBWert : public frame::Bildschirm
{
    Q_OBJECT

public:
    explicit TFBuchBuchEBWert(frame::AppContext &ctx, QWidget *parent = nullptr);

    void FormShow() override;
    void BitBtnSetzenClick();
    void BitBtnZuruecksetzenClick();

    QComboBox *jahrAuswahl() const { return m_jahr; }
    frame::Listenansicht *liste() const { return m_liste; }

private:
    void laden();
    void aktuelleZeigen(int zeile);
    const EBKontozeile *aktuelles() const;

    QComboBox *m_jahr;
    frame::Listenmodell<EBKontozeile> *m_modell;
    frame::Listenansicht *m_liste;
    QLabel *m_bezeichnung;
    QLabel *m_saldo;
    QLabel *m_ebWert;
    QPushButton *m_setzen;
    QPushButton *m_zuruecksetzen;
};

} // namespace zelo::accounting
