/*
 * Manages the chart of accounts of a booking year: it reads framework definitions, tax keys and
 * closing items, and it holds the checks and writes behind opening, relabelling, syncing and
 * deleting accounts. Each write runs its database checks again inside the TransactionGuard of the
 * change, so the check and the update see the same rows. Every new account goes through
 * kontoEinfuegen, which settles the tax key and Automatisch and adds the opening fields from
 * eroeffnungswerte. Read failures travel as Read results; in the checks they become a refusal that
 * says what could not be read. Meldung holds the texts shown to the user.
 */
#include "Kontenplan.h"

#include "Konten.h"
#include "store/Rows.h"
#include "store/Schema.h"

#include <QLocale>
#include <QSqlQuery>

namespace zelo::accounting {

namespace {

// The column order here is the index order that definitionAus reads by, so a new column has to go
// into both. "Abschlußposten" is quoted because of the ß.
const QString DefinitionSpalten = QStringLiteral(
    "Kgr, Anfangskonto, Endkonto, Bezeichnung, Kontenart, Kontenstatus, Steuerart, \"Abschlußposten\", Pflegbar, "
    "Nutzungsschluessel, Steuerschluessel");

Kontendefinition definitionAus(const QSqlQuery &q)
{
    Kontendefinition d;
    d.kgr = q.value(0).toLongLong();
    d.anfangskonto = q.value(1).toInt();
    d.endkonto = q.value(2).toInt();
    d.bezeichnung = q.value(3).toString();
    d.kontenart = q.value(4).toString();
    d.kontenstatus = q.value(5).toString();
    d.steuerart = q.value(6).toString();
    d.abschlussposten = q.value(7).toInt();
    d.pflegbar = q.value(8).toBool();
    d.nutzungsschluessel = q.value(9).toString();
    d.steuerschluessel = q.value(10).toString();
    return d;
}

// When several rows match, only the one with the lowest Kgr is returned. No row gives none, not a
// failure.
Read<Kontendefinition> ersteDefinition(const Database &db, const QString &where, const QVariantList &binds)
{
    QSqlQuery q = db.prepare(QStringLiteral("SELECT ") + DefinitionSpalten +
                             QStringLiteral(" FROM KONTENRAHMEN WHERE ") + where + QStringLiteral(" ORDER BY Kgr"));
    for (const QVariant &b : binds)
        q.addBindValue(b);
    const Result r = db.exec(q);
    if (!r)
        return Read<Kontendefinition>::failed(r);
    if (!q.next())
        return Read<Kontendefinition>::none();
    return Read<Kontendefinition>::of(definitionAus(q));
}

// A row exists for the query; the query selects at most one column.
Read<bool> gibtEs(const Database &db, const QString &sql, const QVariantList &binds)
{
    // Only whether a row was found matters; the selected value itself is ignored.
    const Read<QVariant> r = db.read(sql, binds);
    if (!r.ok())
        return Read<bool>::failed(r.result);
    return Read<bool>::of(r.found);
}

// A check that could not read refuses with what failed.
Result nichtPruefbar(const Result &lesefehler)
{
    return Result::failure(Meldung::NichtPruefbar.arg(lesefehler.message));
}

QString bezeichnungFuerKonto(const QString &text)
{
    // Surrounding blanks are dropped before the text is cut to the size of the KONTO column.
    return store::fitToField(QStringLiteral("KONTO"), QStringLiteral("Bezeichnung"), text.trimmed());
}

// The fields every newly opened account starts with: not closed, no
// balance, no opening balance, the balance side of its group's status.
store::Values eroeffnungswerte(const Kontendefinition &d)
{
    // EBWertKz takes the first letter of SaldoText, so it is "S" or "H".
    const QString saldoText = SaldoTextFuer(d.kontenstatus);
    return {{QStringLiteral("Abgeschlossen"), 0}, {QStringLiteral("Soll"), 0},
            {QStringLiteral("Haben"), 0},         {QStringLiteral("Stand"), 0},
            {QStringLiteral("Saldo"), 0},         {QStringLiteral("SaldoText"), saldoText},
            {QStringLiteral("EBWert"), 0},        {QStringLiteral("EBWertKz"), saldoText.left(1)}};
}

Result kontoEinfuegen(Database &db, const Kontendefinition &d, int kNr, int jahr, const QString &bezeichnung,
                      const QString &steuerschluessel, bool automatisch)
{
    // A key the group does not offer, or the automatic split without a tax
    // rate, would make the voucher entry split tax where there is none.
    QString schluessel = steuerschluessel.isEmpty() ? QStringLiteral("0") : steuerschluessel;
    // A group that carries no tax overrides any key given. Example: key "1" in such a group is
    // stored as "0", and Automatisch is then 0 even if it was asked for.
    if (!d.traegtSteuer())
        schluessel = QStringLiteral("0");
    store::Values values{{QStringLiteral("KNr"), kNr},
                         {QStringLiteral("Jahr"), jahr},
                         {QStringLiteral("Kontengruppe"), d.kgr},
                         {QStringLiteral("Bezeichnung"), bezeichnungFuerKonto(bezeichnung)},
                         {QStringLiteral("Steuerschluessel"), schluessel},
                         {QStringLiteral("Automatisch"), automatisch && schluessel != QLatin1String("0") ? 1 : 0}};
    const store::Values start = eroeffnungswerte(d);
    // The opening fields are appended after the identifying ones, and insertRow writes them all as
    // one row.
    values.insert(values.end(), start.begin(), start.end());
    return store::insertRow(db, QStringLiteral("KONTO"), values);
}

// The number as typed must be given and lie inside the range.
Result nummerImBereich(const Kontendefinition &bereich, const QString &kNr, int *nr)
{
    // Text that is not a whole number fails in the same way as a number outside the range, on
    // field KNr. *nr is written even when the range check then fails.
    const QString text = kNr.trimmed();
    if (text.isEmpty())
        return Result::failure(Meldung::KontonummerFehlt, QStringLiteral("KNr"));
    bool isNumber = false;
    *nr = text.toInt(&isNumber);
    if (!isNumber || !bereich.enthaelt(*nr))
        return Result::failure(Meldung::NichtImBereich, QStringLiteral("KNr"));
    return Result::success();
}

// The key itself when the tax kind offers it, else "0" (no tax).
Read<QString> erlaubterSchluessel(const Database &db, const QString &steuerart, const QString &kennzeichen)
{
    // The keys offered are those of the tax kind plus those of Steuerart "0". A key outside that
    // offer falls back to "0" without an error.
    const Read<std::vector<Steuerschluessel>> angebot = Steuerschluessel_fuer(db, steuerart);
    if (!angebot.ok())
        return Read<QString>::failed(angebot.result);
    for (const Steuerschluessel &s : angebot.value)
        if (s.kennzeichen == kennzeichen)
            return Read<QString>::of(kennzeichen);
    return Read<QString>::of(QStringLiteral("0"));
}

// Accounts the annual invoices post to: their group is marked "j", or a
// posting item of the invoices names them (the insurance and levy accounts
// are opened in such groups too).
Read<bool> istJahresrechnungskonto(const Database &db, qint64 ikNr, const Read<Kontendefinition> &d)
{
    // A missing definition does not end the check; the posting items are still searched for the
    // account.
    if (d.found && d.value.nutzungsschluessel == QLatin1String("j"))
        return Read<bool>::of(true);
    return gibtEs(db,
                  QStringLiteral("SELECT 1 FROM RECHNUNGSPOSTEN WHERE Einnahmenkontonr = ? OR Ausgabenkontonr = ? "
                                 "LIMIT 1"),
                  {ikNr, ikNr});
}

} // namespace

bool Kontendefinition::sollseitig() const
{
    return istSollKonto(kontenstatus);
}

QString SaldoTextFuer(const QString &kontenstatus)
{
    // Depends on the status alone, unlike saldoTextFuer, which also turns with the sign of Stand.
    // Opened accounts use this one because they start at zero.
    return istSollKonto(kontenstatus) ? QStringLiteral("Soll") : QStringLiteral("Haben");
}

Read<Kontendefinition> Kontendefinition_lesen(const Database &db, qint64 kgr)
{
    return ersteDefinition(db, QStringLiteral("Kgr = ?"), {kgr});
}

Read<Kontendefinition> Kontendefinition_zuAnfangskonto(const Database &db, int anfangskonto)
{
    return ersteDefinition(db, QStringLiteral("Anfangskonto = ?"), {anfangskonto});
}

Read<std::vector<Kontendefinition>> Kontendefinitionen(const Database &db, bool bilanz, int abschlussposten,
                                                       Definitionsauswahl auswahl)
{
    // Fest selects definitions that are not maintainable and are marked "f" or "t". Otherwise it
    // selects maintainable ranges marked "f" only. bilanz chooses Kontenart "b", else "g".
    const QString filter =
        auswahl == Definitionsauswahl::Fest
            ? QStringLiteral("Pflegbar = 0 AND (Nutzungsschluessel = 'f' OR Nutzungsschluessel = 't')")
            : QStringLiteral("Pflegbar = 1 AND Nutzungsschluessel = 'f'");
    QSqlQuery q = db.prepare(QStringLiteral("SELECT ") + DefinitionSpalten +
                             QStringLiteral(" FROM KONTENRAHMEN WHERE \"Abschlußposten\" = ? AND Kontenart = ? AND ") +
                             filter + QStringLiteral(" ORDER BY Anfangskonto"));
    q.addBindValue(abschlussposten);
    q.addBindValue(bilanz ? QStringLiteral("b") : QStringLiteral("g"));
    const Result r = db.exec(q);
    if (!r)
        return Read<std::vector<Kontendefinition>>::failed(r);
    std::vector<Kontendefinition> rows;
    while (q.next())
        rows.push_back(definitionAus(q));
    return Read<std::vector<Kontendefinition>>::of(std::move(rows));
}

Read<std::vector<Abschlussposten>> Abschlussposten_lesen(const Database &db, bool bilanz)
{
    // The bilanz side reads VERMOEGENSPOSTEN and the other ERGEBNISPOSTEN, each in ascending
    // number order.
    QSqlQuery q = db.prepare(bilanz ? QStringLiteral("SELECT VPNr, Bezeichnung FROM VERMOEGENSPOSTEN ORDER BY VPNr")
                                    : QStringLiteral("SELECT EPNr, Bezeichnung FROM ERGEBNISPOSTEN ORDER BY EPNr"));
    const Result r = db.exec(q);
    if (!r)
        return Read<std::vector<Abschlussposten>>::failed(r);
    std::vector<Abschlussposten> rows;
    while (q.next())
        rows.push_back({q.value(0).toInt(), q.value(1).toString()});
    return Read<std::vector<Abschlussposten>>::of(std::move(rows));
}

// Returns the index of the last item whose number is not above nr; in the ascending list built by
// Abschlussposten_lesen, that is the closest item at or below nr. Example with numbers 10, 20, 30:
// nr 25 gives 1, nr 40 gives 2, and nr 5 gives 0 because the first item is the fallback. It
// returns -1 only for an empty list.
int Abschlussposten_suchen(const std::vector<Abschlussposten> &posten, int nr)
{
    if (posten.empty())
        return -1;
    int found = 0;
    for (int i = 0; i < int(posten.size()); ++i)
        if (posten[i].nr <= nr)
            found = i;
    return found;
}

Read<std::vector<Steuerschluessel>> Steuerschluessel_fuer(const Database &db, const QString &steuerart)
{
    // Keys of Steuerart '0' are offered to every tax kind.
    QSqlQuery q = db.prepare(QStringLiteral("SELECT Kennzeichen, Bezeichnung, Prozent FROM STEUERSCHLUESSEL "
                                            "WHERE Steuerart = ? OR Steuerart = '0' ORDER BY Kennzeichen"));
    q.addBindValue(steuerart);
    const Result r = db.exec(q);
    if (!r)
        return Read<std::vector<Steuerschluessel>>::failed(r);
    std::vector<Steuerschluessel> rows;
    while (q.next())
        rows.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toDouble()});
    return Read<std::vector<Steuerschluessel>>::of(std::move(rows));
}

