/*
 * The shared master screen for a year's blocks (insurances or levies). It holds a numbered list
 * with up and down buttons, create, delete and overview, and a panel with name and short name. A
 * three-state machine (Blaettern, Neu, Aendern) locks the list and buttons while a row is new or
 * being changed, and it turns OK into save and Abbrechen into discard. Derived screens supply
 * rows, extra fields, storage and printing through virtual hooks, and must call starten after
 * their own setup. Leave-checks run through Feldpruefung only while editing. Each save or delete
 * reloads the list and re-selects a row by its key.
 */
#include "TFAbStammBlock.h"

#include "frame/AppContext.h"
#include "frame/ui/Eingabedialog.h"
#include "frame/ui/Feldpruefung.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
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
    // With autoDefault off, a focused button does not take over Enter; OK stays the only default
    // button.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TFAbStammBlock::TFAbStammBlock(frame::AppContext &ctx, const Blockart &art, const QString &name, const QString &caption,
                               const QString &zusatzspalte, QWidget *parent)
    : Bildschirm(ctx, name, caption, parent, QSize(860, 520)), m_art(art)
{
    // A failed year read shows and uses year 0.
    m_jahr = Geschaeftsjahr(ctx.db).valueOr(0);
    const Read<bool> anzeige = Anzeigemodus(ctx.db);
    // The screen is read-only when the mode cannot be read as well as when it is set.
    m_nurLesen = !anzeige.ok() || anzeige.value;

    auto *jahrZeile = new QHBoxLayout;
    jahrZeile->addWidget(new QLabel(QStringLiteral("Jahresrechnung"), this));
    auto *jahrText = new QLabel(QString::number(m_jahr), this);
    jahrText->setObjectName(QStringLiteral("LabelJahr"));
    jahrZeile->addWidget(jahrText);
    jahrZeile->addStretch();

    std::vector<frame::Listenmodell<Blockzeile>::Spalte> spalten{
        {QStringLiteral("Nr."), [](const Blockzeile &z) { return z.eintrag.nummer; }, Qt::AlignRight, 40},
        {QStringLiteral("Bezeichnung"), [](const Blockzeile &z) { return z.eintrag.bezeichnung; }}};
    // The third column exists only when a caption for it is given.
    if (!zusatzspalte.isEmpty())
        spalten.push_back({zusatzspalte, [](const Blockzeile &z) { return z.zusatz; }, Qt::AlignRight, 90});
    m_modell = new frame::Listenmodell<Blockzeile>(std::move(spalten), this);
    m_liste = new frame::Listenansicht(QStringLiteral("DBGridListe"), this);
    m_liste->setListenmodell(m_modell);
    connect(m_liste, &frame::Listenansicht::aktuelleZeileGeaendert, this, &TFAbStammBlock::zeileZeigen);

    m_hoch = knopf(this, QStringLiteral("BitBtnHoch"), QStringLiteral("▲"));
    m_hoch->setAccessibleName(QStringLiteral("Nach oben"));
    m_runter = knopf(this, QStringLiteral("BitBtnRunter"), QStringLiteral("▼"));
    m_runter->setAccessibleName(QStringLiteral("Nach unten"));
    auto *pfeile = new QVBoxLayout;
    pfeile->addStretch();
    pfeile->addWidget(m_hoch);
    pfeile->addWidget(m_runter);
    pfeile->addStretch();

    m_panel = new QGroupBox(this);
    m_panel->setObjectName(QStringLiteral("PanelDetail"));
    // The form is built for the Blockart's table, and its layout is moved into the panel.
    m_detail = std::make_unique<frame::Formular>(this, art.tabelle);
    m_bezeichnung = m_detail->eingabe(QStringLiteral("Bezeichnung"), QStringLiteral("&Bezeichnung"));
    m_kurzbezeichnung = m_detail->eingabe(QStringLiteral("Kurzbezeichnung"), QStringLiteral("&Kurzbezeichnung"));
    m_kurzbezeichnung->setToolTip(QStringLiteral("Überschrift in der Hebeliste"));
    m_detailLayout = new QVBoxLayout(m_panel);
    m_detailLayout->addLayout(m_detail->layout());
    // Only typing (textEdited) starts an edit; setText from the code does not emit it, so filling
    // the panel never leaves Blaettern.
    for (QLineEdit *e : {m_bezeichnung, m_kurzbezeichnung})
        connect(e, &QLineEdit::textEdited, this, &TFAbStammBlock::bearbeitungBeginnen);

    auto *mitte = new QHBoxLayout;
    mitte->addWidget(m_liste, 3);
    mitte->addLayout(pfeile);
    mitte->addWidget(m_panel, 4);

    m_anlegen = knopf(this, QStringLiteral("BitBtnAnlegen"), QStringLiteral("&Anlegen"));
    m_loeschen = knopf(this, QStringLiteral("BitBtnLoeschen"), QStringLiteral("&Löschen"));
    m_uebersicht = knopf(this, QStringLiteral("BitBtnUebersicht"), QStringLiteral("Ü&bersicht"));
    m_ok = knopf(this, QStringLiteral("BitBtnOK"), QStringLiteral("OK"));
    m_ok->setDefault(true);
    m_abbrechen = knopf(this, QStringLiteral("BitBtnAbbrechen"), QStringLiteral("Abbrechen"));
    auto *unten = new QHBoxLayout;
    unten->addWidget(m_anlegen);
    unten->addWidget(m_loeschen);
    unten->addWidget(m_uebersicht);
    unten->addStretch();
    unten->addWidget(m_ok);
    unten->addWidget(m_abbrechen);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(jahrZeile);
    layout->addLayout(mitte, 1);
    layout->addLayout(unten);

    connect(m_anlegen, &QPushButton::clicked, this, &TFAbStammBlock::BitBtnAnlegenClick);
    connect(m_loeschen, &QPushButton::clicked, this, &TFAbStammBlock::BitBtnLoeschenClick);
    connect(m_uebersicht, &QPushButton::clicked, this, &TFAbStammBlock::BitBtnUebersichtClick);
    connect(m_ok, &QPushButton::clicked, this, &TFAbStammBlock::BitBtnOKClick);
    connect(m_abbrechen, &QPushButton::clicked, this, &TFAbStammBlock::BitBtnAbbrechenClick);
    connect(m_hoch, &QPushButton::clicked, this, &TFAbStammBlock::BitBtnHochClick);
    connect(m_runter, &QPushButton::clicked, this, &TFAbStammBlock::BitBtnRunterClick);

    m_pruefung = new frame::Feldpruefung(this);
    // Abbrechen is exempt, so the user can cancel out of an invalid field without first fixing it.
    m_pruefung->ausnehmen(m_abbrechen);
    pruefenBeimVerlassen(m_bezeichnung, [this]() -> store::Result {
        if (m_bezeichnung->text().trimmed().isEmpty())
            return store::Result::failure(m_art.ohneBezeichnung, QStringLiteral("Bezeichnung"));
        // An empty short name takes the first eight characters of the trimmed name, trimmed again:
        // "Hausrat Plus" gives "Hausrat " and then "Hausrat".
        if (m_kurzbezeichnung->text().trimmed().isEmpty())
            m_kurzbezeichnung->setText(m_bezeichnung->text().trimmed().left(8).trimmed());
        return store::Result::success();
    });
    pruefenBeimVerlassen(m_kurzbezeichnung, [this]() -> store::Result {
        if (m_kurzbezeichnung->text().trimmed().isEmpty())
            m_kurzbezeichnung->setText(m_bezeichnung->text().trimmed().left(8).trimmed());
        return store::Result::success();
    });
}

