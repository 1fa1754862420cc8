#pragma once

#include "Zaehler.h"

#include <array>
#include <functional>
#include <optional>

namespace zelo::billing {

// The bill types of a meter and business year. Std, End, EoZ and EmZ go into
// the annual invoice; ZwV and ZwN are the intermediate bills at a change of
// tenant, printed and settled on their own.
enum class Rechnungstyp { Std, End, EoZ, EmZ, ZwV, ZwN };
constexpr int AnzahlRechnungstypen = 6;

QString RTyp_text(Rechnungstyp t);                      // "Std", "End", …
std::optional<Rechnungstyp> RTyp_aus(const QString &t); // the type of an RTyp text
QString Modustext(Rechnungstyp t);                      // "Standardabrechnung", "Erstabrechnung o. Z.", …
bool istZwischenabrechnung(Rechnungstyp t);

// The bills of one meter and year by type (0: none) and whom each bills.
struct Vorhandene
{
    std::array<qint64, AnzahlRechnungstypen> rnr{};
    std::array<qint64, AnzahlRechnungstypen> pnr{};
    qint64 nr(Rechnungstyp t) const { return rnr[std::size_t(t)]; }
    qint64 person(Rechnungstyp t) const { return pnr[std::size_t(t)]; }
};
store::Read<Vorhandene> Abrechnungen_suchen(const store::Database &db, const Zaehlerart &art, qint64 izNr, int jahr);

// The garden's tenant (PAECHTER); 0 when the garden has none.
store::Read<qint64> Paechter_des_Gartens(const store::Database &db, const QString &gnr);

// One bill as the billing dialogs show it.
struct Zaehlerrechnung
{
    qint64 rnr = 0, izNr = 0, pnr = 0;
    int jahr = 0;
    QString rtyp, rdatum, bezeichnung, name, vorname;
    QString datumAlt, datumNeu; // dates of the opening and closing reading
    double standAlt = 0, standNeu = 0;
    int verbrTage = 0;
    double verbrauch = 0, schwund = 0, anteilSch = 0, verbrSumme = 0, prozentS = 0;
    store::Currency preis, nVerbrBetrag, grundanteil, nettoBetrag, anteilSteuer, bruttoBetrag, voraus, guthaben,
        schwundpauschale, betragInd1, betragInd2, rBetrag;
    QString textInd1, textInd2;
};
store::Read<Zaehlerrechnung> Zaehlerrechnung_lesen(const store::Database &db, const Zaehlerart &art, qint64 rnr);

// What "Erstellen" came to. A refusal the user must see at once is a failed
// result (error box); a refusal written into the protocol leaves rnr 0, with
// the protocol's last line in meldung.
struct Erstellung
{
    qint64 rnr = 0;
    QString meldung;
};

// Whether a confirmation was answered with yes.
using Bestaetigung = std::function<bool(const QString &frage)>;

// "Erstellen" of the annual and the intermediate bill dialog: one bill of the
// type for the meter and business year J, billed to the garden's tenant. The
// protocol is emptied and gets the head line, the refusals and "Abrechnung
// wurde erstellt.". At most one bill per type, meter and year; a bill of the
// annual invoice is refused while the year's invoices are created.
// imDialogErstellt: a bill this dialog made before; while it exists, a
// further creation only says "Standardabrechnung Nr. … bereits vorhanden!"
// (annual dialog) or "Zwischenabrg. Vorg./Nachf. Nr. … bereits vorhanden!"
// (intermediate dialog).
store::Result Abrechnung_erstellen(store::Database &db, const Zaehlerart &art, Rechnungstyp typ, qint64 izNr, int jahr,
                                   const QString &rdatum, const Bestaetigung &bestaetigen, Erstellung *ergebnis,
                                   qint64 imDialogErstellt = 0);

// Overtyping the advance payment or the flat shrinkage charge of a created
// bill: the amount to pay is computed again, the meter's credit follows the
// advance, the protocol gets "Vorauszahlung geändert: alt -> neu" (or
// "Schwundpauschale geändert: …"). Only the meter's latest bill can change.
enum class Aenderung { Voraus, Schwundpauschale };
store::Result Abrechnung_aendern(store::Database &db, const Zaehlerart &art, qint64 rnr, Aenderung was,
                                 store::Currency neu);

// Deletes a bill; the meter's credit goes back to the bill's Guthaben.
store::Result Abrechnung_loeschen(store::Database &db, const Zaehlerart &art, qint64 rnr);

// Bills of the annual invoice cannot change while the year's invoices exist
// and the year is not closed: the display mode's refusal, or success. The
// single bills, the standard run and its reset ask it.
store::Result Anzeigemodus_pruefen(store::Database &db, int jahr);
QString Anzeigemodus_text();

// The billing date of new bills: a date of the calendar year of the last year
// change or of the year after. Normalises the text in place.
store::Result Rechnungsdatum_pruefen(store::Database &db, QString &datum);

} // namespace zelo::billing