QString Steuerschluessel_text(const Steuerschluessel &s)
{
    if (s.kennzeichen == QLatin1String("0") || s.kennzeichen.isEmpty())
        return s.bezeichnung;
    // The rate is written in German notation with at most four significant digits: 7.5 becomes
    // "7,5 %" and 19 becomes "19 %".
    return s.bezeichnung + QLatin1Char(' ') + QLocale(QLocale::German).toString(s.prozent, 'g', 4) +
           QStringLiteral(" %");
}

Read<Konto> Konto_lesen(const Database &db, qint64 ikNr)
{
    QSqlQuery q = db.prepare(QStringLiteral("SELECT IKNr, KNr, Jahr, Kontengruppe, Bezeichnung, Steuerschluessel, "
                                            "Automatisch FROM KONTO WHERE IKNr = ?"));
    q.addBindValue(ikNr);
    const Result r = db.exec(q);
    if (!r)
        return Read<Konto>::failed(r);
    // An unknown IKNr is reported as none, not as a failure.
    if (!q.next())
        return Read<Konto>::none();
    Konto k;
    k.ikNr = q.value(0).toLongLong();
    k.kNr = q.value(1).toInt();
    k.jahr = q.value(2).toInt();
    k.kontengruppe = q.value(3).toLongLong();
    k.bezeichnung = q.value(4).toString();
    k.steuerschluessel = q.value(5).toString();
    k.automatisch = q.value(6).toBool();
    return Read<Konto>::of(k);
}

