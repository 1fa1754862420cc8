/*
 * Hub screen for one meter kind (Zaehlerart): a menu bar with six menus, a grid of meters, and
 * labels for the meter in the current row. FormShow runs on opening: it clears print marks, counts
 * the meters, sets today as the billing date, enables the menus by billing method and loads the
 * list. neuLesen reloads the meter list from the database and keeps the selected meter, then
 * zaehlerAnzeigen fills the labels from the current row. Most menu handlers open a modal dialog
 * for the current meter and call neuLesen afterwards. Others run a check or billing run and show
 * its protocol or report. The year m_jahr comes from the program status, and the billing date
 * m_rdatum is handed to the billing dialogs.
 */
#include "TFAbWasser.h"

#include "TFAbWasserAbDatum.h"
#include "TFAbWasserAbDruck.h"
#include "TFAbWasserAbJahres.h"
#include "TFAbWasserAbSchwund.h"
#include "TFAbWasserAbText.h"
#include "TFAbWasserAbZwischen.h"
#include "TFAbWasserStammAb.h"
#include "TFAbWasserStammStamm.h"
#include "TFAbWasserStammZeit.h"
#include "TFAbWasserSuchen.h"
#include "TFAbWasserZStErf.h"
#include "TFAbWasserZStListe.h"
#include "TFAbWasserZVerHWW.h"
#include "TFAbWasserZVerNeu.h"
#include "TFAbWasserZeile.h"
#include "billing/Einzelabrechnung.h"
#include "billing/TFAbWasserAusAbrDruck.h"
#include "billing/TFAbWasserAusVerbrDruck.h"
#include "billing/Zaehler.h"
#include "billing/Zaehlerabrechnung.h"
#include "billing/Zaehlerpruefung.h"
#include "frame/Allgemein.h"
#include "frame/AppContext.h"
#include "frame/Programmstatus.h"
#include "frame/ui/Menueregister.h"
#include "frame/ui/TFAbfrageJahr.h"
#include "frame/ui/TFProtDruckPreview.h"
#include "reports/ui/ReportPreview.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace zelo::billing {

using store::Result;

