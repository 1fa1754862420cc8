/*
 * Runs the rate dialog for one insurance, laid out by its kind. Any kind other than Gestaffelt
 * gets one amount field, which BitBtnOKClick parses and writes. Gestaffelt gets a tier list with
 * buttons to create, change, delete and move tiers, and each action calls the store or a
 * sub-dialog and then reloads through neuLaden. m_modell stays null in the amount layout and
 * m_beitrag stays null in the tier layout, and this is how aktuelleStaffel and BitBtnOKClick tell
 * the two apart. In the tier layout OK only closes the dialog and Abbrechen is hidden.
 */
#include "TFAbStammVersicherungBeitrag.h"

#include "TFAbStammVersicherungBeitragStaffel.h"
#include "billing/Blockdefinition.h"
#include "billing/Pacht.h"
#include "frame/AppContext.h"
#include "frame/ui/Eingabedialog.h"
#include "frame/ui/Formular.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelo::billing {

namespace {

QPushButton *knopf(QWidget *eltern, const QString &name, const QString &text)
{
    auto *b = new QPushButton(text, eltern);
    b->setObjectName(name);
    // With autoDefault off, focusing one of these buttons does not make it the default, so Return
    // goes to OK, which is set as default below.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TFAbStammVersicherungBeitrag::TFAbStammVersicherungBeitrag(frame::AppContext &ctx, qint64 vnr, QWidget *parent)
    : Bildschirm(ctx, QStringLiteral("TFAbStammVersicherungBeitrag"), QStringLiteral("Stammdaten Versicherungsbeitrag"),
                 parent, QSize(520, 380))
{
    // An insurance that cannot be read gives a default Versicherung, and so the amount layout.
    m_versicherung = Versicherung_lesen(ctx.db, vnr).valueOr({});
    const bool gestaffelt = m_versicherung.beitragsart == Beitragsart::Gestaffelt;

    auto *layout = new QVBoxLayout(this);
    frame::Formular kopf(this, QStringLiteral("STAFFELBEITRAG"));
    kopf.anzeige(QStringLiteral("Versicherung"), QStringLiteral("Versicherung"))
        ->setText(m_versicherung.eintrag.bezeichnung);
    kopf.anzeige(QStringLiteral("Jahr"), QStringLiteral("Jahresrechnung"))
        ->setText(QString::number(m_versicherung.eintrag.jahr));
    layout->addLayout(kopf.layout());

    auto *ok = knopf(this, QStringLiteral("BitBtnOK"), QStringLiteral("OK"));
    ok->setDefault(true);
    auto *abbrechen = knopf(this, QStringLiteral("BitBtnAbbrechen"), QStringLiteral("Abbrechen"));
    connect(ok, &QPushButton::clicked, this, &TFAbStammVersicherungBeitrag::BitBtnOKClick);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);

    if (!gestaffelt) {
        frame::Formular f(this);
        m_beitrag =
            f.eingabe(QStringLiteral("DBEditBeitrag"), QStringLiteral("Beitrag &einheitlich"), frame::Format::Betrag);
        m_beitrag->setObjectName(QStringLiteral("DBEditBeitrag"));
        // A zero rate leaves the field empty instead of showing zero.
        if (!m_versicherung.beitrag.isZero())
            m_beitrag->setText(m_versicherung.beitrag.toText());
        f.layout()->addRow(new QLabel(ctx.currencyFor(m_versicherung.eintrag.jahr), this));
        layout->addLayout(f.layout());
        layout->addStretch();
    } else {
        // Gaps left by earlier deletions close before the tiers are shown.
        StaffelbeitraegeSortieren(ctx.db, vnr);
        m_modell = new frame::Listenmodell<Staffel>(
            {{QStringLiteral("Nr."), [](const Staffel &s) { return s.snr; }, Qt::AlignRight, 40},
             {QStringLiteral("Bezeichnung"), [](const Staffel &s) { return s.bezeichnung; }},
             {QStringLiteral("Beitrag"), [](const Staffel &s) { return s.betrag.toText(true); }, Qt::AlignRight, 90}},
            this);
        m_liste = new frame::Listenansicht(QStringLiteral("DBGridStaffel"), this);
        m_liste->setListenmodell(m_modell);
        // The list's default action opens the current tier for change.
        m_liste->setStandardaktion([this](int) { BitBtnAendernClick(); });
        auto *hoch = knopf(this, QStringLiteral("BitBtnHoch"), QStringLiteral("▲"));
        hoch->setAccessibleName(QStringLiteral("Nach oben"));
        auto *runter = knopf(this, QStringLiteral("BitBtnRunter"), QStringLiteral("▼"));
        runter->setAccessibleName(QStringLiteral("Nach unten"));
        auto *pfeile = new QVBoxLayout;
        pfeile->addStretch();
        pfeile->addWidget(hoch);
        pfeile->addWidget(runter);
        pfeile->addStretch();
        auto *mitte = new QHBoxLayout;
        mitte->addWidget(m_liste, 1);
        mitte->addLayout(pfeile);
        layout->addLayout(mitte, 1);
        auto *anlegen = knopf(this, QStringLiteral("BitBtnAnlegen"), QStringLiteral("&Anlegen"));
        auto *aendern = knopf(this, QStringLiteral("BitBtnAendern"), QStringLiteral("Ä&ndern"));
        auto *loeschen = knopf(this, QStringLiteral("BitBtnLoeschen"), QStringLiteral("&Löschen"));
        auto *zeile = new QHBoxLayout;
        zeile->addWidget(anlegen);
        zeile->addWidget(aendern);
        zeile->addWidget(loeschen);
        zeile->addStretch();
        layout->addLayout(zeile);
        connect(anlegen, &QPushButton::clicked, this, &TFAbStammVersicherungBeitrag::BitBtnAnlegenClick);
        connect(aendern, &QPushButton::clicked, this, &TFAbStammVersicherungBeitrag::BitBtnAendernClick);
        connect(loeschen, &QPushButton::clicked, this, &TFAbStammVersicherungBeitrag::BitBtnLoeschenClick);
        connect(hoch, &QPushButton::clicked, this, &TFAbStammVersicherungBeitrag::BitBtnHochClick);
        connect(runter, &QPushButton::clicked, this, &TFAbStammVersicherungBeitrag::BitBtnRunterClick);
        // Selects the first tier, or no row when the list is empty, unless a tier has enr 0.
        neuLaden(0);
        abbrechen->hide();
    }
    auto *unten = new QHBoxLayout;
    unten->addStretch();
    unten->addWidget(ok);
    unten->addWidget(abbrechen);
    layout->addLayout(unten);
}

qint64 TFAbStammVersicherungBeitrag::aktuelleStaffel() const
{
    // In the amount layout there is no model, so the result is 0. A row with no tier also gives 0.
    const Staffel *s = m_modell ? m_modell->zeile(m_liste->aktuelleZeile()) : nullptr;
    return s ? s->enr : 0;
}

void TFAbStammVersicherungBeitrag::neuLaden(qint64 enr)
{
    m_modell->setZeilen(Staffeln_lesen(ctx().db, m_versicherung.eintrag.nr).valueOr({}));
    // For example, with three tiers and the enr of the second, row 1 is selected. An enr that is
    // not found falls back to row 0, and an empty list gives -1.
    int zeile = m_modell->anzahl() > 0 ? 0 : -1;
    for (int i = 0; i < m_modell->anzahl(); ++i)
        if (m_modell->zeile(i)->enr == enr)
            zeile = i;
    m_liste->setAktuelleZeile(zeile);
}

void TFAbStammVersicherungBeitrag::BitBtnOKClick()
{
    // The tier layout has no amount field, and its changes are already stored, so OK only closes.
    if (!m_beitrag) {
        accept();
        return;
    }
    store::Currency beitrag;
    store::Result r = Betrag_aus_Text(m_beitrag->text(), QStringLiteral("Beitrag"), &beitrag);
    Aktualisiert n;
    // The rate is written only when the text parsed, and the progress display is passed along.
    if (r)
        r = Beitragssatz_setzen(ctx().db, ctx().progress, m_versicherung.eintrag.nr, beitrag, &n);
    // A parse or store failure shows its message and returns focus to the field, and the dialog
    // stays open.
    if (!r) {
        ctx().dialogs.error(r.message);
        frame::fokussieren(m_beitrag);
        return;
    }
    // When a count of updated members comes back, it is reported before the dialog closes.
    if (n)
        ctx().dialogs.information(BeitraegeNeuMeldung(*n));
    accept();
}

void TFAbStammVersicherungBeitrag::BitBtnAnlegenClick()
{
    TFAbStammVersicherungBeitragStaffel dialog(ctx(), m_versicherung.eintrag.nr, 0, this);
    ctx().dialogs.exec(dialog);
    // Reloads and selects the tier the sub-dialog reports through enr().
    neuLaden(dialog.enr());
}

void TFAbStammVersicherungBeitrag::BitBtnAendernClick()
{
    const qint64 enr = aktuelleStaffel();
    if (enr == 0)
        return;
    TFAbStammVersicherungBeitragStaffel dialog(ctx(), m_versicherung.eintrag.nr, enr, this);
    ctx().dialogs.exec(dialog);
    neuLaden(enr);
}

void TFAbStammVersicherungBeitrag::BitBtnLoeschenClick()
{
    const qint64 enr = aktuelleStaffel();
    if (enr == 0)
        return;
    const store::Result r = Staffel_loeschen(ctx().db, enr);
    // A refused delete is shown as information, and the list is reloaded in either case.
    if (!r)
        ctx().dialogs.information(r.message);
    neuLaden(0);
}

void TFAbStammVersicherungBeitrag::verschieben(int richtung)
{
    const qint64 enr = aktuelleStaffel();
    if (enr == 0)
        return;
    // richtung -1 moves the tier up and +1 moves it down. Reloading with the same enr keeps the
    // moved tier selected.
    const store::Result r = Staffel_verschieben(ctx().db, enr, richtung);
    if (!r)
        ctx().dialogs.error(r.message);
    neuLaden(enr);
}

void TFAbStammVersicherungBeitrag::BitBtnHochClick()
{
    verschieben(-1);
}

void TFAbStammVersicherungBeitrag::BitBtnRunterClick()
{
    verschieben(+1);
}

} // namespace zelo::billing