Read<bool> KontoExistiert(const Database &db, int kNr, int jahr)
{
    return gibtEs(db, QStringLiteral("SELECT 1 FROM KONTO WHERE Jahr = ? AND KNr = ? LIMIT 1"), {jahr, kNr});
}

Read<bool> BuchungenVorhanden(const Database &db, qint64 ikNr)
{
    // Counts tax-account references too; BuchungenAufKonto below does not.
    return gibtEs(db,
                  QStringLiteral("SELECT 1 FROM BUCHUNG WHERE Konto = ? OR Gegenkonto = ? OR Steuerkonto = ? LIMIT 1"),
                  {ikNr, ikNr, ikNr});
}

Read<bool> BuchungenAufKonto(const Database &db, qint64 ikNr)
{
    return gibtEs(db, QStringLiteral("SELECT 1 FROM BUCHUNG WHERE Konto = ? OR Gegenkonto = ? LIMIT 1"), {ikNr, ikNr});
}

Read<bool> VorbuchungenVorhanden(const Database &db, qint64 ikNr)
{
    return gibtEs(db, QStringLiteral("SELECT 1 FROM VORBUCHUNG WHERE Konto = ? OR Gegenkonto = ? LIMIT 1"),
                  {ikNr, ikNr});
}

// Runs the checks in this order, and the first refusal wins: the account exists, it has no
// postings as Konto or Gegenkonto, its definition exists, and it is not an account of the annual
// invoices. An account that passes is changed through its definition when the group is
// maintainable, and by its label only otherwise.
Aenderungspruefung Konto_aendern_pruefen(const Database &db, qint64 ikNr)
{
    const Read<Konto> konto = Konto_lesen(db, ikNr);
    if (!konto.ok())
        return {nichtPruefbar(konto.result)};
    if (!konto.found)
        return {Result::failure(Meldung::KontoFehlt)};
    // The tax split of a posting only records the tax on the tax account;
    // a new label does not change what those postings mean.
    const Read<bool> buchungen = BuchungenAufKonto(db, ikNr);
    if (!buchungen.ok())
        return {nichtPruefbar(buchungen.result)};
    if (buchungen.value)
        return {Result::failure(Meldung::AendernBuchungen)};
    const Read<Kontendefinition> d = Kontendefinition_lesen(db, konto.value.kontengruppe);
    if (!d.ok())
        return {nichtPruefbar(d.result)};
    if (!d.found)
        return {Result::failure(Meldung::KeineDefinition)};
    const Read<bool> jahresrechnung = istJahresrechnungskonto(db, ikNr, d);
    if (!jahresrechnung.ok())
        return {nichtPruefbar(jahresrechnung.result)};
    if (jahresrechnung.value)
        return {Result::failure(Meldung::AendernBuchungen)};
    return {Result::success(), d.value.pflegbar ? Aenderungsweg::Kontendefinition : Aenderungsweg::Beschriftung};
}