TFAbWasser::TFAbWasser(frame::AppContext &ctx, const Zaehlerart &art, QWidget *parent)
    : Bildschirm(ctx, QStringLiteral("TFAb") + art.wort, art.wort + QStringLiteral("abrechnung"), parent,
                 QSize(900, 600)),
      m_art(art)
{
    m_jahr = frame::Programmstatus_lesen(ctx.db).jahresrechnung;
    // The currency symbol is stored in the shared context for this year; later amount texts such
    // as the Guthaben label are built with it.
    ctx.currencySymbol = frame::AppContext::currencyFor(m_jahr);
    // The single-bill dialogs opened from here print their bill as a letter.
    Einzelabrechnungsdialog::rechnungsdruck() = &TFAbWasserAbDruck::markierteBriefe;

    m_menue = new QMenuBar(this);
    m_stammdaten = m_menue->addMenu(QStringLiteral("&Stammdaten"));
    m_verwaltung = m_menue->addMenu(QStringLiteral("&Zählerverwaltung"));
    m_stand = m_menue->addMenu(QStringLiteral("Zählers&tand"));
    m_abrechnung = m_menue->addMenu(QStringLiteral("&Abrechnung"));
    m_pruefen = m_menue->addMenu(QStringLiteral("&Prüfen"));
    m_auswertung = m_menue->addMenu(QStringLiteral("A&uswertung"));

    add(m_stammdaten, QStringLiteral("Abrechnungsverfahren"), &TFAbWasser::AbrechnungsverfahrenClick);
    // These two entries are kept so menuesSetzen can disable them; the rest of the Stammdaten menu
    // stays usable.
    m_zeitraumEintrag = add(m_stammdaten, QStringLiteral("Abrechnungszeitraum"), &TFAbWasser::AbrechnungszeitraumClick);
    m_stammdatenEintrag = add(m_stammdaten, QStringLiteral("Stammdaten"), &TFAbWasser::StammdatenClick);
    m_stammdaten->addSeparator();
    QAction *beenden = m_stammdaten->addAction(QStringLiteral("Abrechnung beenden"));
    connect(beenden, &QAction::triggered, this, &QDialog::reject);

    add(m_verwaltung, QStringLiteral("Hauptzähler"), &TFAbWasser::HauptzaehlerClick);
    add(m_verwaltung, QStringLiteral("Neuer Zähler"), &TFAbWasser::NeuerZaehlerClick);
    add(m_verwaltung, QStringLiteral("Zähler löschen"), &TFAbWasser::ZaehlerLoeschenClick);
    // The caption comes from the meter kind, so the same entry has different captions for water
    // and electricity, and eintrag must be asked with that caption.
    add(m_verwaltung, art.preiswort, &TFAbWasser::PreisClick);
    add(m_verwaltung, QStringLiteral("Guthaben"), &TFAbWasser::GuthabenClick);
    add(m_verwaltung, art.freiePosten, &TFAbWasser::FreiePostenClick);
    add(m_verwaltung, QStringLiteral("Zählernummer  suchen"), &TFAbWasser::SuchenClick);

    add(m_stand, QStringLiteral("Erfassen"), &TFAbWasser::ZaehlerstandErfassenClick);
    add(m_stand, QStringLiteral("Löschen"), &TFAbWasser::ZaehlerstandLoeschenClick);
    add(m_stand, QStringLiteral("Ableseliste"), &TFAbWasser::AbleselisteClick);

    add(m_abrechnung, QStringLiteral("Schwund"), &TFAbWasser::SchwundClick);
    add(m_abrechnung, QStringLiteral("Rechnungstext"), &TFAbWasser::RechnungstextClick);
    add(m_abrechnung, QStringLiteral("Jahresrechnung"), &TFAbWasser::JahresrechnungClick);
    add(m_abrechnung, QStringLiteral("Zwischenabrechnung"), &TFAbWasser::ZwischenabrechnungClick);
    add(m_abrechnung, QStringLiteral("Standardabrechnung (Rest)"), &TFAbWasser::StandardabrechnungClick);
    add(m_abrechnung, QStringLiteral("Zurücksetzen"), &TFAbWasser::ZuruecksetzenClick);
    add(m_abrechnung, QStringLiteral("Drucken"), &TFAbWasser::DruckenClick);

    add(m_pruefen, QStringLiteral("Zählerstände"), &TFAbWasser::ZaehlerstaendePruefenClick);
    add(m_pruefen, QStringLiteral("Verbrauch"), &TFAbWasser::VerbrauchPruefenClick);
    add(m_pruefen, QStringLiteral("Gartenzuordnung"), &TFAbWasser::GartenzuordnungClick);
    add(m_pruefen, QStringLiteral("Pächterzuordnung"), &TFAbWasser::PaechterzuordnungClick);
    add(m_pruefen, QStringLiteral("Abrechnungen"), &TFAbWasser::AbrechnungenPruefenClick);

    add(m_auswertung, QStringLiteral("Verbrauch"), &TFAbWasser::AuswertungVerbrauchClick);
    add(m_auswertung, QStringLiteral("Abrechnungen"), &TFAbWasser::AuswertungAbrechnungenClick);

    // Three columns: meter, garden and tenant; the tenant column shows "name, vorname", or nothing
    // when the name is empty.
    m_model = new frame::Listenmodell<Zaehlerliste>(
        {{QStringLiteral("Zähler"), [](const Zaehlerliste &z) { return z.zbez; }, Qt::AlignLeft, 110},
         {QStringLiteral("Garten"), [](const Zaehlerliste &z) { return z.gbez; }, Qt::AlignRight, 70},
         {QStringLiteral("Pächter"),
          [](const Zaehlerliste &z) {
              return z.name.isEmpty() ? QString() : z.name + QStringLiteral(", ") + z.vorname;
          }}},
        this);
    m_dbGridZaehler = new frame::Listenansicht(QStringLiteral("DBGridZaehler"), this);
    m_dbGridZaehler->setListenmodell(m_model);
    m_dbGridZaehler->setAccessibleName(art.zaehlerwort);
    // Every change of the current row refreshes the detail labels; the grid's default action opens
    // reading entry for the current meter.
    connect(m_dbGridZaehler, &frame::Listenansicht::aktuelleZeileGeaendert, this, &TFAbWasser::zaehlerAnzeigen);
    m_dbGridZaehler->setStandardaktion([this](int) { ZaehlerstandErfassenClick(); });

    auto *details = new QGroupBox(QStringLiteral("Zähler"), this);
    auto *form = new QFormLayout(details);
    // Creates a selectable label in the given form and registers it in m_anzeige under name;
    // zaehlerAnzeigen finds labels only by these names, so the two lists of names must match.
    const auto anzeige = [&](QFormLayout *f, const QString &name, const QString &text) {
        auto *l = new QLabel(this);
        l->setObjectName(QStringLiteral("DBText") + name);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        f->addRow(text, l);
        m_anzeige.insert(name, l);
    };
    anzeige(form, QStringLiteral("GBez"), QStringLiteral("Garten:"));
    anzeige(form, QStringLiteral("Name"), QStringLiteral("Pächter:"));
    anzeige(form, QStringLiteral("Guthaben"), QStringLiteral("Guthaben:"));
    anzeige(form, QStringLiteral("VPreis"), art.preiswort + QLatin1Char(':'));
    anzeige(form, QStringLiteral("Anzahl"), QStringLiteral("Anzahl Zähler:"));
    auto *jahres = new QGroupBox(QStringLiteral("Jahresabrechnung"), this);
    auto *jf = new QFormLayout(jahres);
    anzeige(jf, QStringLiteral("JDatum"), QStringLiteral("Ablesung am:"));
    anzeige(jf, QStringLiteral("JStand"), QStringLiteral("Zählerstand:"));
    anzeige(jf, QStringLiteral("JRechnung"), QStringLiteral("Abrechnung am:"));
    auto *zwischen = new QGroupBox(QStringLiteral("Zwischenabrechnung"), this);
    auto *zf = new QFormLayout(zwischen);
    anzeige(zf, QStringLiteral("ZDatum"), QStringLiteral("Ablesung am:"));
    anzeige(zf, QStringLiteral("ZStand"), QStringLiteral("Zählerstand:"));
    anzeige(zf, QStringLiteral("ZRechnung"), QStringLiteral("Abrechnung am:"));

    auto *stand = new QPushButton(QStringLiteral("Zähle&rstand"), this);
    stand->setObjectName(QStringLiteral("BitBtnZaehlerstand"));
    connect(stand, &QPushButton::clicked, this, &TFAbWasser::ZaehlerstandErfassenClick);
    auto *suchen = new QPushButton(QStringLiteral("Such&en"), this);
    suchen->setObjectName(QStringLiteral("BitBtnSuchen"));
    connect(suchen, &QPushButton::clicked, this, &TFAbWasser::SuchenClick);
    auto *schliessen = new QPushButton(QStringLiteral("Schl&ießen"), this);
    schliessen->setObjectName(QStringLiteral("BitBtnSchliessen"));
    connect(schliessen, &QPushButton::clicked, this, &QDialog::reject);

    auto *kopf = new QLabel(QStringLiteral("%1abrechnung %2").arg(art.wort).arg(m_jahr), this);
    kopf->setObjectName(QStringLiteral("LabelJahr"));
    auto *rechts = new QVBoxLayout;
    rechts->addWidget(details);
    rechts->addWidget(jahres);
    rechts->addWidget(zwischen);
    rechts->addStretch();
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addWidget(stand);
    knoepfe->addWidget(suchen);
    knoepfe->addStretch();
    knoepfe->addWidget(schliessen);
    rechts->addLayout(knoepfe);
    auto *mitte = new QHBoxLayout;
    // Stretch factors 3:2 give the grid three fifths of the width and the detail column two
    // fifths.
    mitte->addWidget(m_dbGridZaehler, 3);
    mitte->addLayout(rechts, 2);
    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(m_menue);
    layout->addWidget(kopf);
    layout->addLayout(mitte);
}

