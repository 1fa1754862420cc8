/*
 * Shows the board posts in a three-column list, with a form below it for the current row. User
 * edits mark the row as pending in m_ausstehend and open the screen's own transaction on the first
 * change. buchen writes the pending row, held in m_posten (enr 0 for a new one), and rereads the
 * list; it runs before moving to another row and before Einfügen, Löschen, OK and a window close.
 * m_zeigt makes change signals raised while code fills the form count for nothing. beenden commits
 * or rolls back only a transaction the screen itself started.
 */
#include "TFStammVorstandPflegen.h"

#include "frame/AppContext.h"
#include "frame/ui/Eingabedialog.h"
#include "frame/ui/Formular.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelo::master {

TFStammVorstandPflegen::TFStammVorstandPflegen(frame::AppContext &ctx, QWidget *parent)
    : Bildschirm(ctx, QStringLiteral("TFStammVorstandPflegen"), QStringLiteral("Stammdaten Vorstand"), parent,
                 QSize(640, 480))
{
    m_modell = new frame::Listenmodell<Vorstandsposten>(
        {{QStringLiteral("Reihenfolge"), [](const Vorstandsposten &p) { return p.rangNr; }, Qt::AlignRight, 90},
         {QStringLiteral("Aufgabe"), [](const Vorstandsposten &p) { return p.aufgabe; }, Qt::AlignLeft, 220},
         {QStringLiteral("Mitglied"), [](const Vorstandsposten &p) { return p.mitglied; }}},
        this);
    m_grid = new frame::Listenansicht(QStringLiteral("DBGridVorstand"), this);
    m_grid->setListenmodell(m_modell);
    m_grid->setAccessibleName(QStringLiteral("Vorstand"));

    frame::Formular form(this, QStringLiteral("VORSTAND"));
    m_rang = form.eingabe(QStringLiteral("RangNr"), QStringLiteral("&Reihenfolge:"));
    m_rang->setMaxLength(5);
    m_rang->setMaximumWidth(80);
    m_aufgabe = form.eingabe(QStringLiteral("Aufgabe"), QStringLiteral("A&ufgabe:"));
    m_mitglied = form.auswahl(QStringLiteral("MNr"), QStringLiteral("&Mitglied:"));
    // A failed member read shows the error and leaves the combo box with whatever the result
    // holds.
    const Read<std::vector<Mitgliedswahl>> mitglieder = Mitgliederauswahl_lesen(ctx.db);
    if (!mitglieder.ok())
        ctx.dialogs.error(mitglieder.result.message);
    for (const Mitgliedswahl &m : mitglieder.value)
        m_mitglied->addItem(m.text, m.pnr);

    m_einfuegen = new QPushButton(frame::mitKuerzel(this, QStringLiteral("&Einfügen")), this);
    m_einfuegen->setObjectName(QStringLiteral("BitBtnEinfuegen"));
    m_loeschen = new QPushButton(frame::mitKuerzel(this, QStringLiteral("&Löschen")), this);
    m_loeschen->setObjectName(QStringLiteral("BitBtnLoeschen"));
    auto *knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    knoepfe->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("BitBtnOK"));
    knoepfe->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("BitBtnAbbrechen"));
    knoepfe->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    for (QPushButton *b : {m_einfuegen, m_loeschen})
        b->setAutoDefault(false);

    auto *zeile = new QHBoxLayout;
    zeile->addWidget(m_einfuegen);
    zeile->addWidget(m_loeschen);
    zeile->addStretch();
    zeile->addWidget(knoepfe);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(form.layout());
    layout->addLayout(zeile);

    // Every change of the current row goes through zeigen, which first posts any pending change of
    // the row left.
    connect(m_grid, &frame::Listenansicht::aktuelleZeileGeaendert, this, &TFStammVorstandPflegen::zeigen);
    connect(m_rang, &QLineEdit::textEdited, this, &TFStammVorstandPflegen::geaendert);
    connect(m_aufgabe, &QLineEdit::textEdited, this, &TFStammVorstandPflegen::geaendert);
    connect(m_mitglied, &QComboBox::activated, this, &TFStammVorstandPflegen::geaendert);
    connect(m_einfuegen, &QPushButton::clicked, this, &TFStammVorstandPflegen::BitBtnEinfuegenClick);
    connect(m_loeschen, &QPushButton::clicked, this, &TFStammVorstandPflegen::BitBtnLoeschenClick);
    connect(knoepfe, &QDialogButtonBox::accepted, this, &TFStammVorstandPflegen::BitBtnOKClick);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &TFStammVorstandPflegen::BitBtnAbbrechenClick);
    // No transaction is started here; the first edit, insert or delete starts one.
    laden(0);
}

