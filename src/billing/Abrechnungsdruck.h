#pragma once

#include "Zaehlerart.h"
#include "store/Currency.h"
#include "store/Database.h"
#include "store/Result.h"

#include <QString>
#include <vector>

namespace zelo::billing {

// The orders of the bill print dialog, in the order of its radio group.
enum class Druckfolge { Name, KolonieGarten, Postleitzahl, Einzeln };

inline const QString KeineAbrechnungsdaten = QStringLiteral("Es sind keine Abrechnungsdaten vorhanden!");
inline const QString AbrechnungszeitraumFehlt = QStringLiteral("Bitte Abrechnungszeitraum festlegen!");
inline const QString KeineDaten = QStringLiteral("Es sind keine Daten vorhanden!");

// Marks the bills of year jahr for the letter print: RFNr of every bill of the
// kind is set to 0 first, then the bills that are not intermediate get 1, 2,
// 3 … in the chosen order. By name and by postal code the persons are walked
// in that order; by colony the gardens are walked in colony order, each
// garden's tenant taking the next numbers, and persons whose bills are still
// unnumbered (tenants who left) follow by name. A person's bills stand
// together in meter-number order: a tenant of two gardens gets both letters.
// Einzeln marks only the bill einzelRNr. anzahl receives the number of marked
// bills; none is a success with 0 (the dialog says KeineAbrechnungsdaten).
store::Result Abrechnungen_auswaehlen(store::Database &db, const Zaehlerart &art, int jahr, Druckfolge folge,
                                      qint64 einzelRNr = 0, int *anzahl = nullptr);

// Unmarks all bills of the kind (RFNr 0).
store::Result Auswahl_aufheben(store::Database &db, const Zaehlerart &art);
// Marks one bill of any type, intermediate ones included, as the only one to
// print (the single-bill dialogs print the bill they show).
store::Result Abrechnung_markieren(store::Database &db, const Zaehlerart &art, qint64 rnr);

// A bill as the single-print choice lists it, in meter-number order.
struct Abrechnungswahl
{
    qint64 rnr = 0;
    QString zbez, rtyp, bezeichnung, name, vorname;
};
store::Read<std::vector<Abrechnungswahl>> Abrechnungswahl_lesen(const store::Database &db, const Zaehlerart &art,
                                                                int jahr);

// Everything one bill letter shows, read for the marked bills (RFNr > 0) in
// RFNr order.
struct Abrechnungsbrief
{
    qint64 rnr = 0;
    int jahr = 0;
    QString rtyp, rdatum, bezeichnung, anrede, name, vorname, strasse, plz, ort;
    QString datumAlt, datumNeu;
    double standAlt = 0, standNeu = 0;
    double verbrauch = 0, schwund = 0, anteilSchwund = 0, verbrSumme = 0, prozentS = 0;
    store::Currency preis, nVerbrBetrag, grund, nettoBetrag, anteilSteuer, bruttoBetrag, voraus, guthaben,
        schwundpauschale, betragInd1, betragInd2, rBetrag;
    QString textInd1, textInd2;
};

// The settings the letters need beside the bills.
struct Briefvorgaben
{
    QString verfahren;     // "o", "p", "s": the shrinkage lines only under "s"
    QString einheit;       // the unit beside quantities and prices
    QString rechnungstext; // for intermediate bills and separately printed annual bills
    bool jahresrechnung = false;
};

store::Read<std::vector<Abrechnungsbrief>> Abrechnungsbriefe_lesen(const store::Database &db, const Zaehlerart &art);
store::Read<Briefvorgaben> Briefvorgaben_lesen(const store::Database &db, const Zaehlerart &art);

// Intermediate bills carry no reading and no amounts on the letter when they
// only charge an advance (ZwN), nor does the first bill without intermediate
// reading (EoZ).
bool nurVorauszahlung(const QString &rtyp);
// The bill types that charge an advance payment.
bool mitVorauszahlung(const QString &rtyp);
bool zwischenabrechnung(const QString &rtyp);

} // namespace zelo::billing