// Connects the new entry to the member slot and returns it, so the caller can keep the action for
// later enabling.
QAction *TFAbWasser::add(QMenu *menu, const QString &text, void (TFAbWasser::*slot)())
{
    QAction *a = menu->addAction(text);
    connect(a, &QAction::triggered, this, slot);
    return a;
}

// Searches the menus in this order and compares captions without the '&' shortcut; the first match
// wins. For example, "Verbrauch" finds the Prüfen entry, not the Auswertung one; nullptr when
// nothing matches.
QAction *TFAbWasser::eintrag(const QString &text) const
{
    for (QMenu *m : {m_stammdaten, m_verwaltung, m_stand, m_abrechnung, m_pruefen, m_auswertung})
        for (QAction *a : m->actions())
            if (frame::ohneKuerzel(a->text()) == text)
                return a;
    return nullptr;
}

void TFAbWasser::FormShow()
{
    // Print marks start empty whenever the hub opens.
    const Result r1 = m_ctx.db.exec(QStringLiteral("UPDATE %1 SET RFNr = 0 WHERE RFNr <> 0").arg(m_art.abrechnung));
    const Result r2 = Anzahl_Zaehler_zaehlen(m_ctx.db, m_art);
    // Both steps run even if the first fails; only the first failing message is shown.
    if (!r1 || !r2)
        m_ctx.dialogs.error(!r1 ? r1.message : r2.message);
    // The billing date starts as today, in dd.MM.yyyy, each time the hub opens.
    m_rdatum = m_ctx.today().toString(QStringLiteral("dd.MM.yyyy"));
    menuesSetzen();
    neuLesen();
}