TFStammVorstandPflegen::~TFStammVorstandPflegen()
{
    if (m_eigeneTransaktion && m_ctx.db.InTransaction())
        m_ctx.db.Rollback();
}

void TFStammVorstandPflegen::laden(qint64 enr)
{
    const Read<std::vector<Vorstandsposten>> liste = Vorstand_lesen(m_ctx.db);
    if (!liste.ok())
        m_ctx.dialogs.error(liste.result.message);
    m_modell->setZeilen(liste.value);
    int zeile = m_modell->anzahl() > 0 ? 0 : -1;
    for (int i = 0; i < m_modell->anzahl(); ++i)
        if (m_modell->zeile(i)->enr == enr)
            zeile = i;
    m_grid->setAktuelleZeile(zeile);
    // zeigen is also called directly, so the form reflects the selected row right after loading.
    zeigen(zeile);
}

void TFStammVorstandPflegen::zeigen(int zeile)
{
    // Moving to another row posts the change of the row left.
    if (m_ausstehend && !buchen())
        return;
    const Vorstandsposten *p = m_modell->zeile(zeile);
    m_posten = p ? *p : Vorstandsposten{};
    // Filling the form sets m_zeigt, so geaendert ignores any signal raised meanwhile.
    m_zeigt = true;
    m_rang->setText(p ? QString::number(p->rangNr) : QString());
    m_aufgabe->setText(p ? p->aufgabe : QString());
    // A member missing from the combo box makes findData return -1, which shows no member.
    m_mitglied->setCurrentIndex(p ? m_mitglied->findData(p->mnr) : -1);
    m_zeigt = false;
    // With no row (an empty list, or row -1), the form and Löschen are disabled.
    const bool zeileDa = p != nullptr;
    m_rang->setEnabled(zeileDa);
    m_aufgabe->setEnabled(zeileDa);
    m_mitglied->setEnabled(zeileDa);
    m_loeschen->setEnabled(zeileDa);
}

void TFStammVorstandPflegen::transaktionBeginnen()
{
    // Ownership is recorded only when this call opened the transaction, so a transaction started
    // elsewhere is never ended by beenden.
    if (m_ctx.db.startTransactionIfNone())
        m_eigeneTransaktion = true;
}

void TFStammVorstandPflegen::geaendert()
{
    if (m_zeigt)
        return;
    transaktionBeginnen();
    m_ausstehend = true;
}

bool TFStammVorstandPflegen::buchen()
{
    if (!m_ausstehend)
        return true;
    // toInt gives 0 for text that is not a number, so "abc" is posted as rank 0. With no member
    // chosen, currentData is invalid and mnr becomes 0.
    m_posten.rangNr = m_rang->text().toInt();
    m_posten.aufgabe = m_aufgabe->text();
    m_posten.mnr = m_mitglied->currentData().toLongLong();
    const Result r = Vorstand_speichern(m_ctx.db, m_posten);
    if (!r) {
        m_ctx.dialogs.error(r.message);
        // The field named in r.field gets focus: "MNr" goes to the member box, any other field
        // goes to the rank.
        frame::fokussieren(r.field == QLatin1String("MNr") ? static_cast<QWidget *>(m_mitglied) : m_rang);
        return false;
    }
    // The flag is cleared before laden, so the zeigen that laden triggers does not post again.
    m_ausstehend = false;
    // Read again so that the list stays in the order of Reihenfolge.
    laden(m_posten.enr);
    return true;
}