Result Konto_loeschen_pruefen(const Database &db, qint64 ikNr)
{
    const Read<Konto> konto = Konto_lesen(db, ikNr);
    if (!konto.ok())
        return nichtPruefbar(konto.result);
    if (!konto.found)
        return Result::failure(Meldung::KontoFehlt);
    // Postings on either side or as tax account, and pre-postings, all block deletion.
    for (const Read<bool> &gebucht : {BuchungenVorhanden(db, ikNr), VorbuchungenVorhanden(db, ikNr)}) {
        if (!gebucht.ok())
            return nichtPruefbar(gebucht.result);
        if (gebucht.value)
            return Result::failure(Meldung::LoeschenBuchungen);
    }
    const Read<Kontendefinition> d = Kontendefinition_lesen(db, konto.value.kontengruppe);
    if (!d.ok())
        return nichtPruefbar(d.result);
    // A missing definition does not block deletion; the invoice check then rests on the posting
    // items alone, and the tax-account check is skipped.
    const Read<bool> jahresrechnung = istJahresrechnungskonto(db, ikNr, d);
    if (!jahresrechnung.ok())
        return nichtPruefbar(jahresrechnung.result);
    if (jahresrechnung.value)
        return Result::failure(Meldung::LoeschenJahresrechnung);
    // Accounts in groups marked "s" are refused.
    if (d.found && d.value.nutzungsschluessel == QLatin1String("s"))
        return Result::failure(Meldung::LoeschenSteuerkonto);
    return Result::success();
}