void TFAbWasser::menuesSetzen()
{
    const store::Read<Einstellungen> e = Einstellungen_lesen(m_ctx.db, m_art);
    // Menus are enabled only when the settings read succeeds and a method other than "-" is set; a
    // failed read disables them all.
    const bool an = e.ok() && e.value.verfahren != QLatin1String("-");
    m_zeitraumEintrag->setEnabled(an);
    m_stammdatenEintrag->setEnabled(an);
    // Only the Stammdaten menu is left out, so the billing method can always be chosen and the hub
    // closed.
    for (QMenu *m : {m_verwaltung, m_stand, m_abrechnung, m_pruefen, m_auswertung})
        m->menuAction()->setEnabled(an);
}

void TFAbWasser::neuLesen(qint64 izNr)
{
    const store::Read<std::vector<Zaehlerliste>> z = Zaehlerliste_lesen(m_ctx.db, m_art);
    // On a read error the grid keeps its old rows and selection.
    if (!z.ok()) {
        m_ctx.dialogs.error(z.result.message);
        return;
    }
    // The meter to reselect is taken before setZeilen replaces the rows: the given izNr, otherwise
    // the current row's meter, otherwise 0.
    const qint64 vorher = izNr ? izNr : (aktuellerZaehler() ? aktuellerZaehler()->izNr : 0);
    m_model->setZeilen(z.value);
    // Defaults to the first row, or -1 when the list is empty; a matching izNr overrides it. A
    // meter that has just been deleted therefore falls back to the first row.
    int zeile = m_model->anzahl() > 0 ? 0 : -1;
    for (int i = 0; i < m_model->anzahl(); ++i)
        if (m_model->zeile(i)->izNr == vorher)
            zeile = i;
    m_dbGridZaehler->setAktuelleZeile(zeile);
    // Called directly, so the labels show the reloaded data even when the row index did not
    // change.
    zaehlerAnzeigen();
}

const Zaehlerliste *TFAbWasser::aktuellerZaehler() const
{
    return m_model->zeile(m_dbGridZaehler->aktuelleZeile());
}

