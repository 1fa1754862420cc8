/*
 * Reads and sets the closing procedure of a booking year in ABSCHLUSSSTEUERUNG, and resolves for
 * each tax key the account that takes its tax under that procedure. Tax keys of kind "m" or "v"
 * come from STEUERSCHLUESSEL. Each is mapped through a STEUERKONTO row keyed by procedure, kind
 * and rate, falling back to the key's own Kontonr. Abschlussverfahren_festlegen writes the
 * procedure, opens the mapped accounts through Kontoanlage and repoints the keys, all inside one
 * transaction. Steuerkonto_pruefen and Abschlussform_pruefen read the same state before posting
 * screens act.
 */
#include "Abschlusssteuerung.h"

#include "Kontenplan.h"
#include "KontoAnlegen.h"
#include "frame/AppContext.h"
#include "frame/Programmstatus.h"

#include <QLocale>
#include <QSqlQuery>
#include <algorithm>

namespace zelo::accounting {

using store::TransactionGuard;

namespace {

// A tax key as the procedure's tax accounts are chosen for it.
struct Schluessel
{
    QString kennzeichen;
    QString bezeichnung;
    // The percentage shown to the user, formatted with the German locale in Steuerkonten_lesen.
    double prozent = 0;
    QString steuerart; // "m" or "v"
    // A rate index that is appended to the STEUERKONTO code; it is not the percentage.
    int prozentsatz = 0;
    // The account number used when no STEUERKONTO row matches.
    int kontonr = 0;
};

// Appends to schluessel rather than replacing it, so callers pass an empty vector. Keys of other
// kinds, such as "0", are never read.
Result schluesselLesen(const Database &db, std::vector<Schluessel> &schluessel)
{
    QSqlQuery q =
        db.prepare(QStringLiteral("SELECT Kennzeichen, Bezeichnung, Prozent, Steuerart, Prozentsatz, Kontonr "
                                  "FROM STEUERSCHLUESSEL WHERE Steuerart IN ('m', 'v') ORDER BY Kennzeichen"));
    ZELO_TRY(db.exec(q));
    while (q.next())
        schluessel.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toDouble(),
                              q.value(3).toString(), q.value(4).toInt(), q.value(5).toInt()});
    return Result::success();
}

// The account number of STEUERKONTO for procedure, tax kind and rate
// ("bm1"); nothing found when the row is missing.
Read<int> steuerkonto(const Database &db, const QString &verfahren, const Schluessel &s)
{
    const Read<QVariant> r = db.read(QStringLiteral("SELECT Konto FROM STEUERKONTO WHERE Kennzeichen = ?"),
                                     {verfahren + s.steuerart + QString::number(s.prozentsatz)});
    if (!r.ok())
        return Read<int>::failed(r.result);
    // A row whose Konto is 0 or below counts as not found, so the caller falls back to the key's
    // own number.
    return r.found && r.value.toInt() > 0 ? Read<int>::of(r.value.toInt()) : Read<int>::none();
}

// Returns the STEUERKONTO number, or s.kontonr when none is found. fehler is written only on a
// read error, so a caller must test it before trusting the number and must start it as success.
int kontonummer(const Database &db, const QString &verfahren, const Schluessel &s, Result &fehler)
{
    const Read<int> nr = steuerkonto(db, verfahren, s);
    if (!nr.ok())
        fehler = nr.result;
    return nr.valueOr(s.kontonr);
}

// A tax account of the former procedure goes only while nothing refers to it
// and it holds nothing.
Result ungenutztesKontoLoeschen(Database &db, int jahr, int kNr)
{
    // Finds the account only when all four amount columns are zero or null; an account holding any
    // amount reads as not found and is kept.
    const Read<QVariant> konto =
        db.read(QStringLiteral("SELECT IKNr FROM KONTO WHERE Jahr = ? AND KNr = ? AND COALESCE(Soll, 0) = 0 AND "
                               "COALESCE(Haben, 0) = 0 AND COALESCE(Stand, 0) = 0 AND COALESCE(EBWert, 0) = 0"),
                {jahr, kNr});
    ZELO_TRY(konto.result);
    if (!konto.found)
        return Result::success();
    const qint64 ikNr = konto.value.toLongLong();
    // Postings and pre-postings on the internal number each keep the account; the first read error
    // aborts.
    for (const Read<bool> &benutzt : {BuchungenVorhanden(db, ikNr), VorbuchungenVorhanden(db, ikNr)}) {
        ZELO_TRY(benutzt.result);
        if (benutzt.value)
            return Result::success();
    }
    // Invoice items that name it as income or expense account also keep it.
    const Read<qint64> posten = db.readCount(
        QStringLiteral("RECHNUNGSPOSTEN"), QStringLiteral("Einnahmenkontonr = ? OR Ausgabenkontonr = ?"), {ikNr, ikNr});
    ZELO_TRY(posten.result);
    if (posten.value > 0)
        return Result::success();
    return db.exec(QStringLiteral("DELETE FROM KONTO WHERE IKNr = ?"), {ikNr});
}

} // namespace

