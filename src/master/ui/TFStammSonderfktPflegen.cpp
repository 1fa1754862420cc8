/*
 * Shows the special-function catalogue as a one-column list with Einfügen, Löschen, OK and
 * Abbrechen. The constructor starts a transaction only if none is running and records in
 * m_eigeneTransaktion whether it did. Every insert and delete runs inside that transaction, and
 * beenden commits or rolls back only a transaction the screen owns. laden rereads the list after
 * each change and selects a row by its number. closeEvent marks a window close, so that
 * schliessenErlaubt can tell it from the other ways out.
 */
#include "TFStammSonderfktPflegen.h"

#include "TFStammSonderfktNeu.h"
#include "frame/AppContext.h"
#include "frame/ui/Formular.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelo::master {

TFStammSonderfktPflegen::TFStammSonderfktPflegen(frame::AppContext &ctx, QWidget *parent)
    : Bildschirm(ctx, QStringLiteral("TFStammSonderfktPflegen"), QStringLiteral("Stammdaten: Sonderfunktionen"), parent,
                 QSize(460, 420))
{
    m_modell = new frame::Listenmodell<Sonderfunktion>(
        {{QStringLiteral("Bezeichnung"), [](const Sonderfunktion &s) { return s.bezeichnung; }}}, this);
    m_grid = new frame::Listenansicht(QStringLiteral("DBGridSonderfunktion"), this);
    m_grid->setListenmodell(m_modell);
    m_grid->setAccessibleName(QStringLiteral("Sonderfunktionen"));
    auto *einfuegen = new QPushButton(frame::mitKuerzel(this, QStringLiteral("&Einfügen")), this);
    einfuegen->setObjectName(QStringLiteral("BitBtnEinfuegen"));
    m_loeschen = new QPushButton(frame::mitKuerzel(this, QStringLiteral("&Löschen")), this);
    m_loeschen->setObjectName(QStringLiteral("BitBtnLoeschen"));
    for (QPushButton *b : {einfuegen, m_loeschen})
        b->setAutoDefault(false);
    auto *knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    knoepfe->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("BitBtnOK"));
    knoepfe->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("BitBtnAbbrechen"));
    knoepfe->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));

    auto *zeile = new QHBoxLayout;
    zeile->addWidget(einfuegen);
    zeile->addWidget(m_loeschen);
    zeile->addStretch();
    zeile->addWidget(knoepfe);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(zeile);

    connect(einfuegen, &QPushButton::clicked, this, &TFStammSonderfktPflegen::BitBtnEinfuegenClick);
    connect(m_loeschen, &QPushButton::clicked, this, &TFStammSonderfktPflegen::BitBtnLoeschenClick);
    connect(knoepfe, &QDialogButtonBox::accepted, this, &TFStammSonderfktPflegen::BitBtnOKClick);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &TFStammSonderfktPflegen::BitBtnAbbrechenClick);

    // The returned flag decides whether beenden and the destructor may end the transaction; when
    // it is false, a transaction opened by someone else is left untouched.
    m_eigeneTransaktion = ctx.db.startTransactionIfNone();
    laden(0);
}

TFStammSonderfktPflegen::~TFStammSonderfktPflegen()
{
    // A screen torn down without an answer keeps nothing.
    if (m_eigeneTransaktion && m_ctx.db.InTransaction())
        m_ctx.db.Rollback();
}

void TFStammSonderfktPflegen::laden(qint64 nr)
{
    const Read<std::vector<Sonderfunktion>> liste = Sonderfunktionen_lesen(m_ctx.db);
    if (!liste.ok())
        m_ctx.dialogs.error(liste.result.message);
    m_modell->setZeilen(liste.value);
    // Starts on the first row, or -1 for an empty list, and moves to the row whose nr matches.
    // laden(0) therefore selects the first row unless some row carries number 0.
    int zeile = m_modell->anzahl() > 0 ? 0 : -1;
    for (int i = 0; i < m_modell->anzahl(); ++i)
        if (m_modell->zeile(i)->nr == nr)
            zeile = i;
    m_grid->setAktuelleZeile(zeile);
    // Löschen is usable only while the list has rows.
    m_loeschen->setEnabled(m_modell->anzahl() > 0);
}

void TFStammSonderfktPflegen::BitBtnEinfuegenClick()
{
    TFStammSonderfktNeu dialog(m_ctx, this);
    // Only an accepted dialog changes the list; the reload then selects the new entry by the
    // number the dialog reports.
    if (m_ctx.dialogs.exec(dialog) == QDialog::Accepted)
        laden(dialog.neueNr());
}

void TFStammSonderfktPflegen::BitBtnLoeschenClick()
{
    // With no current row, zeile yields null and there is nothing to delete.
    const Sonderfunktion *s = m_modell->zeile(m_grid->aktuelleZeile());
    if (!s)
        return;
    // The check runs before the question, so the user is never asked to confirm a deletion the
    // check has already refused.
    const Result pruefung = Sonderfunktion_loeschen_pruefen(m_ctx.db, s->nr);
    if (!pruefung) {
        m_ctx.dialogs.error(pruefung.message);
        return;
    }
    if (!m_ctx.dialogs.askDelete(SonderfunktionMeldung::LoeschenFrage))
        return;
    // The index is taken before laden(0) moves the selection to the first row. It is then
    // restored, clamped: deleting index 2 of 3 rows leaves 2 rows and selects min(2, 1) = 1;
    // deleting the only row gives min(0, -1) = -1.
    const int zeile = m_grid->aktuelleZeile();
    const Result r = Sonderfunktion_loeschen(m_ctx.db, s->nr);
    if (!r) {
        m_ctx.dialogs.error(r.message);
        return;
    }
    laden(0);
    m_grid->setAktuelleZeile(std::min(zeile, m_modell->anzahl() - 1));
}

void TFStammSonderfktPflegen::beenden(bool speichern)
{
    if (m_eigeneTransaktion && m_ctx.db.InTransaction()) {
        const Result r = speichern ? m_ctx.db.Commit() : m_ctx.db.Rollback();
        if (!r)
            m_ctx.dialogs.error(r.message);
    }
    // Once cleared, later calls from the destructor or schliessenErlaubt find no transaction of
    // their own and do nothing.
    m_eigeneTransaktion = false;
}

void TFStammSonderfktPflegen::BitBtnOKClick()
{
    beenden(true);
    accept();
}

void TFStammSonderfktPflegen::BitBtnAbbrechenClick()
{
    beenden(false);
    QDialog::reject();
}

void TFStammSonderfktPflegen::closeEvent(QCloseEvent *event)
{
    // The flag is true only while the base class handles the close event; this is how
    // schliessenErlaubt tells a window close from other exits.
    m_fensterSchliesst = true;
    Bildschirm::closeEvent(event);
    m_fensterSchliesst = false;
}

bool TFStammSonderfktPflegen::schliessenErlaubt()
{
    // Any exit other than a window close drops the changes. A window close asks only while the
    // screen's own transaction is open: yes commits, no rolls back. Closing is allowed either way.
    if (!m_fensterSchliesst)
        beenden(false);
    else if (m_eigeneTransaktion && m_ctx.db.InTransaction())
        beenden(m_ctx.dialogs.askYesNo(SpeichernFrage));
    return true;
}

} // namespace zelo::master