void TFAbStammBlock::starten()
{
    // The numbers close any gap first, and the work marks start afresh.
    if (!m_nurLesen) {
        // The reset runs only when the screen is writable and the count could be read.
        const Read<int> n = Block_anzahl(ctx().db, m_art, m_jahr);
        if (n.ok())
            Block_resIntZuruecksetzen(ctx().db, m_art, m_jahr);
    }
    // Key 0 matches no row, so the first row becomes current.
    neuLaden(0);
}

void TFAbStammBlock::FormShow()
{
    if (m_nurLesen)
        ctx().dialogs.information(AnzeigemodusMeldung);
}

qint64 TFAbStammBlock::aktuelleNr() const
{
    const Blockzeile *z = m_modell->zeile(m_liste->aktuelleZeile());
    // 0 stands for "no row" throughout the class, for example with an empty list.
    return z ? z->eintrag.nr : 0;
}

void TFAbStammBlock::neuLaden(qint64 nr)
{
    m_modell->setZeilen(zeilenLesen());
    // The first row is the fallback when no row has key nr; an empty list gives -1.
    int zeile = m_modell->anzahl() > 0 ? 0 : -1;
    for (int i = 0; i < m_modell->anzahl(); ++i)
        if (m_modell->zeile(i)->eintrag.nr == nr)
            zeile = i;
    m_liste->setAktuelleZeile(zeile);
    // Called directly so the panel is refilled from the reloaded rows even if the list reports no
    // change of row.
    zeileZeigen(zeile);
}

