#pragma once

#include "store/Currency.h"
#include "store/Database.h"
#include "store/Result.h"

#include <QDate>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace zelo::accounting {

using store::Currency;
using store::Database;
using store::Result;

// The booking year typed into the year prompt of the voucher screen: non-digits
// are dropped, one digit d means 200d, two digits 19xx above 89 and 20xx
// otherwise. Only the oldest open year (jahresabschluss) and the year after it
// can take vouchers.
Result Buchungsjahr_pruefen(const QString &eingabe, int jahresabschluss, int &jahr);

// What the voucher screen shows of an account of the booking year.
struct Kontoangabe
{
    qint64 ikNr = 0;
    int kNr = 0;
    QString bezeichnung;
    // The tax kind of the account's framework row: "m" output tax, "v" input
    // tax, "-" none.
    QString steuerart;
    bool automatisch = false;
    QString steuerschluessel;
};

// The tax key a line starts with once its accounts are known: the key of an
// account with automatic tax split, else the key the account (or else the
// counter-account) carries; "0" when neither carries one.
QString Steuervorschlag(const Kontoangabe &konto, const Kontoangabe &gegenkonto);

// One voucher line as typed. Account numbers are the KNr the user sees.
struct Belegeingabe
{
    QString betrag;
    QString konto;
    QString buchungstyp = QStringLiteral("s");
    QString gegenkonto;
    QString belegnr;
    QString datum;
    QString text;
    QString steuerschluessel = QStringLiteral("0");
};

// One entered line as the voucher screen lists it.
struct Vorbuchungsanzeige
{
    qint64 nr = 0;
    int zeile = 0;
    int kNr = 0;
    Currency betrag;
    QString buchungstyp;
    int gkNr = 0;
    QString belegnr;
    QString datum;
    QString text;
    QString steuerschluessel; // the key's name
    QString steuerart;        // the key's kind
    double prozent = 0;
    QString kontobezeichnung;
    QString gegenkontobezeichnung;
};

// The entered lines of the booking year in line order.
Result Vorbuchungen_lesen(Database &db, int jahr, std::vector<Vorbuchungsanzeige> &zeilen);

// The choices of the two tax groups of the voucher screen: "Keine" and the
// percentages of keys 1 and 2 (output tax) or 3 and 4 (input tax).
struct Steuerwahl
{
    QString schluessel;
    QString text;
};
Result Steuerwahl_lesen(Database &db, const QString &steuerart, std::vector<Steuerwahl> &wahl);

// The carry-forward of a control sum from an earlier page.
struct Vortragseingabe
{
    QString betrag;
    QString datum;
    QString buchungstyp = QStringLiteral("s");
    QString konto;
};

// Entering vouchers into VORBUCHUNG for one booking year, with the control sum
// of the open entry group. Lines are numbered in steps of 100 so that a
// forgotten voucher can be inserted between two lines in correction mode.
//
// A group is opened by its first line (or a carry-forward) and closed by the
// confirmation of its sum, which writes a sum line against 9801; lines before
// the open group can no longer be changed.
class Belegerfassung
{
public:
    Belegerfassung(Database &db, int jahr, QDate heute);
    ~Belegerfassung();
    Belegerfassung(const Belegerfassung &) = delete;
    Belegerfassung &operator=(const Belegerfassung &) = delete;

    // Reads the highest line number entered so far; a screen calls it once
    // when it opens.
    Result oeffnen();

    int jahr() const { return m_jahr; }
    int naechsteZeile() const { return m_n; }
    int gruppenbeginn() const { return m_b; }
    bool gruppeOffen() const { return m_gruppeOffen; }
    QString gruppenseite() const { return m_g; }
    Currency abstimmsumme() const { return m_s; }
    // The control sum as the screen shows it: "60,00", "-12,50".
    QString abstimmsummeText() const;
    bool korrekturmodus() const;

    // The account with number kNrText in the booking year, for the moment the
    // user leaves an account edit. 9000 is refused ("Bitte EB-Wert über Menü
    // buchen"): opening balances have their own screen. An unknown number is
    // found = false without an error.
    store::Read<Kontoangabe> Konto_suchen(const QString &kNrText);

    // Checks a date of the booking year as it is typed (normalised in place).
    Result Datum_pruefen(QString &datum) const;