Result Konto_loeschen(Database &db, qint64 ikNr)
{
    // The check runs inside the guard of the delete, so a refusal returns before the DELETE and
    // nothing is committed.
    store::TransactionGuard guard(db);
    ZELO_TRY(Konto_loeschen_pruefen(db, ikNr));
    ZELO_TRY(db.exec(QStringLiteral("DELETE FROM KONTO WHERE IKNr = ?"), {ikNr}));
    return guard.commit();
}

Result Kontendefinition_pruefen(const Database &db, qint64 kgr, int jahr)
{
    // Only the fixed definitions the dialog offers: the accounts of the annual
    // invoices and the tax accounts are opened by the program itself.
    const Read<Kontendefinition> d = Kontendefinition_lesen(db, kgr);
    ZELO_TRY(d.result);
    // Only definitions that are not maintainable and are marked "f" or "t" qualify. A missing
    // definition is refused with the same message.
    if (!d.found || d.value.pflegbar ||
        (d.value.nutzungsschluessel != QLatin1String("f") && d.value.nutzungsschluessel != QLatin1String("t")))
        return Result::failure(Meldung::KeineDefinition);
    // A fixed definition opens exactly its Anfangskonto, so that number must still be free in the
    // year.
    const Read<bool> vorhanden = KontoExistiert(db, d.value.anfangskonto, jahr);
    ZELO_TRY(vorhanden.result);
    if (vorhanden.value)
        return Result::failure(Meldung::KontoExistiert, QStringLiteral("KNr"));
    return Result::success();
}

Result Kontendefinition_uebernehmen(Database &db, qint64 kgr, int jahr, const QString &steuerschluessel,
                                    bool automatisch)
{
    store::TransactionGuard guard(db);
    ZELO_TRY(Kontendefinition_pruefen(db, kgr, jahr));
    // Read again because the check returns only a Result; the check has already established that
    // the definition exists.
    const Read<Kontendefinition> d = Kontendefinition_lesen(db, kgr);
    ZELO_TRY(d.result);
    const Read<QString> schluessel = erlaubterSchluessel(db, d.value.steuerart, steuerschluessel);
    ZELO_TRY(schluessel.result);
    ZELO_TRY(
        kontoEinfuegen(db, d.value, d.value.anfangskonto, jahr, d.value.bezeichnung, schluessel.value, automatisch));
    return guard.commit();
}