void TFAbWasser::zaehlerAnzeigen()
{
    const Zaehlerliste *z = aktuellerZaehler();
    // Settings are read on every refresh, because the price label depends on them.
    const store::Read<Einstellungen> e = Einstellungen_lesen(m_ctx.db, m_art);
    const QLocale de(QLocale::German, QLocale::Germany);
    const auto setzen = [this](const QString &name, const QString &text) { m_anzeige.value(name)->setText(text); };
    setzen(QStringLiteral("Anzahl"), QString::number(m_model->anzahl()));
    setzen(QStringLiteral("GBez"), z ? z->gbez : QString());
    setzen(QStringLiteral("Name"), z && !z->name.isEmpty() ? z->name + QStringLiteral(", ") + z->vorname : QString());
    setzen(QStringLiteral("Guthaben"), z ? frame::Betragstext(m_ctx.currencySymbol, z->guthaben) : QString());
    // The price comes from the settings by the meter's vpreis key, with 4 German decimals,
    // followed by the key. For example, a price of 1.5 under key 2 shows "1,5000 (2)". It stays
    // empty without a meter or settings.
    setzen(QStringLiteral("VPreis"),
           z && e.ok()
               ? QStringLiteral("%1 (%2)").arg(de.toString(e.value.preis(z->vpreis).toDouble(), 'f', 4)).arg(z->vpreis)
               : QString());
    setzen(QStringLiteral("JDatum"), z ? z->jDatum : QString());
    // A reading is shown only when its date is set, with 2 German decimals, so 123.4 shows
    // "123,40".
    setzen(QStringLiteral("JStand"), z && !z->jDatum.isEmpty() ? de.toString(z->jStand, 'f', 2) : QString());
    setzen(QStringLiteral("JRechnung"), z ? z->jRechnung : QString());
    setzen(QStringLiteral("ZDatum"), z ? z->zDatum : QString());
    setzen(QStringLiteral("ZStand"), z && !z->zDatum.isEmpty() ? de.toString(z->zStand, 'f', 2) : QString());
    setzen(QStringLiteral("ZRechnung"), z ? z->zRechnung : QString());
}

void TFAbWasser::AbrechnungsverfahrenClick()
{
    const store::Read<bool> vorhanden = Abrechnungen_vorhanden(m_ctx.db, m_art, m_jahr);
    // Once bills exist for the year, the method only shows its description and cannot be changed;
    // if the check itself fails, the dialog opens anyway.
    if (vorhanden.ok() && vorhanden.value) {
        m_ctx.dialogs.information(Abrechnungsverfahren_text(Einstellungen_lesen(m_ctx.db, m_art).value.verfahren));
        return;
    }
    TFAbWasserStammAb dialog(m_ctx, m_art, m_jahr, this);
    m_ctx.dialogs.exec(dialog);
    // The method may have changed to or from "-", which decides whether the menus are usable.
    menuesSetzen();
}

void TFAbWasser::AbrechnungszeitraumClick()
{
    const store::Read<bool> vorhanden = Abrechnungen_vorhanden(m_ctx.db, m_art, m_jahr);
    // The billing period is locked the same way once bills exist for the year.
    if (vorhanden.ok() && vorhanden.value) {
        m_ctx.dialogs.information(QStringLiteral("Es sind bereits Abrechnungen vorhanden, keine Änderung möglich!"));
        return;
    }
    TFAbWasserStammZeit dialog(m_ctx, m_art, m_jahr, this);
    m_ctx.dialogs.exec(dialog);
}

void TFAbWasser::StammdatenClick()
{
    TFAbWasserStammStamm dialog(m_ctx, m_art, this);
    m_ctx.dialogs.exec(dialog);
    // Only the labels are refreshed, since master data such as prices feed the price label but not
    // the list.
    zaehlerAnzeigen();
}

void TFAbWasser::HauptzaehlerClick()
{
    TFAbWasserZVerHWW dialog(m_ctx, m_art, this);
    m_ctx.dialogs.exec(dialog);
}