// A year without a row still succeeds, with vorhanden false and the defaults of Abschlussstand
// (procedure "b"). Only a stored "e" is taken over; any other value reads as "b".
Read<Abschlussstand> Abschlussstand_lesen(const Database &db, int jahr)
{
    QSqlQuery q =
        db.prepare(QStringLiteral("SELECT Abschlusstyp, Bestaetigt, Gebucht FROM ABSCHLUSSSTEUERUNG WHERE Jahr = ?"));
    q.addBindValue(jahr);
    const Result r = db.exec(q);
    if (!r)
        return Read<Abschlussstand>::failed(r);
    Abschlussstand s;
    s.jahr = jahr;
    if (q.next()) {
        s.vorhanden = true;
        if (q.value(0).toString() == QLatin1String("e"))
            s.verfahren = QStringLiteral("e");
        s.bestaetigt = q.value(1).toInt() != 0;
        s.gebucht = q.value(2).toInt() != 0;
    }
    return Read<Abschlussstand>::of(s);
}

QString Abschlussverfahren_name(const QString &verfahren)
{
    return verfahren == QLatin1String("e") ? QStringLiteral("Einnahmen-Ausgaben-Überschußrechnung (EAÜ)")
                                           : QStringLiteral("Bilanz");
}

// Example: rows for 2021 and 2022 and jahresabschluss 2023 give 2021, 2022, 2023, 2024; a
// jahresabschluss of 0 adds nothing.
Read<std::vector<int>> Abschlussjahre(const Database &db, int jahresabschluss)
{
    std::vector<int> jahre;
    QSqlQuery q = db.prepare(QStringLiteral("SELECT Jahr FROM ABSCHLUSSSTEUERUNG ORDER BY Jahr"));
    const Result r = db.exec(q);
    if (!r)
        return Read<std::vector<int>>::failed(r);
    while (q.next())
        jahre.push_back(q.value(0).toInt());
    if (jahresabschluss > 0)
        for (int jahr : {jahresabschluss, jahresabschluss + 1})
            if (std::find(jahre.begin(), jahre.end(), jahr) == jahre.end())
                jahre.push_back(jahr);
    // Sorting is needed because the added years were appended at the end.
    std::sort(jahre.begin(), jahre.end());
    return Read<std::vector<int>>::of(std::move(jahre));
}

// Lists each m/v key with its account under the given procedure, which need not be the one stored
// for the year. Any read error aborts the whole list.
Read<std::vector<Steuerkontozuordnung>> Steuerkonten_lesen(const Database &db, int jahr, const QString &verfahren)
{
    using Ergebnis = Read<std::vector<Steuerkontozuordnung>>;
    std::vector<Schluessel> schluessel;
    Result r = schluesselLesen(db, schluessel);
    if (!r)
        return Ergebnis::failed(r);
    std::vector<Steuerkontozuordnung> konten;
    const QLocale deutsch(QLocale::German);
    for (const Schluessel &s : schluessel) {
        Steuerkontozuordnung z;
        z.schluessel = s.kennzeichen;
        // The German locale writes e.g. 19 as "19" and 5.5 as "5,5".
        z.schluesselText = s.bezeichnung + QStringLiteral(" ") + deutsch.toString(s.prozent) + QStringLiteral(" %");
        // r, which is success after schluesselLesen, serves as the error slot of kontonummer.
        z.kNr = kontonummer(db, verfahren, s, r);
        if (!r)
            return Ergebnis::failed(r);
        const Read<Kontendefinition> d = Kontendefinition_zuAnfangskonto(db, z.kNr);
        if (!d.ok())
            return Ergebnis::failed(d.result);
        // A number without a framework definition leaves the name empty instead of failing.
        z.bezeichnung = d.valueOr({}).bezeichnung;
        const Read<bool> offen = KontoExistiert(db, z.kNr, jahr);
        if (!offen.ok())
            return Ergebnis::failed(offen.result);
        z.vorhanden = offen.value;
        konten.push_back(std::move(z));
    }
    return Ergebnis::of(std::move(konten));
}

