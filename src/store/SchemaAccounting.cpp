/*
 * Builds the table definitions of the bookkeeping part of the store and appends them to a caller's
 * vector. addAccountingTables is the one function visible outside the file. It calls four local
 * builders in a fixed order: chart, postings, evaluations, statements. Each Table entry gives a
 * name, its fields built with the helpers from Schema.h, the column list naming its key (for
 * example the autoinc Kgr) and a list of named indexes. Nothing here reads or checks a table; the
 * vector only grows.
 */
#include "Schema.h"

namespace zelo::store {

namespace {

// Chart of accounts, yearly accounts, tax keys and the control tables that tie
// the annual invoices and the payments to the books.
void addChartTables(std::vector<Table> &t)
{
    // Each row covers an account range from Anfangskonto to Endkonto. iAbschlußposten lists the
    // rows of one closing item in the order of their first account. Kgr is the autoinc number a
    // row gets on insert.
    t.push_back({"KONTENRAHMEN",
                 {autoinc("Kgr"), integer("Anfangskonto", true), integer("Endkonto", true),
                  str("Bezeichnung", 80, true), str("Kontenart", 1, true), str("Kontenstatus", 2, true),
                  str("Steuerart", 1, true), integer("Abschlußposten", true), boolean("Pflegbar"),
                  str("Nutzungsschluessel", 1, true), str("Steuerschluessel", 1)},
                 {"Kgr"},
                 {{"iAbschlußposten", {"Abschlußposten", "Anfangskonto"}}, {"iAnfangskonto", {"Anfangskonto"}}}});

    // Stand is kept as Currency like Soll, Haben and Saldo, so that the balance
    // stays exact however many postings an account receives.
    t.push_back(
        {"KONTO",
         {autoinc("IKNr"), integer("KNr", true), integer("Jahr", true), integer("Kontengruppe"),
          str("Bezeichnung", 80, true), str("Steuerschluessel", 1, true), boolean("Automatisch"),
          boolean("Abgeschlossen", true), withDefault(currency("Soll"), "0"), withDefault(currency("Haben"), "0"),
          withDefault(currency("Stand", true), "0"), withDefault(currency("Saldo", true), "0"), str("SaldoText", 5),
          withDefault(currency("EBWert"), "0"), str("EBWertKz", 1)},
         {"IKNr"},
         {{"iJahrKNr", {"Jahr", "KNr"}, true}, {"iKNrJahr", {"KNr", "Jahr"}}, {"iKontengruppe", {"Kontengruppe"}}}});

    // Both code tables have the same shape, a one-character Kennzeichen key and a 15-character
    // Bezeichnung, so one loop appends KONTENART and then KONTENNUTZUNG. Their key width matches
    // the one-character Kontenart and Nutzungsschluessel columns of KONTENRAHMEN.
    for (const char *code : {"KONTENART", "KONTENNUTZUNG"})
        t.push_back({code, {str("Kennzeichen", 1, true), str("Bezeichnung", 15)}, {"Kennzeichen"}, {}});
    // Kept out of the loop because its Kennzeichen is two characters wide, the width of
    // KONTENRAHMEN.Kontenstatus.
    t.push_back({"KONTENSTATUS", {str("Kennzeichen", 2, true), str("Bezeichnung", 15)}, {"Kennzeichen"}, {}});
    t.push_back({"STEUER", {str("Kennzeichen", 1, true), str("Bezeichnung", 30)}, {"Kennzeichen"}, {}});

    // The one-character Kennzeichen matches in width the Steuerschluessel columns of KONTO and
    // BUCHUNG. The rate is held twice, as the real Prozent and the integer Prozentsatz.
    // iProzentsatz groups the keys of one integer rate, ordered by Kennzeichen.
    t.push_back({"STEUERSCHLUESSEL",
                 {str("Kennzeichen", 1, true), str("Bezeichnung", 20), real("Prozent"), integer("Prozentsatz"),
                  str("Steuerart", 1), integer("Kontonr"), integer("KontonrIntern")},
                 {"Kennzeichen"},
                 {{"iProzentsatz", {"Prozentsatz", "Kennzeichen"}}}});
    // Unlike the other code tables, its Kennzeichen is four characters wide.
    t.push_back({"STEUERKONTO",
                 {str("Kennzeichen", 4, true), str("Bezeichnung", 20), integer("Prozentsatz"), integer("Konto"),
                  str("Abschlussart", 10)},
                 {"Kennzeichen"},
                 {}});

    // One row per kind of invoice charge; the key order is the order in which
    // the posting items of a year are generated.
    t.push_back({"RECHNUNGSSTEUERUNG",
                 {str("Kennzeichen", 1, true), str("Bezeichnung", 20), str("Kurztext", 8), integer("Rechnungszeile"),
                  integer("Postennr"), integer("EKontoNr"), integer("EKgr"), integer("AKontoNr"), integer("AKgr")},
                 {"Kennzeichen"},
                 {}});
    // PostenNr repeats across years, so rows are told apart by the autoinc IPNr. iJahrPostennr,
    // flagged true, orders by year first. iPostennrJahr lets one item number be followed through
    // the years.
    t.push_back({"RECHNUNGSPOSTEN",
                 {autoinc("IPNr"), integer("PostenNr"), integer("Jahr"), str("Bezeichnung", 40), str("Kurztext", 8),
                  integer("Einnahmenkontonr"), integer("Ausgabenkontonr")},
                 {"IPNr"},
                 {{"iJahrPostennr", {"Jahr", "PostenNr"}, true}, {"iPostennrJahr", {"PostenNr", "Jahr"}}}});
    t.push_back({"ZAHLUNGSSTEUERUNG",
                 {str("Kennzeichen", 1, true), str("Bezeichnung", 20), integer("KontoNr")},
                 {"Kennzeichen"},
                 {}});
    // Jahr alone is the key, so the table holds one closing-control row per year.
    t.push_back({"ABSCHLUSSSTEUERUNG",
                 {integer("Jahr", true), str("Abschlusstyp", 1), boolean("Bestaetigt"), boolean("Gebucht")},
                 {"Jahr"},
                 {}});
}

// Postings, the voucher entry lines and the payments of annual invoices.
void addPostingTables(std::vector<Table> &t)
{
    // Betrag and Steuerbetrag are Currency like the account totals. The date is kept twice, as the
    // 10-character text Datum and as the date-typed Datumfeld. iGebucht orders rows by the Gebucht
    // flag and then by BNr, so the rows of each flag state come out in posting-number order.
    t.push_back({"BUCHUNG",
                 {autoinc("BNr"), integer("Jahr"), integer("Konto"), integer("Gegenkonto"), currency("Betrag"),
                  str("Buchungstyp", 1), str("Belegnr", 15), str("Datum", 10), date("Datumfeld"), str("Text", 50),
                  boolean("Steuer"), str("Steuerschluessel", 1), real("Prozent"), integer("Steuerkonto"),
                  currency("Steuerbetrag"), str("Steuertyp", 1), boolean("Gebucht"), boolean("Gedruckt"),
                  // When the row was written ("TT.MM.JJJJ hh:mm:ss"), so that the books show when each
                  // posting came in; every writer of postings fills it.
                  str("Erfasst", 19)},
                 {"BNr"},
                 {{"iJahrBNr", {"Jahr", "BNr"}},
                  {"iKonto", {"Konto"}},
                  {"iGegenkonto", {"Gegenkonto"}},
                  {"iSteuerkonto", {"Steuerkonto"}},
                  {"iGebucht", {"Gebucht", "BNr"}}}});
    // Has the entry columns of BUCHUNG but not Datumfeld, Steuerkonto, Steuerbetrag, Steuertyp,
    // Gedruckt or Erfasst. The autoinc Nr numbers the rows, while iZeile gives their order by
    // line.
    t.push_back({"VORBUCHUNG",
                 {autoinc("Nr"), integer("Zeile"), integer("Jahr"), integer("Konto"), currency("Betrag"),
                  str("Buchungstyp", 1), integer("Gegenkonto"), str("Belegnr", 15), str("Datum", 10), str("Text", 50),
                  boolean("Steuer"), str("Steuerschluessel", 1), real("Prozent"), boolean("Gebucht"),
                  integer("BeginnAS"), integer("EndeAS"), currency("Abstimmsumme")},
                 {"Nr"},
                 {{"iZeile", {"Zeile"}}}});
    // The one-character Kennzeichen has the width of the Buchungstyp columns of BUCHUNG and
    // VORBUCHUNG.
    t.push_back({"BUCHUNGSTYP", {str("Kennzeichen", 1, true), str("Bezeichnung", 20)}, {"Kennzeichen"}, {}});

    // Indexed on RNr, ZBNr and ResInt, so a payment can be found from any of these three numbers.
    t.push_back({"ZAHLUNG",
                 {autoinc("ZNr"), integer("RNr"), integer("ZBNr"), str("ResString", 100), integer("ResInt"),
                  currency("ResCurr")},
                 {"ZNr"},
                 {{"iRNr", {"RNr"}}, {"iZBNr", {"ZBNr"}}, {"iResInt", {"ResInt"}}}});
    // iJahrAusgefuehrt orders batches by year and then by the Ausgefuehrt flag, which keeps the
    // batches of one year and one state next to each other. iDiskNr finds a batch from its disk
    // number.
    t.push_back({"SAMMELZAHLUNG",
                 {autoinc("SZNr"), integer("Jahr"), str("Typ", 1), str("Datum", 10), integer("Anzahl"),
                  integer("DiskNr"), boolean("Ausgefuehrt"), integer("BNr")},
                 {"SZNr"},
                 {{"iJahrAusgefuehrt", {"Jahr", "Ausgefuehrt"}}, {"iDiskNr", {"DiskNr"}}}});
    // Each row joins one batch, through the indexed SZNr, to one JRNr; the table has no other
    // columns.
    t.push_back({"ZAHLUNGSPOSTEN", {autoinc("ENr"), integer("SZNr"), integer("JRNr")}, {"ENr"}, {{"iSZNr", {"SZNr"}}}});
}

// Journal runs, account sheets and the trial balance.
void addEvaluationTables(std::vector<Table> &t)
{
    // JNr is a plain integer key, not autoinc, so whoever writes a journal run sets its number.
    // BNrAnfang and BNrEnde bound a range of posting numbers.
    t.push_back({"JOURNAL",
                 {integer("JNr", true), integer("Jahr"), str("Ausdruck", 10), integer("BNrAnfang"), integer("BNrEnde"),
                  boolean("Bestaetigt")},
                 {"JNr"},
                 {{"iJahrJNr", {"Jahr", "JNr"}}}});

    // Each total appears twice, plain and as its …Ueber counterpart. The index named KontoNr
    // orders the sheets of one account by KBNr, and RNr defaults to 0.
    t.push_back({"KONTENBLATT",
                 {autoinc("KBINr"),
                  integer("KontoNr"),
                  integer("Jahr"),
                  integer("KBNr"),
                  str("Ausdruck", 10),
                  integer("BNrAnfang"),
                  integer("BNrEnde"),
                  currency("Soll"),
                  currency("Haben"),
                  currency("Saldo"),
                  currency("EBWert"),
                  str("EBWertKz", 1),
                  currency("SollUeber"),
                  currency("HabenUeber"),
                  currency("SaldoUeber"),
                  currency("EBWertUeber"),
                  str("EBWertKzUeber", 1),
                  boolean("EBWertDruck"),
                  withDefault(integer("RNr"), "0"),
                  str("DatumLB", 10),
                  str("DatumUeber", 10)},
                 {"KBINr"},
                 {{"KontoNr", {"KontoNr", "KBNr"}}, {"iRNr", {"RNr"}}}});
    // Detail lines point to their sheet through KBINr. iKBINr orders them within a sheet by the
    // autoinc ENr, that is, in insertion order.
    t.push_back({"KONTENBLATTDETAIL",
                 {autoinc("ENr"), integer("KBINr"), str("Datum", 10), integer("Gegenkonto"), str("Text", 50),
                  str("BelegNr", 15), str("Steuerschluessel", 1), real("Prozent"), currency("UmsatzSoll"),
                  currency("UmsatzHaben")},
                 {"ENr"},
                 {{"iKBINr", {"KBINr", "ENr"}}}});
    // No key columns are named. The only index sorts by the date-typed Datum and breaks ties by
    // BNr.
    t.push_back({"KBDSORT", {integer("BNr"), date("Datum")}, {}, {{"iDatum", {"Datum", "BNr"}}}});

    // Also without key columns; iKLasseKontoNr orders the rows by class and then by account
    // number.
    t.push_back({"SUMSALDLISTE",
                 {integer("IKNr"), integer("KontoNr"), str("Bezeichnung", 40), integer("KLasse"), currency("EBAktiv"),
                  currency("EBPassiv"), currency("AbrSoll"), currency("AbrHaben"), currency("JahrSoll"),
                  currency("JahrHaben"), currency("SaldoSoll"), currency("SaldoHaben")},
                 {},
                 {{"iKLasseKontoNr", {"KLasse", "KontoNr"}}}});
}

// The user-defined structures of the two year-end statements, the statements
// last computed from them, and the statement items of the account framework.
void addStatementTables(std::vector<Table> &t)
{
    // Each pass appends three tables for one statement, so the vector gets GUVAUFBAU, GUVZEILEN
    // and GUV, then BILANZAUFBAU, BILANZZEILEN and BILANZ.
    for (const char *prefix : {"GUV", "BILANZ"}) {
        // fromLatin1 turns the ASCII prefix into a QString so it can be joined with the
        // QStringLiteral suffixes.
        const QString p = QString::fromLatin1(prefix);
        t.push_back({p + QStringLiteral("AUFBAU"),
                     {integer("Zeile", true), str("Text", 100), str("Stufe", 1), integer("Schriftgroesse"),
                      boolean("Fett"), boolean("Kursiv"), boolean("Unterstrichen")},
                     {"Zeile"},
                     {}});
        // Maps structure lines to accounts and names no key columns. iZeilenNr groups the accounts
        // of one line; iKontoNr finds the line an account belongs to.
        t.push_back({p + QStringLiteral("ZEILEN"),
                     {integer("ZeilenNr"), integer("KontoNr")},
                     {},
                     {{"iZeilenNr", {"ZeilenNr", "KontoNr"}}, {"iKontoNr", {"KontoNr"}}}});
        // Same layout as the structure table plus a Currency Betrag, with Groesse in place of
        // Schriftgroesse.
        t.push_back({p,
                     {integer("Zeile", true), str("Text", 100), str("Stufe", 1), integer("Groesse"), boolean("Fett"),
                      boolean("Kursiv"), boolean("Unterstrichen"), currency("Betrag")},
                     {"Zeile"},
                     {}});
    }
    // Free text lines printed with the asset statement.
    t.push_back({"BILANZTEXT", {integer("Zeile", true), str("Text", 100)}, {"Zeile"}, {}});

    // EPNr and VPNr are plain integer keys set by the writer, not autoinc numbers.
    t.push_back({"ERGEBNISPOSTEN", {integer("EPNr", true), str("Bezeichnung", 80), integer("Endkonto")}, {"EPNr"}, {}});
    t.push_back(
        {"VERMOEGENSPOSTEN", {integer("VPNr", true), str("Bezeichnung", 80), integer("Endkonto")}, {"VPNr"}, {}});
}

} // namespace

// The order of the four calls fixes the order of the tables in the vector. Entries the caller
// already holds stay in front.
void addAccountingTables(std::vector<Table> &tables)
{
    addChartTables(tables);
    addPostingTables(tables);
    addEvaluationTables(tables);
    addStatementTables(tables);
}

} // namespace zelo::store