Read<int> KontoNeu_Vorschlag(const Database &db, const Kontendefinition &bereich, int jahr)
{
    QSqlQuery q = db.prepare(
        QStringLiteral("SELECT DISTINCT KNr FROM KONTO WHERE Jahr = ? AND KNr BETWEEN ? AND ? ORDER BY KNr"));
    q.addBindValue(jahr);
    q.addBindValue(bereich.anfangskonto);
    q.addBindValue(bereich.endkonto);
    if (const Result r = db.exec(q); !r)
        return Read<int>::failed(r);
    // Walks the used numbers upward from the start of the range and stops at the first gap.
    // Example: with 4000, 4001 and 4003 used in a range starting at 4000, the proposal is 4002.
    // DISTINCT keeps a repeated number from ending the walk early. A full range yields the start
    // number, which KontoNeu_Nummer_pruefen then refuses as taken.
    int frei = bereich.anfangskonto;
    while (q.next() && q.value(0).toInt() == frei)
        ++frei;
    return Read<int>::of(frei > bereich.endkonto ? bereich.anfangskonto : frei);
}

Result KontoNeu_Nummer_pruefen(const Database &db, const Kontendefinition &bereich, const QString &kNr, int jahr)
{
    int nr = 0;
    ZELO_TRY(nummerImBereich(bereich, kNr, &nr));
    const Read<bool> vorhanden = KontoExistiert(db, nr, jahr);
    ZELO_TRY(vorhanden.result);
    if (vorhanden.value)
        return Result::failure(Meldung::KontoExistiert, QStringLiteral("KNr"));
    return Result::success();
}

Result Konto_anlegen(Database &db, qint64 kgr, int jahr, const NeuesKonto &konto)
{
    // Only freely usable ranges: the insurance and levy ranges belong to the
    // accounts the billing screens open.
    const Read<Kontendefinition> d = Kontendefinition_lesen(db, kgr);
    ZELO_TRY(d.result);
    if (!d.found || !d.value.pflegbar || d.value.nutzungsschluessel != QLatin1String("f"))
        return Result::failure(Meldung::KeineDefinition);
    int kNr = 0;
    ZELO_TRY(nummerImBereich(d.value, konto.kNr, &kNr));
    // Checks that need no database run before the guard; the existence check runs inside it, next
    // to the insert.
    if (konto.bezeichnung.trimmed().isEmpty())
        return Result::failure(Meldung::BezeichnungFehlt, QStringLiteral("Bezeichnung"));

    store::TransactionGuard guard(db);
    const Read<bool> vorhanden = KontoExistiert(db, kNr, jahr);
    ZELO_TRY(vorhanden.result);
    if (vorhanden.value)
        return Result::failure(Meldung::KontoExistiert, QStringLiteral("KNr"));
    const Read<QString> schluessel = erlaubterSchluessel(db, d.value.steuerart, konto.steuerschluessel);
    ZELO_TRY(schluessel.result);
    ZELO_TRY(kontoEinfuegen(db, d.value, kNr, jahr, konto.bezeichnung, schluessel.value, konto.automatisch));
    return guard.commit();
}

Result Kontendefinition_aendern(Database &db, qint64 ikNr, const QString &bezeichnung, const QString &steuerschluessel,
                                bool automatisch)
{
    // A blank label is refused before anything is read.
    if (bezeichnung.trimmed().isEmpty())
        return Result::failure(Meldung::BezeichnungFehlt, QStringLiteral("Bezeichnung"));
    store::TransactionGuard guard(db);
    const Aenderungspruefung p = Konto_aendern_pruefen(db, ikNr);
    ZELO_TRY(p.result);
    // For groups that are not maintainable only the label changes, and the caller's key and
    // Automatisch are ignored.
    if (p.weg != Aenderungsweg::Kontendefinition)
        return Kontenbeschriftung_aendern(db, ikNr, bezeichnung);
    const Read<Konto> konto = Konto_lesen(db, ikNr);
    ZELO_TRY(konto.result);
    const Read<Kontendefinition> d = Kontendefinition_lesen(db, konto.value.kontengruppe);
    ZELO_TRY(d.result);
    QString schluessel = konto.value.steuerschluessel;
    bool automatik = konto.value.automatisch;
    // In a group without tax, the key and Automatisch stay as stored. Otherwise an offered key
    // replaces them, and Automatisch needs a key other than "0".
    if (d.value.traegtSteuer()) {
        const Read<QString> erlaubt = erlaubterSchluessel(db, d.value.steuerart, steuerschluessel);
        ZELO_TRY(erlaubt.result);
        schluessel = erlaubt.value;
        automatik = automatisch && schluessel != QLatin1String("0");
    }
    ZELO_TRY(db.exec(QStringLiteral("UPDATE KONTO SET Bezeichnung = ?, Steuerschluessel = ?, Automatisch = ? "
                                    "WHERE IKNr = ?"),
                     {bezeichnungFuerKonto(bezeichnung), schluessel, automatik ? 1 : 0, ikNr}));
    return guard.commit();
}