void TFAbStammBlock::zeileZeigen(int zeile)
{
    // Outside Blaettern a row change must not overwrite typed names; callers that finish an edit
    // set Blaettern first.
    if (m_zustand != Zustand::Blaettern)
        return;
    const Blockzeile *z = m_modell->zeile(zeile);
    m_bezeichnung->setText(z ? z->eintrag.bezeichnung : QString());
    m_kurzbezeichnung->setText(z ? z->eintrag.kurzbezeichnung : QString());
    detailZeigen(z ? z->eintrag.nr : 0);
    // Calling zustandSetzen again refreshes the buttons for the row now current.
    zustandSetzen(Zustand::Blaettern);
}

void TFAbStammBlock::zustandSetzen(Zustand z)
{
    m_zustand = z;
    const bool blaettern = z == Zustand::Blaettern;
    // Example: an empty list in Blaettern disables Löschen, Hoch, Runter, Übersicht and the panel,
    // while Anlegen stays on when the screen is writable.
    const bool zeile = aktuelleNr() != 0;
    const bool aenderbar = !m_nurLesen;
    m_liste->setEnabled(blaettern);
    m_anlegen->setEnabled(blaettern && aenderbar);
    m_loeschen->setEnabled(blaettern && aenderbar && zeile);
    m_hoch->setEnabled(blaettern && aenderbar && zeile);
    m_runter->setEnabled(blaettern && aenderbar && zeile);
    m_uebersicht->setEnabled(blaettern && m_modell->anzahl() > 0);
    // With no row the name panel has nothing to show.
    m_panel->setEnabled(!blaettern || zeile);
    m_bezeichnung->setReadOnly(!aenderbar);
    m_kurzbezeichnung->setReadOnly(!aenderbar);
    m_ok->setText(blaettern ? QStringLiteral("OK") : QStringLiteral("Speichern"));
    zustandAnzeigen();
}

void TFAbStammBlock::bearbeitungBeginnen()
{
    // Typing during Neu keeps the state Neu; typing with no row, or when read-only, starts
    // nothing.
    if (m_nurLesen || m_zustand != Zustand::Blaettern || aktuelleNr() == 0)
        return;
    zustandSetzen(Zustand::Aendern);
}

void TFAbStammBlock::pruefenBeimVerlassen(QLineEdit *feld, std::function<store::Result()> pruefung)
{
    // While browsing the check is skipped; a failure shows its message, puts the cursor back and
    // returns false to Feldpruefung.
    m_pruefung->beobachten(feld, [this, feld, pruefung = std::move(pruefung)] {
        if (m_zustand == Zustand::Blaettern)
            return true;
        const store::Result r = pruefung();
        if (r)
            return true;
        ctx().dialogs.information(r.message);
        frame::fokussieren(feld);
        return false;
    });
}

void TFAbStammBlock::meldung(const store::Result &r)
{
    // A refused input is the user's to correct; anything else went wrong.
    if (!r.field.isEmpty()) {
        ctx().dialogs.information(r.message);
        // The failing field is looked up in the form first, then as a child named "DBEdit" plus
        // the field name; if neither exists, only the message is shown.
        if (QWidget *w = m_detail->feld(r.field))
            frame::fokussieren(w);
        else if (auto *w2 = findChild<QWidget *>(QStringLiteral("DBEdit") + r.field))
            frame::fokussieren(w2);
    } else {
        ctx().dialogs.error(r.message);
    }
}

void TFAbStammBlock::BitBtnAnlegenClick()
{
    if (m_nurLesen || m_zustand != Zustand::Blaettern)
        return;
    const Read<int> n = Block_anzahl(ctx().db, m_art, m_jahr);
    if (!n.ok()) {
        ctx().dialogs.error(n.result.message);
        return;
    }
    // Example: with the count equal to HoechstzahlJeJahr, no further row may be created and the
    // limit message is shown.
    if (n.value >= HoechstzahlJeJahr) {
        ctx().dialogs.information(m_art.limitMeldung);
        return;
    }
    // The state changes before the fields are cleared, so the panel is enabled for the new row.
    zustandSetzen(Zustand::Neu);
    m_bezeichnung->clear();
    m_kurzbezeichnung->clear();
    neuVorbelegen();
    // The checks are reset after clearing, so a refusal left over from an earlier edit does not
    // block the new row.
    m_pruefung->zuruecksetzen();
    frame::fokussieren(m_bezeichnung);
}

