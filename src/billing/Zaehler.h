#pragma once

#include "Zaehlerart.h"
#include "store/Currency.h"
#include "store/Database.h"
#include "store/Result.h"

#include <QDate>
#include <QString>
#include <optional>

namespace zelo::billing {

// The settings row of a meter kind (VERBRAUCHSABRECHNUNG).
struct Einstellungen
{
    QString verfahren = QStringLiteral("-"); // "-", "o", "p", "s"
    store::Currency grundpreis;
    double mehrwertsteuersatz = 0;
    double hauptverbrauch = 0;
    double summenverbrauch = 0;
    double schwund = 0;
    int anzahlZaehler = 0;
    bool jahresrechnung = false;
    double vorausProzent = 0;
    store::Currency vorausPauschale;
    store::Currency schwundPauschale;
    store::Currency vpreis[5];

    // The price of category n (1 … 5); zero for any other number.
    store::Currency preis(int kategorie) const
    {
        return kategorie >= 1 && kategorie <= 5 ? vpreis[kategorie - 1] : store::Currency();
    }
};

store::Read<Einstellungen> Einstellungen_lesen(const store::Database &db, const Zaehlerart &art);

// The unit stored for the kind (VERBRAUCHSABRECHNUNG.Einheit, "cbm", "kWh"),
// shown beside every quantity and price of the screens and prints; the kind's
// own unit when the field is empty or the row is missing.
store::Read<QString> Einheit_lesen(const store::Database &db, const Zaehlerart &art);

// Whether the business year already has a bill of the kind; the method and the
// period are frozen from the first bill on.
store::Read<bool> Abrechnungen_vorhanden(const store::Database &db, const Zaehlerart &art, int jahr);

// The billing method; refused once bills of the business year exist.
store::Result Abrechnungsverfahren_setzen(store::Database &db, const Zaehlerart &art, int jahr,
                                          const QString &verfahren);
// The text of the information box shown instead of the choice once bills exist.
QString Abrechnungsverfahren_text(const QString &verfahren);

// Prices, base amount, tax rate, the invoice flag, the advance payment and the
// flat shrinkage charge. At most one advance rule may be non-zero.
store::Result Stammdaten_speichern(store::Database &db, const Zaehlerart &art, const Einstellungen &e);

// VERBRAUCHSABRECHNUNG.Rechnungstext of the kind.
store::Read<QString> Rechnungstext_lesen(const store::Database &db, const Zaehlerart &art);
store::Result Rechnungstext_speichern(store::Database &db, const Zaehlerart &art, const QString &text);

store::Result Hauptverbrauch_setzen(store::Database &db, const Zaehlerart &art, double hauptverbrauch);

// The number of meters not deleted, written only when it changed.
store::Result Anzahl_Zaehler_zaehlen(store::Database &db, const Zaehlerart &art);

// The billing period of business year J: (J-2, J-1) or (J-1, J).
struct Zeitraum
{
    int zaehler1 = 0;
    int zaehler2 = 0;
};
store::Read<Zeitraum> Zeitraum_lesen(const store::Database &db, const Zaehlerart &art, int jahr);
// Creates the row (J-2, J-1) when the year has none yet.
store::Read<Zeitraum> Zeitraum_anlegen(store::Database &db, const Zaehlerart &art, int jahr);
// aktuellesJahr: (J-1, J), else (J-2, J-1). Refused once bills exist.
store::Result Abrechnungszeitraum_festlegen(store::Database &db, const Zaehlerart &art, int jahr, bool aktuellesJahr);

// Designation to the 12-character sortable number: blanks removed, at most one
// trailing letter kept, a blank appended after a digit, zeros in front. The
// normalised designation goes to zbez when given; an empty or too long
// designation gives an empty number.
QString ZNr_normieren(const QString &bezeichnung, QString *zbez = nullptr);

struct NeuerZaehler
{
    QString bezeichnung;
    QString gnr;
    QString ablesedatum; // checked "TT.MM.JJJJ"
    std::optional<double> stand;
    store::Currency guthaben;
    int vpreis = 1; // 1 … 3
};

// The new meter with its initial yearly reading and the garden's meter flag,
// in one transaction; the count of meters follows.
store::Result Zaehler_anlegen(store::Database &db, const Zaehlerart &art, const NeuerZaehler &z, const QDate &heute,
                              qint64 *izNr = nullptr);
// Logical deletion; refused while the meter has a bill (not intermediate) of J.
store::Result Zaehler_loeschen(store::Database &db, const Zaehlerart &art, qint64 izNr, int jahr);

store::Result Preiskategorie_setzen(store::Database &db, const Zaehlerart &art, qint64 izNr, int kategorie);
store::Result Guthaben_setzen(store::Database &db, const Zaehlerart &art, qint64 izNr, store::Currency guthaben);
store::Result Freie_Posten_setzen(store::Database &db, const Zaehlerart &art, qint64 izNr, const QString &text1,
                                  store::Currency betrag1, const QString &text2, store::Currency betrag2);

struct Ablesung
{
    QString datum;                     // checked "TT.MM.JJJJ"
    QString art = QStringLiteral("j"); // "j" yearly, "z" at a change of tenant
    std::optional<double> stand;
};

// A reading, and for a yearly one the consumption row since the previous
// yearly reading. Refused (nothing stored) when it goes back in date or value,
// skips a year, repeats a yearly reading of its year or follows an
// intermediate reading with another.
store::Result Zaehlerstand_erfassen(store::Database &db, const Zaehlerart &art, qint64 izNr, const Ablesung &a,
                                    const QDate &heute, qint64 *eNr = nullptr);
// Deletes the meter's last reading (and the consumption row of its year when
// that is the meter's last one); never the initial reading or one a bill uses.
store::Result Zaehlerstand_loeschen(store::Database &db, const Zaehlerart &art, qint64 izNr);

} // namespace zelo::billing

namespace zelo::billing {

// Data folders written before electricity bills had their own field names
// keep CbmPreis and Grund_HWW in SABRECHNUNG; they are renamed to KwhPreis and
// Grund_HEW. A folder that meanwhile got the new fields empty beside the old
// ones has the old amounts carried over into them. Does nothing for a data
// folder that has only the new names.
store::Result Stromabrechnung_aufruesten(store::Database &db);

// Registers the billing area's steps of the upgrade of older data folders.
void Aufruestschritte_anmelden();

} // namespace zelo::billing