void TFAbWasser::NeuerZaehlerClick()
{
    const auto gaerten = Gaerten_ohne_Zaehler(m_ctx.db, m_art);
    // Refused only when the read succeeded and found no garden without a meter; a failed read
    // still opens the dialog.
    if (gaerten.ok() && gaerten.value.empty()) {
        m_ctx.dialogs.information(QStringLiteral("Es ist bereits allen Gärten ein Zähler zugeordnet."));
        return;
    }
    TFAbWasserZVerNeu dialog(m_ctx, m_art, this);
    if (m_ctx.dialogs.exec(dialog) == QDialog::Accepted)
        neuLesen(dialog.neuerZaehler());
}

void TFAbWasser::ZaehlerLoeschenClick()
{
    const Zaehlerliste *z = aktuellerZaehler();
    if (!z)
        return;
    // Counts this meter's bills for the year; bills with RTyp ZwV or ZwN do not block deletion.
    const store::Read<qint64> rechnungen = m_ctx.db.readCount(
        m_art.abrechnung, QStringLiteral("ZNr = ? AND Jahr = ? AND RTyp NOT IN ('ZwV', 'ZwN')"), {z->izNr, m_jahr});
    if (rechnungen.ok() && rechnungen.value > 0) {
        m_ctx.dialogs.error(
            QStringLiteral("Es sind bereits Abrechnungen für %1 vorhanden, löschen nicht möglich!").arg(m_jahr));
        return;
    }
    if (!m_ctx.dialogs.askDelete(QStringLiteral("Sollen die Zählerdaten wirklich gelöscht werden?")))
        return;
    // An error is shown, but the list is reloaded either way.
    const Result r = Zaehler_loeschen(m_ctx.db, m_art, z->izNr, m_jahr);
    if (!r)
        m_ctx.dialogs.error(r.message);
    neuLesen();
}

void TFAbWasser::PreisClick()
{
    if (const Zaehlerliste *z = aktuellerZaehler()) {
        TFAbWasserZeile dialog(m_ctx, m_art, *z, TFAbWasserZeile::Was::Preis, this);
        m_ctx.dialogs.exec(dialog);
        neuLesen();
    }
}

void TFAbWasser::GuthabenClick()
{
    const Zaehlerliste *z = aktuellerZaehler();
    // The warning question is asked only when a meter is selected.
    if (!z || !m_ctx.dialogs.askYesNo(QStringLiteral("VORSICHT: Soll das Zählerguthaben wirklich geändert werden?")))
        return;
    TFAbWasserZeile dialog(m_ctx, m_art, *z, TFAbWasserZeile::Was::Guthaben, this);
    m_ctx.dialogs.exec(dialog);
    neuLesen();
}

void TFAbWasser::FreiePostenClick()
{
    if (const Zaehlerliste *z = aktuellerZaehler()) {
        TFAbWasserZeile dialog(m_ctx, m_art, *z, TFAbWasserZeile::Was::FreiePosten, this);
        m_ctx.dialogs.exec(dialog);
        neuLesen();
    }
}

void TFAbWasser::SuchenClick()
{
    TFAbWasserSuchen dialog(m_ctx, m_art, this);
    if (m_ctx.dialogs.exec(dialog) == QDialog::Accepted)
        neuLesen(dialog.gefundenerZaehler());
}

void TFAbWasser::ZaehlerstandErfassenClick()
{
    if (const Zaehlerliste *z = aktuellerZaehler()) {
        TFAbWasserZStErf dialog(m_ctx, m_art, *z, this);
        m_ctx.dialogs.exec(dialog);
        neuLesen();
    }
}