// An unknown key gives nothing found, not an error.
Read<int> Steuerkontonummer(const Database &db, int jahr, const QString &schluessel)
{
    QSqlQuery q = db.prepare(QStringLiteral(
        "SELECT Kennzeichen, Bezeichnung, Prozent, Steuerart, Prozentsatz, Kontonr FROM STEUERSCHLUESSEL "
        "WHERE Kennzeichen = ?"));
    q.addBindValue(schluessel);
    Result r = db.exec(q);
    if (!r)
        return Read<int>::failed(r);
    if (!q.next())
        return Read<int>::none();
    const Schluessel s{q.value(0).toString(), q.value(1).toString(), q.value(2).toDouble(),
                       q.value(3).toString(), q.value(4).toInt(),    q.value(5).toInt()};
    // Releases the key query's result before the next statements run on the database.
    q.finish();
    // Key "0" carries no tax and posts to no tax account.
    if (s.steuerart != QLatin1String("m") && s.steuerart != QLatin1String("v"))
        return Read<int>::none();
    // The procedure is the year's stored one, or "b" when the year has no row.
    const Read<Abschlussstand> stand = Abschlussstand_lesen(db, jahr);
    if (!stand.ok())
        return Read<int>::failed(stand.result);
    const int nr = kontonummer(db, stand.value.verfahren, s, r);
    if (!r)
        return Read<int>::failed(r);
    return Read<int>::of(nr);
}

// Succeeds when the key carries no tax, maps to no positive number, or its account is open in
// jahr. Only otherwise does it build the refusal, adding the framework name in quotes when one
// exists.
Result Steuerkonto_pruefen(const Database &db, int jahr, const QString &schluessel)
{
    const Read<int> nr = Steuerkontonummer(db, jahr, schluessel);
    ZELO_TRY(nr.result);
    if (!nr.found || nr.value <= 0)
        return Result::success();
    const Read<bool> offen = KontoExistiert(db, nr.value, jahr);
    ZELO_TRY(offen.result);
    if (offen.value)
        return Result::success();
    const Read<Kontendefinition> d = Kontendefinition_zuAnfangskonto(db, nr.value);
    ZELO_TRY(d.result);
    const QString name = d.found ? QStringLiteral(" „%1“").arg(d.value.bezeichnung) : QString();
    return Result::failure(QStringLiteral("Das Steuerkonto %1%2 ist im Buchungsjahr %3 nicht eingerichtet.\n"
                                          "Bitte zuerst im Kontenplan unter „Abschlußverfahren“ das "
                                          "Abschlußverfahren für %3 festlegen; dabei werden die Steuerkonten "
                                          "eröffnet.")
                               .arg(nr.value)
                               .arg(name)
                               .arg(jahr),
                           QStringLiteral("Steuerschluessel"));
}

