/*
 * Builds the main window's menu bar and fills it with the five working menus, a hidden Testoption
 * menu and a bare Info action. Each item gets an object name and a caption. Most come from eintrag
 * and so start disabled, with a tooltip and status tip saying they are not available; verfuegbar
 * items start enabled. The returned Hauptmenue keeps the menus and the few actions other code must
 * reach later. Every widget is owned by the bar or by the menu above it.
 */
#include "Hauptmenue.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace zelo::frame {

namespace {

// The menu gets its parent as Qt owner but is not added anywhere; the caller decides where it
// appears.
QMenu *menue(QWidget *eltern, const QString &name, const QString &text)
{
    auto *m = new QMenu(text, eltern);
    m->setObjectName(name);
    m->setToolTipsVisible(true);
    return m;
}

// Creates the submenu owned by its upper menu and appends it there, so it shows after the items
// added before it.
QMenu *untermenue(QMenu *oben, const QString &name, const QString &text)
{
    QMenu *m = menue(oben, name, text);
    oben->addMenu(m);
    return m;
}

// An item is disabled and says "Noch nicht verfügbar" until its area
// registers the screen it opens (Menueregister).
QAction *eintrag(QMenu *m, const QString &name, const QString &text)
{
    QAction *a = m->addAction(text);
    a->setObjectName(name);
    a->setEnabled(false);
    a->setToolTip(Hauptmenue::nochNichtVerfuegbar());
    a->setStatusTip(Hauptmenue::nochNichtVerfuegbar());
    return a;
}

// Enabled from the start and with no tooltip; used for Programm beenden and Verzeichnisse only.
QAction *verfuegbar(QMenu *m, const QString &name, const QString &text)
{
    QAction *a = m->addAction(text);
    a->setObjectName(name);
    return a;
}

// Programm beenden is the last item, behind a separator, and the only item of this menu kept in
// Hauptmenue.
void stammdaten(Hauptmenue &h)
{
    QMenu *m = h.stammdaten;
    eintrag(m, QStringLiteral("MenuVerein"), QStringLiteral("Verein"));
    eintrag(m, QStringLiteral("MenuGaerten"), QStringLiteral("Gärten"));
    eintrag(m, QStringLiteral("MenuMitglieder"), QStringLiteral("Mitglieder"));
    eintrag(m, QStringLiteral("MenuKolonien"), QStringLiteral("Kolonien"));
    eintrag(m, QStringLiteral("MenuObleute"), QStringLiteral("Obleute"));
    eintrag(m, QStringLiteral("MenuVorstand"), QStringLiteral("Vorstand"));
    eintrag(m, QStringLiteral("MenuSonderfunktionen"), QStringLiteral("Sonderfunktionen"));
    m->addSeparator();
    h.programmBeenden = verfuegbar(m, QStringLiteral("MenuProgrammBeenden"), QStringLiteral("Programm beenden"));
    // Reachable even while start-up has blocked every menu.
    h.programmBeenden->setShortcut(QKeySequence::Quit);
    // ApplicationShortcut makes the key work in any window of the program, not only in the one the
    // action belongs to.
    h.programmBeenden->setShortcutContext(Qt::ApplicationShortcut);
}

void abrechnung(Hauptmenue &h)
{
    // Abrechnung holds a Stammdaten submenu, then two direct items, then the Jahresrechnung
    // submenu, in that order.
    QMenu *stamm = untermenue(h.abrechnung, QStringLiteral("MenuAbrechnungStammdaten"), QStringLiteral("Stammdaten"));
    eintrag(stamm, QStringLiteral("MenuPacht"), QStringLiteral("Pacht"));
    eintrag(stamm, QStringLiteral("MenuBeitraege"), QStringLiteral("Beiträge"));
    eintrag(stamm, QStringLiteral("MenuVersicherungen"), QStringLiteral("Versicherungen"));
    eintrag(stamm, QStringLiteral("MenuUmlagen"), QStringLiteral("Umlagen"));
    eintrag(stamm, QStringLiteral("MenuRechnungstexte"), QStringLiteral("Rechnungstexte"));
    eintrag(h.abrechnung, QStringLiteral("MenuWasserabrechnung"), QStringLiteral("Wasserabrechnung"));
    eintrag(h.abrechnung, QStringLiteral("MenuStromabrechnung"), QStringLiteral("Stromabrechnung"));
    QMenu *jr = untermenue(h.abrechnung, QStringLiteral("MenuJahresrechnung"), QStringLiteral("Jahresrechnung"));
    eintrag(jr, QStringLiteral("MenuJahresVersicherungen"), QStringLiteral("Versicherungen"));
    eintrag(jr, QStringLiteral("MenuJahresUmlagen"), QStringLiteral("Umlagen"));
    // Kept in Hauptmenue so its caption can be changed later; it still starts disabled like its
    // neighbours.
    h.gemArbeit = eintrag(jr, QStringLiteral("MenuGemeinschaftsarbeit"), QStringLiteral("Gemeinschaftsarbeit"));
    eintrag(jr, QStringLiteral("MenuIndividualbetraege"), QStringLiteral("Individualbeträge"));
    eintrag(jr, QStringLiteral("MenuVorschau"), QStringLiteral("Vorschau"));
    eintrag(jr, QStringLiteral("MenuErstellung"), QStringLiteral("Erstellung"));
}

void buchhaltung(Hauptmenue &h)
{
    // Four submenus in the order Stammdaten, Buchen, Auswertung, Abschlüsse; the two layout items
    // kept in Hauptmenue are the ones whose captions can change.
    QMenu *stamm = untermenue(h.buchhaltung, QStringLiteral("MenuBuchhaltungStammdaten"), QStringLiteral("Stammdaten"));
    eintrag(stamm, QStringLiteral("MenuKontenplan"), QStringLiteral("Kontenplan"));
    h.guvAufbau = eintrag(stamm, QStringLiteral("MenuGuVAufbau"), QStringLiteral("Aufbau Gewinn- und Verlustrechnung"));
    h.bilanzAufbau = eintrag(stamm, QStringLiteral("MenuBilanzAufbau"), QStringLiteral("Aufbau Bilanz"));
    eintrag(stamm, QStringLiteral("MenuSteuersaetze"), QStringLiteral("Steuersätze"));
    QMenu *buchen = untermenue(h.buchhaltung, QStringLiteral("MenuBuchen"), QStringLiteral("Buchen"));
    eintrag(buchen, QStringLiteral("MenuZahlungJahresrechnung"), QStringLiteral("Zahlung Jahresrechnung"));
    eintrag(buchen, QStringLiteral("MenuBelege"), QStringLiteral("Belege"));
    eintrag(buchen, QStringLiteral("MenuEBWerte"), QStringLiteral("EB-Werte"));
    QMenu *aus = untermenue(h.buchhaltung, QStringLiteral("MenuAuswertung"), QStringLiteral("Auswertung"));
    eintrag(aus, QStringLiteral("MenuKontenstand"), QStringLiteral("Kontenstand"));
    eintrag(aus, QStringLiteral("MenuKontenblaetter"), QStringLiteral("Kontenblätter"));
    eintrag(aus, QStringLiteral("MenuJournal"), QStringLiteral("Journal"));
    eintrag(aus, QStringLiteral("MenuSummenSaldenliste"), QStringLiteral("Summen- und Saldenliste"));
    eintrag(aus, QStringLiteral("MenuOffeneJahresrechnungen"), QStringLiteral("Offene Jahresrechnungen"));
    eintrag(aus, QStringLiteral("MenuBezahlteJahresrechnungen"), QStringLiteral("Bezahlte Jahresrechnungen"));
    QMenu *ab = untermenue(h.buchhaltung, QStringLiteral("MenuAbschluesse"), QStringLiteral("Abschlüsse"));
    eintrag(ab, QStringLiteral("MenuJahresabschluss"), QStringLiteral("Jahresabschluss"));
}

// A flat list of ten disabled items with no submenu.
void listen(Hauptmenue &h)
{
    QMenu *m = h.listen;
    eintrag(m, QStringLiteral("MenuListeStandard"), QStringLiteral("Standard"));
    eintrag(m, QStringLiteral("MenuListeMitglieder"), QStringLiteral("Mitglieder"));
    eintrag(m, QStringLiteral("MenuListeBewerber"), QStringLiteral("Bewerber"));
    eintrag(m, QStringLiteral("MenuListeVorstand"), QStringLiteral("Vorstand"));
    eintrag(m, QStringLiteral("MenuListeObleute"), QStringLiteral("Obleute"));
    eintrag(m, QStringLiteral("MenuListeSonderfunktionen"), QStringLiteral("Sonderfunktionsinhaber"));
    eintrag(m, QStringLiteral("MenuListeVersicherte"), QStringLiteral("Versicherte"));
    eintrag(m, QStringLiteral("MenuListeAuszeichnungen"), QStringLiteral("Auszeichnungsträger"));
    eintrag(m, QStringLiteral("MenuListeFeiern"), QStringLiteral("Geburtstage und Jubiläen"));
    eintrag(m, QStringLiteral("MenuListeKinder"), QStringLiteral("Kinder"));
}

void datenbank(Hauptmenue &h)
{
    QMenu *m = h.datenbank;
    eintrag(m, QStringLiteral("MenuDatenLoeschen"), QStringLiteral("Daten loeschen"));
    m->addSeparator();
    eintrag(m, QStringLiteral("MenuDatenordnerKopieren"), QStringLiteral("Datenordner kopieren"));
    // Kept in Hauptmenue although it starts disabled, so other code can reach it later.
    h.datenordnerEinspielen =
        eintrag(m, QStringLiteral("MenuDatenordnerEinspielen"), QStringLiteral("Datenordner einspielen"));
    m->addSeparator();
    // The only enabled item of this menu, placed after the second separator.
    h.verzeichnisse = verfuegbar(m, QStringLiteral("MenuVerzeichnisse"), QStringLiteral("Verzeichnisse"));
}

} // namespace

