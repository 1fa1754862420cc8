#pragma once

#include "frame/ui/Eingabedialog.h"

namespace zelo::billing {

// What the billing master screens for prices, contributions and texts share:
// display mode while the year's invoices are created, and the question
// "Wollen Sie die Änderungen speichern?" when the window is closed with
// changes that neither OK nor Abbrechen settled. Abbrechen and Escape discard.
class Stammdatendialog : public frame::Eingabedialog
{
    Q_OBJECT

public:
    Stammdatendialog(frame::AppContext &ctx, const QString &name, const QString &caption, const QString &tabelle,
                     QWidget *parent, QSize groesse);

    int jahr() const { return m_jahr; }
    bool nurLesen() const { return m_nurLesen; }
    bool geaendert() const { return m_geaendert; }

    void FormShow() override;
    bool schliessenErlaubt() override;

protected:
    // Every line edit of the window marks the screen changed when typed in;
    // called at the end of the constructor.
    void aenderungenVerfolgen();
    void setGeaendert(bool geaendert) { m_geaendert = geaendert; }
    // Display mode: the screen sets its inputs read-only.
    virtual void nurLesenSetzen();
    void closeEvent(QCloseEvent *event) override;

private:
    int m_jahr = 0;
    bool m_nurLesen = false;
    bool m_geaendert = false;
    bool m_fensterSchliessen = false;
};

} // namespace zelo::billing