Result Kontenbeschriftung_aendern(Database &db, qint64 ikNr, const QString &bezeichnung)
{
    // An empty label gets its own message, with no field attached.
    if (bezeichnung.trimmed().isEmpty())
        return Result::failure(Meldung::BeschriftungFehlt);
    store::TransactionGuard guard(db);
    // Reruns the change check inside this guard, which also covers calls that arrive from
    // Kontendefinition_aendern.
    ZELO_TRY(Konto_aendern_pruefen(db, ikNr).result);
    ZELO_TRY(db.exec(QStringLiteral("UPDATE KONTO SET Bezeichnung = ? WHERE IKNr = ?"),
                     {bezeichnungFuerKonto(bezeichnung), ikNr}));
    return guard.commit();
}

Read<Abgleich> Kontenrahmen_abgleich_pruefen(const Database &db, qint64 ikNr)
{
    const Read<Konto> konto = Konto_lesen(db, ikNr);
    if (!konto.ok())
        return Read<Abgleich>::failed(konto.result);
    // A missing account or definition yields a default Abgleich, not a failure.
    if (!konto.found)
        return Read<Abgleich>::of({});
    const Read<Kontendefinition> d = Kontendefinition_lesen(db, konto.value.kontengruppe);
    if (!d.ok())
        return Read<Abgleich>::failed(d.result);
    if (!d.found)
        return Read<Abgleich>::of({});
    if (d.value.nutzungsschluessel == QLatin1String("j"))
        return Read<Abgleich>::of({Abgleichsstand::Jahresrechnungskonto, d.value.bezeichnung});
    // The stored name is compared exactly as stored, without the trimming and cutting that the
    // writes apply.
    if (konto.value.bezeichnung == d.value.bezeichnung)
        return Read<Abgleich>::of({Abgleichsstand::Gleich, d.value.bezeichnung});
    return Read<Abgleich>::of({Abgleichsstand::Abweichend, d.value.bezeichnung});
}

Result Kontenrahmen_uebernehmen(Database &db, qint64 ikNr)
{
    store::TransactionGuard guard(db);
    const Read<Abgleich> a = Kontenrahmen_abgleich_pruefen(db, ikNr);
    ZELO_TRY(a.result);
    switch (a.value.stand) {
    case Abgleichsstand::OhneDefinition:
        return Result::failure(Meldung::KeineDefinition);
    case Abgleichsstand::Jahresrechnungskonto:
        return Result::failure(Meldung::AbgleichJahresrechnung);
    case Abgleichsstand::Gleich:
        return Result::success();
    case Abgleichsstand::Abweichend:
        break;
    }
    // Only a differing name reaches this update; Gleich returns success without writing.
    ZELO_TRY(db.exec(QStringLiteral("UPDATE KONTO SET Bezeichnung = ? WHERE IKNr = ?"),
                     {bezeichnungFuerKonto(a.value.rahmenbezeichnung), ikNr}));
    return guard.commit();
}

namespace Meldung {

QString LoeschenFrage(int kNr)
{
    return QStringLiteral("Soll das Konto ") + QString::number(kNr) + QStringLiteral(" wirklich gelöscht werden?");
}

QString AbgleichFrage(const QString &rahmenbezeichnung)
{
    // Lines in this question are separated by "\n\r".
    return QStringLiteral("Neue Bezeichnung: \n\r") + rahmenbezeichnung + QStringLiteral("\n\r") +
           QStringLiteral("\n\r") + QStringLiteral("Neue Beschriftung übernehmen? ");
}

} // namespace Meldung

} // namespace zelo::accounting