void TFStammVorstandPflegen::BitBtnEinfuegenClick()
{
    // While a new row is still pending, Einfügen does nothing; a pending edit of an existing row
    // is posted first.
    if (m_ausstehend && m_posten.enr == 0)
        return;
    if (!buchen())
        return;
    transaktionBeginnen();
    // Blocking the grid's signals keeps zeigen from running on the row change, so it neither posts
    // nor refills the blank form.
    const QSignalBlocker block(m_grid);
    m_grid->setAktuelleZeile(-1);
    m_posten = {};
    // Proposes one more than the highest rank: ranks 1, 3 and 2 give 4, and an empty list gives 1.
    int rang = 0;
    for (const Vorstandsposten &p : m_modell->zeilen())
        rang = std::max(rang, p.rangNr);
    m_zeigt = true;
    m_rang->setText(QString::number(rang + 1));
    m_aufgabe->clear();
    m_mitglied->setCurrentIndex(-1);
    m_zeigt = false;
    for (QWidget *w : std::initializer_list<QWidget *>{m_rang, m_aufgabe, m_mitglied})
        w->setEnabled(true);
    // The new row counts as pending at once, so it is posted on leaving even if nothing was typed,
    // for example with the proposed rank and an empty task.
    m_ausstehend = true;
    frame::fokussieren(m_aufgabe);
}

void TFStammVorstandPflegen::BitBtnLoeschenClick()
{
    // Posting first may reload and reorder the list, so the current row is read only afterwards.
    if (!buchen())
        return;
    const Vorstandsposten *p = m_modell->zeile(m_grid->aktuelleZeile());
    if (!p)
        return;
    transaktionBeginnen();
    // The index is kept for the same clamped reselection after laden(0): deleting index 2 of 3
    // rows selects row 1.
    const int zeile = m_grid->aktuelleZeile();
    const Result r = Vorstand_loeschen(m_ctx.db, p->enr);
    if (!r) {
        m_ctx.dialogs.error(r.message);
        return;
    }
    laden(0);
    m_grid->setAktuelleZeile(std::min(zeile, m_modell->anzahl() - 1));
}

void TFStammVorstandPflegen::beenden(bool speichern)
{
    if (m_eigeneTransaktion && m_ctx.db.InTransaction()) {
        const Result r = speichern ? m_ctx.db.Commit() : m_ctx.db.Rollback();
        if (!r)
            m_ctx.dialogs.error(r.message);
    }
    m_eigeneTransaktion = false;
    // Clearing the pending flag keeps a later buchen, such as the one in schliessenErlaubt, from
    // posting after a rollback.
    m_ausstehend = false;
}

void TFStammVorstandPflegen::BitBtnOKClick()
{
    // A refused post keeps the screen open and the transaction running.
    if (!buchen())
        return;
    beenden(true);
    accept();
}

void TFStammVorstandPflegen::BitBtnAbbrechenClick()
{
    beenden(false);
    QDialog::reject();
}

void TFStammVorstandPflegen::closeEvent(QCloseEvent *event)
{
    m_fensterSchliesst = true;
    Bildschirm::closeEvent(event);
    m_fensterSchliesst = false;
}

bool TFStammVorstandPflegen::schliessenErlaubt()
{
    if (!m_fensterSchliesst) {
        // Escape is Abbrechen.
        beenden(false);
        return true;
    }
    // A window close first posts the pending edit; if that is refused, the window stays open. Only
    // after that does the question about the transaction come.
    if (!buchen())
        return false;
    if (m_eigeneTransaktion && m_ctx.db.InTransaction())
        beenden(m_ctx.dialogs.askYesNo(SpeichernFrage));
    return true;
}

} // namespace zelo::master
