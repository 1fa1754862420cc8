#pragma once

#include "frame/ui/Bildschirm.h"
#include "maintenance/DBOrdnerLauf.h"

#include <QList>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zelo::maintenance {

// What the copy and the import screen share: the heading, the path with its
// "Durchsuchen ..." button, the column of step lights and OK, Abbrechen and
// the hidden Beenden. A screen runs its operation once; afterwards only
// Beenden remains, which closes it with the result OK.
class DBOrdnerFenster : public frame::Bildschirm
{
    Q_OBJECT

public:
    DBOrdnerFenster(frame::AppContext &ctx, const QString &name, const QString &ueberschrift,
                    std::unique_ptr<DBOrdnerLauf> lauf, QWidget *parent);
    ~DBOrdnerFenster() override;

    void FormShow() override;
    void BitBtnOKClick();
    void BitBtnDurchsuchenClick();
    void BitBtnBeendenClick() { accept(); }
    void done(int result) override;

    QLabel *labelDBOrdnerVersion() const { return m_ueberschrift; }
    // Below the lights after a run: what it wrote (hidden before).
    QLabel *labelErgebnis() const { return m_ergebnis; }
    QLineEdit *editPfad() const { return m_pfad; }
    QPushButton *bitBtnOK() const { return m_ok; }
    QPushButton *bitBtnAbbrechen() const { return m_abbrechen; }
    QPushButton *bitBtnBeenden() const { return m_beenden; }
    Ausgang ausgang() const { return m_ausgang; }

protected:
    virtual QString vorschlag() = 0;
    virtual Ausgang ausfuehren(const QString &pfad) = 0;
    // After the run; the import names its outcome in the heading, the copy
    // the folder it wrote.
    virtual void ausgefuehrt(Ausgang) {}
    void ergebnisZeigen(const QString &text);
    // When the screen closes, after the connection is open again.
    virtual void geschlossen() {}

    std::unique_ptr<DBOrdnerLauf> m_lauf;

private:
    void lichterZeigen();

    QLabel *m_ueberschrift = nullptr;
    QLabel *m_ergebnis = nullptr;
    QLineEdit *m_pfad = nullptr;
    QPushButton *m_durchsuchen = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_abbrechen = nullptr;
    QPushButton *m_beenden = nullptr;
    QList<QLabel *> m_lichter;
    Ausgang m_ausgang = Ausgang::NichtGestartet;
    bool m_vorbereitet = false;
    bool m_abgeschlossen = false;
};

} // namespace zelo::maintenance