// Order of steps: the row is written first, then each key's account is opened and the key
// repointed at once. Any failing step returns before guard.commit().
Result Abschlussverfahren_festlegen(Database &db, int jahr, const QString &verfahren)
{
    if (verfahren != QLatin1String("b") && verfahren != QLatin1String("e"))
        return Result::failure(QStringLiteral("Bitte ein Abschlußverfahren auswählen!"), QStringLiteral("Verfahren"));
    TransactionGuard guard(db);
    const Read<Abschlussstand> stand = Abschlussstand_lesen(db, jahr);
    ZELO_TRY(stand.result);
    const Abschlussstand &alt = stand.value;
    // Only a different procedure is refused once tax was posted; the same one passes and is merely
    // confirmed again.
    if (alt.vorhanden && alt.gebucht && alt.verfahren != verfahren)
        return Result::failure(Meldung::NurAnzeige, QStringLiteral("Verfahren"));
    // An existing row keeps its Gebucht flag, while a new row starts as not posted.
    ZELO_TRY(alt.vorhanden
                 ? db.exec(QStringLiteral("UPDATE ABSCHLUSSSTEUERUNG SET Abschlusstyp = ?, Bestaetigt = 1 "
                                          "WHERE Jahr = ?"),
                           {verfahren, jahr})
                 : db.exec(QStringLiteral("INSERT INTO ABSCHLUSSSTEUERUNG (Jahr, Abschlusstyp, Bestaetigt, Gebucht) "
                                          "VALUES (?, ?, 1, 0)"),
                           {jahr, verfahren}));

    std::vector<Schluessel> schluessel;
    ZELO_TRY(schluesselLesen(db, schluessel));
    Kontoanlage anlage(db);
    // gewechselt is false for a year that had no row, so nothing is removed then.
    const bool gewechselt = alt.vorhanden && alt.verfahren != verfahren;
    Result r;
    for (const Schluessel &s : schluessel) {
        const int kNr = kontonummer(db, verfahren, s, r);
        ZELO_TRY(r);
        const Read<Kontendefinition> d = Kontendefinition_zuAnfangskonto(db, kNr);
        ZELO_TRY(d.result);
        // Every key needs a framework definition; the first missing one aborts the whole change.
        if (!d.found)
            return Result::failure(
                QStringLiteral("Für das Steuerkonto %1 gibt es keine Kontendefinition im Kontenrahmen.").arg(kNr));
        qint64 ikNr = 0;
        // oeffnen yields the internal number in ikNr, which the key row stores next to the plan
        // number for later postings.
        ZELO_TRY(
            anlage.oeffnen(jahr, kNr, d.value.kgr, d.value.bezeichnung, SaldoTextFuer(d.value.kontenstatus), ikNr));
        // The key row has no year column, so its Kontonr and KontonrIntern follow the procedure
        // set last, for whichever year.
        ZELO_TRY(db.exec(QStringLiteral("UPDATE STEUERSCHLUESSEL SET Kontonr = ?, KontonrIntern = ? "
                                        "WHERE Kennzeichen = ?"),
                         {kNr, ikNr, s.kennzeichen}));
        if (gewechselt) {
            const int frueher = kontonummer(db, alt.verfahren, s, r);
            ZELO_TRY(r);
            // When both procedures map a key to the same number the account stays; otherwise the
            // former one goes only if unused.
            if (frueher != kNr)
                ZELO_TRY(ungenutztesKontoLoeschen(db, jahr, frueher));
        }
    }
    return guard.commit();
}

// The chosen booking year counts only when it has a row. A failed read is treated like a missing
// row, and the oldest open year from the program status is used.
int Abschlussform_jahr(frame::AppContext &ctx)
{
    if (ctx.bookingYear != 0) {
        const Read<Abschlussstand> gewaehlt = Abschlussstand_lesen(ctx.db, ctx.bookingYear);
        if (gewaehlt.ok() && gewaehlt.value.vorhanden)
            return ctx.bookingYear;
    }
    return frame::Programmstatus_lesen(ctx.db).jahresabschluss;
}

namespace {

// A read error counts as not confirmed.
bool bestaetigt(const Database &db, int jahr)
{
    const Read<Abschlussstand> stand = Abschlussstand_lesen(db, jahr);
    return stand.ok() && stand.value.vorhanden && stand.value.bestaetigt;
}

} // namespace

bool Abschlussform_bestaetigt(frame::AppContext &ctx)
{
    return bestaetigt(ctx.db, Abschlussform_jahr(ctx));
}

// When the procedure is not confirmed, the user is told, festlegen runs if it is set, and the year
// is checked again. The result therefore reflects whatever festlegen saved.
bool Abschlussform_pruefen(frame::AppContext &ctx, const std::function<void(int jahr)> &festlegen, int jahr)
{
    if (jahr == 0)
        jahr = Abschlussform_jahr(ctx);
    if (bestaetigt(ctx.db, jahr))
        return true;
    ctx.dialogs.information(Meldung::BuchhaltungsformFestlegen);
    if (festlegen)
        festlegen(jahr);
    return bestaetigt(ctx.db, jahr);
}

} // namespace zelo::accounting