void TFAbWasser::ZaehlerstandLoeschenClick()
{
    const Zaehlerliste *z = aktuellerZaehler();
    if (!z)
        return;
    const store::Read<qint64> n = m_ctx.db.readCount(m_art.staende, QStringLiteral("ZNr = ?"), {z->izNr});
    // A meter with at most one reading keeps it: with 1 reading deletion is refused, with 3 the
    // last one goes. If the count fails, the user is still asked.
    if (n.ok() && n.value <= 1) {
        m_ctx.dialogs.error(QStringLiteral("Anfangszählerstand: Löschen nicht möglich!"));
        return;
    }
    if (!m_ctx.dialogs.askDelete(QStringLiteral("Soll der letzte Zählerstand wirklich gelöscht werden?")))
        return;
    const Result r = Zaehlerstand_loeschen(m_ctx.db, m_art, z->izNr);
    if (!r)
        m_ctx.dialogs.error(r.message);
    neuLesen();
}

void TFAbWasser::SchwundClick()
{
    TFAbWasserAbSchwund dialog(m_ctx, m_art, m_jahr, this);
    m_ctx.dialogs.exec(dialog);
}

void TFAbWasser::RechnungstextClick()
{
    TFAbWasserAbText dialog(m_ctx, m_art, this);
    m_ctx.dialogs.exec(dialog);
}

void TFAbWasser::JahresrechnungClick()
{
    if (const Zaehlerliste *z = aktuellerZaehler()) {
        TFAbWasserAbJahres dialog(m_ctx, m_art, *z, m_jahr, m_rdatum, this);
        m_ctx.dialogs.exec(dialog);
        neuLesen();
    }
}

void TFAbWasser::ZwischenabrechnungClick()
{
    if (const Zaehlerliste *z = aktuellerZaehler()) {
        TFAbWasserAbZwischen dialog(m_ctx, m_art, *z, m_jahr, m_rdatum, this);
        m_ctx.dialogs.exec(dialog);
        neuLesen();
    }
}

void TFAbWasser::AbrechnungenPruefenClick()
{
    pruefungZeigen(Abrechnungen_Pruefen(m_ctx.db, m_art, m_jahr, m_ctx.today()));
}

void TFAbWasser::StandardabrechnungClick()
{
    // The run is refused first while the year is in display mode, before the period check or the
    // date dialog.
    if (anzeigemodusMelden())
        return;
    const store::Read<Zeitraum> z = Zeitraum_lesen(m_ctx.db, m_art, m_jahr);
    if (z.ok() && !z.found) {
        m_ctx.dialogs.error(QStringLiteral("Bitte Abrechnungszeitraum festlegen."));
        return;
    }
    // The date dialog writes an accepted date back into m_rdatum; cancelling stops the run.
    TFAbWasserAbDatum datumsdialog(m_ctx, m_art, m_rdatum, this);
    if (m_ctx.dialogs.exec(datumsdialog) != QDialog::Accepted)
        return;
    frame::Wartecursor warten;
    const QString datum = m_rdatum;
    // The run commits every 30 bills; between two portions the user may stop
    // it, and a new run bills only the meters still without a bill.
    m_ctx.progress.offerCancel(true);
    const Result r = Standardabrechnung(m_ctx.db, m_art, m_jahr, datum, m_ctx.progress,
                                        [this] { return m_ctx.progress.cancelRequested(); });
    // Cancel is withdrawn after the run whatever its result, and the wait cursor ends before any
    // error dialog.
    m_ctx.progress.offerCancel(false);
    warten.beenden();
    if (!r)
        m_ctx.dialogs.error(r.message);
    neuLesen();
    // The protocol is shown even after a failed or stopped run.
    frame::showTFProtDruck(m_ctx, this);
}

void TFAbWasser::ZuruecksetzenClick()
{
    if (anzeigemodusMelden())
        return;
    // Confirmation comes after the display-mode check, so nothing is asked in display mode.
    if (!m_ctx.dialogs.askDelete(QStringLiteral("Sollen a l l e Standardabrechnungen gelöscht werden?")))
        return;
    frame::Wartecursor warten;
    m_ctx.progress.offerCancel(true);
    const Result r = Zuruecksetzen(m_ctx.db, m_art, m_jahr, m_ctx.progress, nullptr,
                                   [this] { return m_ctx.progress.cancelRequested(); });
    m_ctx.progress.offerCancel(false);
    warten.beenden();
    if (!r)
        m_ctx.dialogs.error(r.message);
    neuLesen();
    frame::showTFProtDruck(m_ctx, this);
}

