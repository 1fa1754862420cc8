#pragma once

#include "Bildwahl.h"
#include "frame/AppContext.h"
#include "store/Result.h"

#include <QString>
#include <functional>

namespace zelo::frame {

// How the start-up sequence ended. Every ending but the first leaves the main
// window open with some top-level menus blocked.
enum class Startende {
    Abgeschlossen,
    DatenordnerAbgelehnt,      // the data folder could not be opened or created
    VersionVeraltet,           // VERSION missing, empty or older than 3.00
    DatenverzeichnisUngueltig, // no "Datenverzeichnis" row in VERZEICHNIS, or one leading out of the work folder
    JahrNichtBestaetigt,       // first initialisation: the user doubted the year
    JahreswechselAbgelehnt,    // the user postponed the year change
    Datenbankfehler,           // a step failed in the store and was rolled back
};

// Which of the five top-level menus are usable ("Info" always is).
struct Menuzustand
{
    bool stammdaten = true;
    bool abrechnung = true;
    bool buchhaltung = true;
    bool listen = true;
    bool datenbank = true;
    bool operator==(const Menuzustand &) const = default;
};

Menuzustand Menuzustand_nach(Startende ende);

// A step either lets start-up go on, or ends it because the user declined;
// a failed result is a store error that stopped the step.
struct Schritt
{
    bool weiter = true;
    store::Result result;

    static Schritt fortsetzen() { return {}; }
    static Schritt beenden() { return {false, store::Result::success()}; }
    static Schritt fehler(const store::Result &r) { return {false, r}; }
};

struct Startoptionen
{
    // Plays the picture choice screen TFBildauswahl; returns the file name.
    std::function<QString()> bildauswahl;
};

struct Startergebnis
{
    Startende ende = Startende::Abgeschlossen;
    Hintergrundbild hintergrund;
    Menuzustand menus() const { return Menuzustand_nach(ende); }
};

// The start-up sequence of the main window (FormShow), without widgets: every
// question and message goes through ctx.dialogs, today's date is ctx.today().
// ctx.folders must be set; the data folder is opened (or created) unless the
// connection is already open.
Startergebnis Startsequenz(AppContext &ctx, const Startoptionen &optionen = {});

// The steps, in the order the sequence runs them.
int Versionsnummer(const QString &stand); // -1 when the text gives no number
// Whether the data folder's layout is recent enough; a failed read is no answer.
store::Read<bool> Update_OK(store::Database &db);
// The tables the main window relies on while the program runs.
store::Result OpenDBTables(store::Database &db);
Schritt Erstinitialisierung(AppContext &ctx);
Schritt Jahreswechsel_pruefen(AppContext &ctx);
void Waehrung_setzen(AppContext &ctx, int jahr);
void Protokollverzeichnis_anlegen(AppContext &ctx);
store::Result Gemeinschaftsarbeit_Texte(AppContext &ctx);

// The repairs of data taken over from earlier versions. They are steps of the
// upgrade that runs when the data folder is opened (store/Upgrade.h), each
// once and in a transaction of its own.
store::Result Zahlungskennung_reparieren(store::Database &db);
// Does nothing when PROGRAMMSTATUS.ResText already carries the marker.
store::Result Einmalreparatur(store::Database &db);
inline constexpr const char *Einmalreparatur_Kennung = "3.2";

// Registers the upgrade steps of the areas above the store before a data
// folder is opened; only the first call of a run registers.
void Aufruestschritte_anmelden();

} // namespace zelo::frame
