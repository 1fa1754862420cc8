#pragma once

#include "Gartennummer.h"
#include "store/Currency.h"
#include "store/Database.h"
#include "store/Result.h"

#include <QString>
#include <optional>
#include <vector>

namespace zelo::master {

using store::Read;
using store::Result;

// Messages of the garden screen.
namespace GartenMeldung {
inline const QString NummerFehlt = QStringLiteral("Bitte Gartennummer eingeben!");
inline const QString FlaecheFehlt = QStringLiteral("Bitte die Gartenfläche eingeben!");
inline const QString WohnflaecheFehlt = QStringLiteral("Bitte die Wohnfläche eingeben!");
inline const QString KolonieFehlt = QStringLiteral("Bitte die Kolonienummer eingeben!");
inline const QString HatPaechter = QStringLiteral("Garten ist Pächter zugeordnet, löschen nicht möglich!");
inline const QString HatWasserzaehler = QStringLiteral("Garten ist Wasserzähler zugeordnet, löschen nicht möglich!");
inline const QString HatStromzaehler = QStringLiteral("Garten ist Stromzähler zugeordnet, löschen nicht möglich!");
inline const QString LoeschenFrage = QStringLiteral("Garten wirklich löschen?");
inline const QString ErstEingabeBeenden = QStringLiteral("Bitte erst die Eingabe beenden!");
inline const QString ErstAenderungBeenden = QStringLiteral("Bitte erst die Änderung beenden!");
inline const QString KeineFreienGaerten = QStringLiteral("Keine freien Gärten vorhanden.");
} // namespace GartenMeldung

// A garden in the grid of the garden screen: its key and the number shown.
struct GartenZeile
{
    QString gnr;
    QString gbez;
};

// Every garden (key and shown number) in key order, i.e. by number. Only the
// two short texts are read, so that 30,000 gardens load at once; the rest of
// a garden is read when it becomes current.
Read<std::vector<GartenZeile>> Gartenliste_lesen(store::Database &db);

// One garden as the garden screen shows and stores it. Areas and the colony
// are empty (nullopt) while nobody entered them.
struct GartenSatz
{
    QString gnr;
    QString gbez;
    std::optional<int> kolonie;
    std::optional<double> flaeche;
    int pachtpreis = 0; // 1 to 4 on the screen; anything else is no price class
    QString wgBerechnung = QStringLiteral("q");
    std::optional<double> wohnflaeche;
    store::Currency wohnpauschal;
    QString gBerechnung = QStringLiteral("q");
    std::optional<double> grundflaeche;
    store::Currency grundPauschal;
    QString text;
    bool paechter = false;
    bool wasserzaehler = false;
    bool stromzaehler = false;
    // Read-only context: the tenant's name and the colony's name.
    QString paechterName;
    QString paechterVorname;
    QString kolonieText;
};

Read<GartenSatz> Garten_lesen(store::Database &db, const QString &gnr);

// The typed number of "Neuer Garten" as key. Empty input (or blanks only),
// a number too long for the key and a number already in use are refused.
Result Gartennummer_pruefen(store::Database &db, const QString &eingabe, Gartenschluessel *schluessel);

// Reads an area or amount typed on the screen in German form ("350",
// "350,5", "1.234,5"; "350.5" is refused): empty gives nullopt; anything
// else must be a number not below zero.
Result Flaeche_lesen(const QString &text, const QString &feld, std::optional<double> *wert);
Result Betrag_lesen(const QString &text, const QString &feld, store::Currency *wert);

// The checks of OK, in the screen's order: area, residential area, colony.
Result Garten_pruefen(const GartenSatz &g);
// Stores a new garden (neu) or the changes of an existing one in one
// transaction. A new garden has neither tenant nor meters.
Result Garten_speichern(store::Database &db, const GartenSatz &g, bool neu);

// Whether the garden may be deleted: refusals for tenant, water meter and
// electricity meter, in this order (each an information).
Result Garten_loeschen_pruefen(store::Database &db, const QString &gnr);
Result Garten_loeschen(store::Database &db, const QString &gnr);

// The garden of a tenant (empty when the person leases none).
Read<QString> Garten_des_Paechters(store::Database &db, qint64 pnr);

// Whether any garden has no tenant (for the list "freie Gärten").
Read<bool> Freie_Gaerten_vorhanden(store::Database &db);

// A garden with what the choice dialogs show of it.
struct GartenKurz
{
    QString gnr;
    QString gbez;
    int kolonie = 0;
    QString kolonieText;
    double flaeche = 0;
    double wohnflaeche = 0;
};

// A person of the choice "Gartenauswahl über den Pächter" (persons not
// deleted whose contribution status is not "b") with the garden they lease.
struct PaechterWahl
{
    qint64 pnr = 0;
    QString name;
    QString vorname;
    std::optional<GartenKurz> garten;
};
Read<std::vector<PaechterWahl>> Paechterauswahl_lesen(store::Database &db);

// The colony numbers that gardens use, ascending.
Read<std::vector<int>> Gartenkolonien_lesen(store::Database &db);
// The gardens of a colony in key order.
Read<std::vector<GartenKurz>> Gaerten_der_Kolonie(store::Database &db, int kolonie);

} // namespace zelo::master
