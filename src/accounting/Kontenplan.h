#pragma once

#include "store/Database.h"
#include "store/Result.h"

#include <QString>
#include <vector>

namespace zelo::accounting {

using store::Database;
using store::Read;
using store::Result;

// One row of the account framework KONTENRAHMEN.
struct Kontendefinition
{
    qint64 kgr = 0;
    int anfangskonto = 0;
    int endkonto = 0;
    QString bezeichnung;
    QString kontenart;    // "b" balance sheet, "g" result
    QString kontenstatus; // "va"/"ea" debit side, any other credit side
    QString steuerart;    // "-": no tax
    int abschlussposten = 0;
    bool pflegbar = false;
    QString nutzungsschluessel; // "f", "t", "j" (annual invoices), "s" (tax)
    QString steuerschluessel;

    bool sollseitig() const;
    bool traegtSteuer() const { return !steuerart.isEmpty() && steuerart != QLatin1String("-"); }
    bool enthaelt(int kNr) const { return kNr >= anfangskonto && kNr <= endkonto; }
};

// "Soll" for the debit-side statuses "va" and "ea", else "Haben": the side
// of the balance an account starts with; its first letter is the side of
// the opening balance.
QString SaldoTextFuer(const QString &kontenstatus);

// Every read below tells "no such row" (found false) from a failed query
// (ok() false), so that no check takes a failure for "none".
Read<Kontendefinition> Kontendefinition_lesen(const Database &db, qint64 kgr);
Read<Kontendefinition> Kontendefinition_zuAnfangskonto(const Database &db, int anfangskonto);

// Which framework rows a dialog offers under a statement item.
enum class Definitionsauswahl {
    Fest,    // fixed definitions usable freely ("f") or usable ("t"): "Kontendefinition hinzufügen"
    Bereich, // maintainable ranges usable freely: "Neues Konto"
};
// The framework rows of a statement item of the balance sheet (bilanz) or of
// the result statement, ordered by Anfangskonto.
Read<std::vector<Kontendefinition>> Kontendefinitionen(const Database &db, bool bilanz, int abschlussposten,
                                                       Definitionsauswahl auswahl);

// A statement item: VERMOEGENSPOSTEN (balance sheet) or ERGEBNISPOSTEN.
struct Abschlussposten
{
    int nr = 0;
    QString bezeichnung;
};
Read<std::vector<Abschlussposten>> Abschlussposten_lesen(const Database &db, bool bilanz);
// The item a typed number belongs to: the last one whose number is not
// larger than the number (the first item for a smaller number); -1 if none.
int Abschlussposten_suchen(const std::vector<Abschlussposten> &posten, int nr);

// A tax key as offered in the choices.
struct Steuerschluessel
{
    QString kennzeichen;
    QString bezeichnung;
    double prozent = 0.0;
};
// The keys an account group of this tax kind may carry: those of the kind
// and the key "0" (no tax), ordered by Kennzeichen.
Read<std::vector<Steuerschluessel>> Steuerschluessel_fuer(const Database &db, const QString &steuerart);
// "Mehrwertsteuer voll 19 %"; "keine Steuer" without a percentage.
QString Steuerschluessel_text(const Steuerschluessel &s);

// A KONTO row as the dialogs edit it.
struct Konto
{
    qint64 ikNr = 0;
    int kNr = 0;
    int jahr = 0;
    qint64 kontengruppe = 0;
    QString bezeichnung;
    QString steuerschluessel;
    bool automatisch = false;
};
Read<Konto> Konto_lesen(const Database &db, qint64 ikNr);
Read<bool> KontoExistiert(const Database &db, int kNr, int jahr);

// Postings on the account: as account, counter-account or tax account.
Read<bool> BuchungenVorhanden(const Database &db, qint64 ikNr);
// Postings that book on the account itself (as account or counter-account),
// not only their tax split.
Read<bool> BuchungenAufKonto(const Database &db, qint64 ikNr);
// Entered voucher lines not yet transferred that name the account.
Read<bool> VorbuchungenVorhanden(const Database &db, qint64 ikNr);

// How "Ändern" treats an account: refused, the full editor of a maintainable
// range, or only its name (a fixed definition, after a warning). Postings that
// book on the account refuse it; a tax account that only receives the tax
// split of postings may still be relabelled.
enum class Aenderungsweg { Kontendefinition, Beschriftung };
struct Aenderungspruefung
{
    Result result;
    Aenderungsweg weg = Aenderungsweg::Kontendefinition;
};
Aenderungspruefung Konto_aendern_pruefen(const Database &db, qint64 ikNr);

// Deleting is refused for an account with postings or entered voucher lines,
// an account of the annual invoices (also one a posting item of the invoices
// refers to) and a tax account; and whenever one of these cannot be read.
Result Konto_loeschen_pruefen(const Database &db, qint64 ikNr);
Result Konto_loeschen(Database &db, qint64 ikNr);

// "Kontendefinition übernehmen": opens the account of a fixed definition in
// a year under its Anfangskonto with the chosen tax key.
Result Kontendefinition_pruefen(const Database &db, qint64 kgr, int jahr);
Result Kontendefinition_uebernehmen(Database &db, qint64 kgr, int jahr,
                                    const QString &steuerschluessel = QStringLiteral("0"), bool automatisch = false);

// "Neues Konto": an account with a number of the user's choice inside a
// maintainable range.
struct NeuesKonto
{
    QString kNr; // as typed
    QString bezeichnung;
    QString steuerschluessel = QStringLiteral("0");
    bool automatisch = false;
};
// The number the field proposes: the lowest of the range the year has no
// account with; the range's first number when every one is taken (the check
// then names it as existing).
Read<int> KontoNeu_Vorschlag(const Database &db, const Kontendefinition &bereich, int jahr);
// The number field's check: empty, outside the range or already there.
Result KontoNeu_Nummer_pruefen(const Database &db, const Kontendefinition &bereich, const QString &kNr, int jahr);
Result Konto_anlegen(Database &db, qint64 kgr, int jahr, const NeuesKonto &konto);

// "Kontendefinition ändern": name, and for a group with tax the tax key and
// the automatic split (only with a key other than "0").
Result Kontendefinition_aendern(Database &db, qint64 ikNr, const QString &bezeichnung, const QString &steuerschluessel,
                                bool automatisch);
// "Kontenbeschriftung ändern": only the name.
Result Kontenbeschriftung_aendern(Database &db, qint64 ikNr, const QString &bezeichnung);

// "Abgleich Kontenrahmen": takes the framework's name into the account.
enum class Abgleichsstand { Jahresrechnungskonto, Gleich, Abweichend, OhneDefinition };
struct Abgleich
{
    Abgleichsstand stand = Abgleichsstand::OhneDefinition;
    QString rahmenbezeichnung;
};
Read<Abgleich> Kontenrahmen_abgleich_pruefen(const Database &db, qint64 ikNr);
Result Kontenrahmen_uebernehmen(Database &db, qint64 ikNr);

// Texts of the messages, as the screens show them.
namespace Meldung {
inline const QString KontoExistiert = QStringLiteral("Konto existiert bereits!");
inline const QString AendernBuchungen = QStringLiteral("Buchungsdaten vorhanden, ändern nicht möglich!");
inline const QString LoeschenBuchungen = QStringLiteral("Buchungsdaten vorhanden, löschen nicht möglich!");
inline const QString LoeschenJahresrechnung = QStringLiteral("Jahresrechnungskonto, löschen nicht möglich!");
inline const QString LoeschenSteuerkonto = QStringLiteral("Steuerkonto, löschen nicht möglich!");
inline const QString NurProzentAendern =
    QStringLiteral("Es sollte nur die Prozentangabe in der Beschriftung geändert werden!\n\r"
                   "Sonst entspricht der Text nicht mehr der Kontenbedeutung.");
inline const QString Geloescht = QStringLiteral("Kontendefinition wurde gelöscht");
inline const QString Uebernommen = QStringLiteral("Kontendefinition wird übernommen");
inline const QString AbgleichJahresrechnung = QStringLiteral("Jahresrechnungskonto, keine Textübernahme nötig.");
inline const QString AbgleichGleich = QStringLiteral("Die Bezeichungen stimmen überein.");
inline const QString KontonummerFehlt = QStringLiteral("Bitte Kontonummer eingeben!");
inline const QString NichtImBereich = QStringLiteral("Kontonummer liegt nicht im ausgewählten Bereich!");
inline const QString BezeichnungFehlt = QStringLiteral("Bitte Kontenbezeichnung eingeben!");
inline const QString BeschriftungFehlt = QStringLiteral("Bitte Kontenbezeichnung eintragen!");
inline const QString KeineDefinition = QStringLiteral("Keine Kontendefinition zum Konto vorhanden!");
inline const QString KontoFehlt = QStringLiteral("Das Konto ist nicht mehr vorhanden!");
// A check that cannot read its data refuses, naming what failed.
inline const QString NichtPruefbar = QStringLiteral("Das Konto kann nicht geprüft werden:\n%1");

QString LoeschenFrage(int kNr);
QString AbgleichFrage(const QString &rahmenbezeichnung);
} // namespace Meldung

} // namespace zelo::accounting
