#pragma once

#include "Zaehler.h"
#include "frame/Progress.h"

#include <QDate>
#include <functional>
#include <vector>

namespace zelo::frame {
class Protokoll;
}

namespace zelo::billing {

// What one bill is computed from. Quantities are hundredths of the unit
// (cbm or kWh), so that a consumption and its share of the shrinkage add up
// exactly as they are shown.
struct Rechnungsgrundlage
{
    QString verfahren;           // "o", "p", "s"
    qint64 verbrauch = 0;        // hundredths
    qint64 anteilSchwund = 0;    // hundredths; only under "s"
    store::Currency preis;       // per unit, four decimals
    store::Currency grundanteil; // the meter's share of the base amount
    double steuersatz = 0;       // percent
    double vorausProzent = 0;
    store::Currency vorausPauschale;
    store::Currency guthaben;         // the meter's credit before the bill
    store::Currency schwundPauschale; // charged under "p"
    store::Currency betragInd1, betragInd2;
};

struct Rechnungsbetraege
{
    qint64 verbrSumme = 0; // hundredths
    store::Currency nVerbrBetrag, nettoBetrag, anteilSteuer, bruttoBetrag, voraus, guthaben, schwundpauschale, rBetrag;
};

// The amounts of one bill; every rounding is half away from zero to the cent
// and exact (no binary fractions between price, quantity and percentage).
Rechnungsbetraege Rechnung_berechnen(const Rechnungsgrundlage &g);

// The meter's share (hundredths) of the shrinkage: Schwund × Verbrauch /
// Summenverbrauch with the consumption in hundredths, rounded to the
// hundredth, exact decimal ties away from zero. Meters with equal consumption
// get equal shares; the shares need not add up to the shrinkage. Zero without
// consumption or without a sum.
qint64 Schwundanteil(double schwund, qint64 verbrauch, double summenverbrauch);

// The meter's share of the base amount: Grundpreis / Anzahl_Zaehler, for a
// part of the year times tage / 365, rounded once to the cent (ties away from
// zero). Every meter gets the same share, so the shares need not add up to
// the base amount. Zero when there are no meters.
store::Currency Grundanteil(store::Currency grundpreis, qint64 anzahl, qint64 tage = 365);

// The shrinkage dialog's computation: the consumptions of year Zaehler2 of the
// meters not deleted are counted and summed into Summenverbrauch, and
// Schwund = Hauptverbrauch - Summenverbrauch is stored.
struct Schwundergebnis
{
    qint64 eingegangen = 0;
    int anzahlZaehler = 0;
    double summenverbrauch = 0;
    double schwund = 0;
};
store::Result Schwund_berechnen(store::Database &db, const Zaehlerart &art, int jahr, Schwundergebnis *ergebnis);

// The standard bill of one meter for business year J, with protocol lines.
// A missing reading or a zero sum under "s" writes the cause into the
// protocol and stores nothing; the result then still succeeds.
store::Result Abrechnung(store::Database &db, const Zaehlerart &art, qint64 izNr, int jahr, const QString &rdatum,
                         frame::Protokoll &protokoll);

struct Laufergebnis
{
    int erstellt = 0;
    int uebersprungen = 0; // already billed, or no tenant, or a protocolled fault
    bool abgebrochen = false;
};

// "Standardabrechnung (Rest)": every meter not deleted and without a bill of J
// gets its standard bill. Refused with the display mode's text while the
// year's invoices exist (see Anzeigemodus_pruefen). Commits after every 30
// bills; abbrechen is asked after each commit, so a cancelled run keeps whole
// portions and a new run bills only the meters still without a bill. Empties
// the protocol first.
store::Result Standardabrechnung(store::Database &db, const Zaehlerart &art, int jahr, const QString &rdatum,
                                 frame::Progress &progress, const std::function<bool()> &abbrechen = {},
                                 Laufergebnis *ergebnis = nullptr);

// "Zurücksetzen": the first bill of J of every meter not deleted is deleted when
// it is a standard bill, and the meter's credit goes back to the bill's.
// Refused with the display mode's text while the year's invoices exist.
// Commits after every 30 deletions; abbrechen is asked after each commit, and
// a new run deletes what is left.
store::Result Zuruecksetzen(store::Database &db, const Zaehlerart &art, int jahr, frame::Progress &progress,
                            int *geloescht = nullptr, const std::function<bool()> &abbrechen = {});

// The plausibility check of consumptions against the previous year.
store::Result Verbrauch_Pruefen(store::Database &db, const Zaehlerart &art, int jahr, const QDate &heute,
                                bool *ohneZeitraum = nullptr);

// Meter lists of the checks: the prefix of a protocol line for a meter.
QString Zeilenanfang(const QString &zbez, int kolonie, const QString &gbez);

} // namespace zelo::billing