    // A new line: its number. Zeile_abbrechen gives the number back.
    int Zeile_beginnen();
    void Zeile_abbrechen();

    // "Übernehmen": checks the line field by field in the screen's order, stores it
    // (committed unless correction mode holds a transaction) and adds it to
    // the control sum. zeile is the number from Zeile_beginnen or, when
    // inserting, from Einfuegezeile_pruefen. A refusal names the field.
    Result Zeile_uebernehmen(Belegeingabe &eingabe, int zeile);

    // "Vortrag": when a group is open the screen asks first and calls
    // Gruppe_verwerfen on OK. Stores the carry-forward line against 9800 and
    // opens the group with it.
    void Gruppe_verwerfen();
    Result Vortrag_buchen(Vortragseingabe &eingabe);

    // "Summe bestätigen": writes the sum line against 9801 when a group is
    // open and closes the group.
    Result Summe_bestaetigen();

    // Correction mode: one transaction from Korrektur_beginnen to
    // Korrektur_beenden (commit) or Korrektur_verwerfen (rollback, and the
    // control group as it was).
    Result Korrektur_beginnen();
    Result Korrektur_beenden();
    void Korrektur_verwerfen();
    // "Einfügen": the line number typed; zeile receives it when it is free and
    // inside the open group's range.
    Result Einfuegezeile_pruefen(const QString &eingabe, int &zeile);
    // "Ändern": takes the line nr out of the control sum and gives its values
    // as typed. Zeile_uebernehmen with the line's Zeile stores it again;
    // Zeile_aendern_abbrechen puts the amount back.
    //
    // Until the transfer, lines of confirmed groups can be changed and
    // deleted too: the sum line of their group is written anew (and goes
    // with the group's last line). Sum and carry-forward lines themselves
    // are never changed by hand.
    Result Zeile_aendern_beginnen(qint64 nr, Belegeingabe &eingabe, int &zeile);
    void Zeile_aendern_abbrechen();
    // Whether line nr may be deleted, asked before the screen's question.
    Result Zeile_loeschen_pruefen(qint64 nr);
    Result Zeile_loeschen(qint64 nr);

    // Leaving or transferring: a carry-forward as the very last line carries
    // nothing forward and is dropped. Tells whether there was one.
    Result Schlussvortrag_loeschen(bool *geloescht = nullptr);
    // "Erfasste Belege löschen": every entered line, of every year.
    Result Erfasste_Belege_loeschen();
    // Lines entered and not yet transferred in the booking year.
    store::Read<qint64> Zeilenanzahl();

private:
    struct Zustand;
    struct Zeilenwerte;
    struct Loeschzeile;
    // A group closed by "Summe bestätigen": its first line and its sum line
    // (0: the line belongs to no confirmed group, no sum holds it).
    struct BestaetigteGruppe
    {
        int beginn = 0;
        int summenzeile = 0;
    };
    Result bestaetigteGruppe(int zeile, std::optional<BestaetigteGruppe> &gruppe);
    Result gruppensummeNeu(const BestaetigteGruppe &gruppe);
    Result loeschzeile(qint64 nr, Loeschzeile &zeile);
    Result pruefen(Belegeingabe &eingabe, Zeilenwerte &werte);
    Result speichern(const Zeilenwerte &werte, qint64 nr);
    void summieren(const QString &seite, Currency betrag, int zeile);
    void herausnehmen(const QString &seite, Currency betrag);
    Result kontoPruefen(const QString &text, bool gegenkonto, Kontoangabe &konto);
    Result vortragskonto(int kNr, qint64 &ikNr);

    Database &m_db;
    int m_jahr;
    QDate m_heute;
    int m_n = 100;
    int m_b = 100;
    QString m_g = QStringLiteral("s");
    Currency m_s;
    bool m_gruppeOffen = false;

    // The line being changed, so that Abbrechen can restore it.
    qint64 m_aenderungNr = 0;
    QString m_aenderungSeite;
    Currency m_aenderungBetrag;
    // Set while the line being changed lies before the open group.
    std::optional<BestaetigteGruppe> m_aenderungGruppe;

    std::unique_ptr<store::TransactionGuard> m_korrektur;
    std::unique_ptr<Zustand> m_vorKorrektur;
};

} // namespace zelo::accounting