Hauptmenue MainMenuFMain(QMenuBar *leiste)
{
    leiste->setObjectName(QStringLiteral("MainMenuFMain"));
    Hauptmenue h;
    h.stammdaten = menue(leiste, QStringLiteral("MenuStammdaten"), QStringLiteral("&Stammdaten"));
    h.abrechnung = menue(leiste, QStringLiteral("MenuAbrechnung"), QStringLiteral("&Abrechnung"));
    h.buchhaltung = menue(leiste, QStringLiteral("MenuBuchhaltung"), QStringLiteral("&Buchhaltung"));
    h.listen = menue(leiste, QStringLiteral("MenuListen"), QStringLiteral("&Listen"));
    h.datenbank = menue(leiste, QStringLiteral("MenuDatenbank"), QStringLiteral("&Datenbank"));
    h.testoption = menue(leiste, QStringLiteral("MenuTestoption"), QStringLiteral("Testoption"));
    // The order of this list is the order of the menus on the bar; Testoption is added like the
    // rest and only hidden afterwards.
    for (QMenu *m : {h.stammdaten, h.abrechnung, h.buchhaltung, h.listen, h.datenbank, h.testoption})
        leiste->addMenu(m);
    // Info is a plain action on the bar with no menu to open, and it stays outside the menus that
    // start-up blocks.
    h.info = leiste->addAction(QStringLiteral("&Info"));
    h.info->setObjectName(QStringLiteral("MenuInfo"));

    // Filled only after every top-level menu exists, because the helpers read the menu pointers in
    // h.
    stammdaten(h);
    abrechnung(h);
    buchhaltung(h);
    listen(h);
    datenbank(h);
    // The year-change screen is reached through the start-up only.
    h.testoption->menuAction()->setVisible(false);
    // Disabling it as well keeps it unusable even where something shows it again.
    h.testoption->menuAction()->setEnabled(false);
    return h;
}

} // namespace zelo::frame
