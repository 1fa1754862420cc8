#pragma once

#include "store/Database.h"
#include "store/Result.h"

#include <QString>
#include <array>
#include <vector>

namespace zelo::accounting {

using store::Database;
using store::Read;
using store::Result;

// The accounts that receive bank and cash payments of annual invoices: rows
// "1" Bank 1, "2" Bank 2, "5" Kasse 1, "6" Kasse 2 of ZAHLUNGSSTEUERUNG.
constexpr int ErstesZahlungskonto = 1000;
constexpr int LetztesZahlungskonto = 1299;
// KontoNr of a payment account not chosen since the first initialisation.
constexpr int ZahlungskontoNichtEingerichtet = 20000;

enum class Zahlungsweg { Bank1, Bank2, Kasse1, Kasse2 };
constexpr std::array<Zahlungsweg, 4> AlleZahlungswege{Zahlungsweg::Bank1, Zahlungsweg::Bank2, Zahlungsweg::Kasse1,
                                                      Zahlungsweg::Kasse2};
QString Zahlungsweg_kennzeichen(Zahlungsweg weg); // "1", "2", "5", "6"
QString Zahlungsweg_text(Zahlungsweg weg);        // "Bank 1" ... "Kasse 2"

// KontoNr of the four rows in the order Bank 1, Bank 2, Kasse 1, Kasse 2
// (0 for a row that is missing or empty).
using Zahlungskontonummern = std::array<int, 4>;
Read<Zahlungskontonummern> Zahlungskonten_lesen(const Database &db);

// The accounts offered as payment accounts: those of the calendar year with
// numbers 1000 to 1299, ordered by number.
struct Zahlungskonto
{
    int kNr = 0;
    QString bezeichnung;
};
Read<std::vector<Zahlungskonto>> Zahlungskonten_Angebot(const Database &db, int kalenderjahr);

// The check of one field: an empty field is told as information, a number
// that is not offered as an error, both with the same text.
enum class Zahlungskontopruefung { Gueltig, Leer, NichtAngeboten };
Read<Zahlungskontopruefung> Zahlungskonto_pruefen(const Database &db, int kalenderjahr, const QString &kNr);

// Stores the four payment accounts after checking them in the order Bank 1,
// Bank 2, Kasse 1, Kasse 2; nothing is stored when one is not offered.
Result Zahlungskonten_speichern(Database &db, int kalenderjahr, const std::array<QString, 4> &kNr);

// Opens a payment account of a year from its framework row (Anfangskonto =
// kNr) unless it exists; fails outside 1000-1299 or without framework row.
Result KontoNeu(Database &db, int jahr, int kNr);
// "Voreinstellung": accounts 1000 and 1200 of the calendar year; on success
// the banks become 1200 and the cash accounts 1000.
Result Zahlungskonten_voreinstellen(Database &db, int kalenderjahr, std::array<QString, 4> &kNr);

// Annual invoices of years before the calendar year that are still open.
Read<int> Alte_Jahresrechnung_Vorhanden(const Database &db, int kalenderjahr);
// Open annual invoices of one year.
Read<int> Offene_Jahresrechnungen(const Database &db, int jahr);
// Marks every open annual invoice of the year as settled (Restbetrag 0)
// without a posting.
Result Jahresrechnungen_schliessen(Database &db, int jahr);
// The label of a year's check box in TFBuchStammKPlanZKJR.
QString Offene_Jahresrechnungen_text(int jahr, int anzahl);

namespace Meldung {
inline const QString KeineZahlungskonten =
    QStringLiteral("Bitte Konten im Zahlungskontenbereich\n\r       1000 - 1299\n\rim Kontenplan einrichten!");
inline const QString ZahlungskontenAusserhalb =
    QStringLiteral("Ein bzw. beide Zahlungskonten liegen außerhalb des\n\rZahlungskontenbereichs (1000 - 1299)!\n\r"
                   "Bitte neu einrichten!");
inline const QString ZahlungskontoEingeben =
    QStringLiteral("Bitte eine Kontonummer zwischen 1000 und 1299\n\raus dem Kontenplan eingeben!");
inline const QString EBWert1401 = QStringLiteral("Bitte EB-Wert für das Konto 1401 prüfen!");
inline const QString KontoNeuAusserhalb =
    QStringLiteral("Kontonummer liegt nicht im Zahlungskontenbereich (1000 - 1299)!");
inline const QString KontoNeuOhneDefinition = QStringLiteral("Keine Kontendefinition für das Konto %1 vorhanden!");
} // namespace Meldung

} // namespace zelo::accounting