bool TFAbStammBlock::speichern()
{
    // The click that left a refused field has already shown its message.
    if (m_pruefung->abgelehntZuruecknehmen())
        return false;
    const bool neu = m_zustand == Zustand::Neu;
    qint64 nr = aktuelleNr();
    // For a change, the hook may still refuse, and the screen then stays in Aendern.
    if (!neu && !vorDemAendern(nr))
        return false;
    // For a new row, anlegen writes the new key into nr, so the reload can select it.
    const store::Result r = neu ? anlegen(m_bezeichnung->text(), m_kurzbezeichnung->text(), &nr)
                                : aendern(nr, m_bezeichnung->text(), m_kurzbezeichnung->text());
    if (!r) {
        meldung(r);
        // A failed creation or change leaves nothing half done; the row is
        // shown as stored.
        if (r.field.isEmpty()) {
            // Blaettern must be set before neuLaden, since zeileZeigen does nothing in the other
            // states.
            m_zustand = Zustand::Blaettern;
            neuLaden(aktuelleNr());
        }
        return false;
    }
    m_zustand = Zustand::Blaettern;
    // The state is reset before the reload for the same reason, so the saved row is shown from
    // storage.
    neuLaden(nr);
    nachDemSpeichern(nr, neu);
    return true;
}

void TFAbStammBlock::BitBtnOKClick()
{
    if (m_zustand == Zustand::Blaettern) {
        // While browsing OK closes the screen; during an edit it only saves, and the screen stays
        // open.
        accept();
        return;
    }
    speichern();
}

void TFAbStammBlock::BitBtnAbbrechenClick()
{
    if (m_zustand == Zustand::Blaettern) {
        reject();
        return;
    }
    m_zustand = Zustand::Blaettern;
    m_pruefung->zuruecksetzen();
    // The current row is shown again from the model, which drops the typed names.
    zeileZeigen(m_liste->aktuelleZeile());
}

bool TFAbStammBlock::schliessenErlaubt()
{
    if (m_zustand == Zustand::Blaettern)
        return true;
    // m_fensterSchliessen is true only inside closeEvent, so it tells a closing window from other
    // ways of closing.
    if (!m_fensterSchliessen) {
        // Escape works as Abbrechen: it discards the edit, the screen stays.
        BitBtnAbbrechenClick();
        return false;
    }
    if (ctx().dialogs.askYesNo(QStringLiteral("Wollen Sie die Änderungen speichern?")))
        return speichern();
    m_zustand = Zustand::Blaettern;
    return true;
}

void TFAbStammBlock::closeEvent(QCloseEvent *event)
{
    // The flag is cleared again after the base handler, so later calls see a normal close.
    m_fensterSchliessen = true;
    Bildschirm::closeEvent(event);
    m_fensterSchliessen = false;
}

void TFAbStammBlock::BitBtnLoeschenClick()
{
    const qint64 nr = aktuelleNr();
    if (m_nurLesen || m_zustand != Zustand::Blaettern || nr == 0)
        return;
    // The Blockart decides whether the row may be deleted; a refusal is shown as information, not
    // as an error.
    const store::Result loeschbar = Block_loeschbar(ctx().db, m_art, nr);
    if (!loeschbar) {
        ctx().dialogs.information(loeschbar.message);
        return;
    }
    if (!ctx().dialogs.askDelete(m_art.loeschFrage))
        return;
    const int zeile = m_liste->aktuelleZeile();
    const store::Result r = loeschen(nr);
    if (!r)
        ctx().dialogs.error(r.message);
    // The list is reloaded even after a failed delete, so it shows what is really stored.
    neuLaden(0);
    // The row index is kept and clamped: deleting index 4 of five rows selects index 3, and
    // deleting the only row gives -1.
    m_liste->setAktuelleZeile(std::min(zeile, m_modell->anzahl() - 1));
}

void TFAbStammBlock::verschieben(int richtung)
{
    const qint64 nr = aktuelleNr();
    if (m_nurLesen || m_zustand != Zustand::Blaettern || nr == 0)
        return;
    // richtung is -1 for up and +1 for down.
    const store::Result r = Block_verschieben(ctx().db, m_art, nr, richtung);
    if (!r)
        ctx().dialogs.error(r.message);
    // Reloading by the same key keeps the moved row current at its new place.
    neuLaden(nr);
}

void TFAbStammBlock::BitBtnHochClick()
{
    verschieben(-1);
}

void TFAbStammBlock::BitBtnRunterClick()
{
    verschieben(+1);
}

void TFAbStammBlock::BitBtnUebersichtClick()
{
    // The guard is repeated because the method is public and can be called without the button.
    if (m_zustand == Zustand::Blaettern && m_modell->anzahl() > 0)
        uebersicht();
}

} // namespace zelo::billing
