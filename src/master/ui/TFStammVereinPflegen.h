#pragma once

#include "frame/ui/Eingabedialog.h"
#include "master/Verein.h"

class QCheckBox;
class QCloseEvent;
class QLineEdit;

namespace zelo::master {

// "Stammdaten Verein": the association's address, bank account with its SEPA
// data, and the invoice-print settings. The short name for the bank is shown
// read-only once it is set; while it is still empty (a new data folder) it
// can be entered here. The association's name can be corrected at any time;
// changing a name already set asks first, since it is printed on every
// invoice and list. OK stores and closes, Abbrechen drops the changes,
// closing the window asks whether to store them.
class TFStammVereinPflegen : public frame::Eingabedialog
{
    Q_OBJECT

public:
    static inline const QString NamensaenderungFrage = QStringLiteral(
        "Der Vereinsname erscheint in allen Rechnungen, Listen und Tabellenüberschriften.\n"
        "Soll er wirklich geändert werden?");

    explicit TFStammVereinPflegen(frame::AppContext &ctx, QWidget *parent = nullptr);

    bool schliessenErlaubt() override;
    bool geaendert() const { return m_geaendert; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    store::Result speichern() override;
    QLineEdit *feld(frame::Formular &f, const QString &name, const QString &text, int laenge = 0);

    Vereinsdaten m_daten;
    bool m_geaendert = false;
    bool m_fensterSchliesst = false;
    frame::Formular *m_bank = nullptr;
    frame::Formular *m_druck = nullptr;
    QCheckBox *m_kopf = nullptr;
};

} // namespace zelo::master