// The standard bills are in the year's invoices: the runs are refused
// before anything is asked, as the single bills are.
bool TFAbWasser::anzeigemodusMelden()
{
    const Result r = Anzeigemodus_pruefen(m_ctx.db, m_jahr);
    if (r)
        return false;
    // The display-mode message itself is an information; any other failure of the check is an
    // error.
    if (r.message == Anzeigemodus_text())
        m_ctx.dialogs.information(r.message);
    else
        m_ctx.dialogs.error(r.message);
    return true;
}

void TFAbWasser::VerbrauchPruefenClick()
{
    bool ohneZeitraum = false;
    const Result r = Verbrauch_Pruefen(m_ctx.db, m_art, m_jahr, m_ctx.today(), &ohneZeitraum);
    // The missing period is reported as information first; a failing result follows as an error,
    // otherwise the protocol opens.
    if (ohneZeitraum)
        m_ctx.dialogs.information(QStringLiteral("Bitte Abrechnungszeitraum festlegen!"));
    if (!r) {
        m_ctx.dialogs.error(r.message);
        return;
    }
    frame::showTFProtDruck(m_ctx, this);
}

// Common end of the checks: an error message on failure, otherwise the protocol preview.
void TFAbWasser::pruefungZeigen(const Result &r)
{
    if (!r) {
        m_ctx.dialogs.error(r.message);
        return;
    }
    frame::showTFProtDruck(m_ctx, this);
}

void TFAbWasser::ZaehlerstaendePruefenClick()
{
    const int jahr = frame::TFAbfrageJahr::frage(m_ctx, QStringLiteral("Zählerstände prüfen für das Jahr"), this);
    // A returned year of 0 skips the check; the check uses the asked year, not m_jahr.
    if (jahr != 0)
        pruefungZeigen(Zaehlerstaende_Pruefen(m_ctx.db, m_art, jahr, m_ctx.today()));
}

void TFAbWasser::GartenzuordnungClick()
{
    // Runs only when Dauer_bestaetigen returns true.
    if (!frame::Dauer_bestaetigen(m_ctx.dialogs))
        return;
    frame::Wartecursor warten;
    const Result r = Gartenzuordnung_Pruefen(m_ctx.db, m_art, m_ctx.today());
    // The cursor is restored before the result or error is shown.
    warten.beenden();
    pruefungZeigen(r);
}

void TFAbWasser::PaechterzuordnungClick()
{
    pruefungZeigen(Paechterzuordnung_Pruefen(m_ctx.db, m_art, m_ctx.today()));
}

void TFAbWasser::AbleselisteClick()
{
    TFAbWasserZStListe dialog(m_ctx, m_art, this);
    m_ctx.dialogs.exec(dialog);
}

void TFAbWasser::DruckenClick()
{
    TFAbWasserAbDruck dialog(m_ctx, m_art, m_jahr, this);
    m_ctx.dialogs.exec(dialog);
}

// A list that needs the billing period says so as an information.
void TFAbWasser::listeZeigen(const Result &r, const reports::Report &report)
{
    // A missing billing period is shown as information, any other failure as an error; the report
    // is shown only on success.
    if (!r && r.message == AbrechnungszeitraumFehlt)
        m_ctx.dialogs.information(r.message);
    else if (!r)
        m_ctx.dialogs.error(r.message);
    else
        reports::showReport(m_ctx, report, this);
}

void TFAbWasser::AuswertungVerbrauchClick()
{
    reports::Report report;
    const Result r = TFAbWasserAusVerbrDruck::create(m_ctx.db, m_art, m_jahr, m_ctx.now(), report);
    listeZeigen(r, report);
}

void TFAbWasser::AuswertungAbrechnungenClick()
{
    reports::Report report;
    const Result r = TFAbWasserAusAbrDruck::create(m_ctx.db, m_art, m_jahr, m_ctx.now(), report);
    listeZeigen(r, report);
}

} // namespace zelo::billing
