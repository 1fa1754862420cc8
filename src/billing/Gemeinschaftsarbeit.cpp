/*
 * Reads and stores each person's yearly community-work record (an ARBEIT row with a share and the
 * amount done) and the five individual amounts and texts held on a member's MITGLIED row. Text
 * input goes through betragAusText, which parses with frame::Betrag_lesen and then applies sign
 * and size limits. Values that are already parsed are checked again by pruefen before they are
 * written. Anteile_zuweisen gives one share to every member of a group chosen by gruppenFilter: it
 * updates existing rows and inserts missing ones in a single transaction. Arbeit_aufraeumen later
 * removes rows whose two values are both zero, and each write returns the result of its guard's
 * commit.
 */
#include "Gemeinschaftsarbeit.h"

#include "frame/Zahlen.h"

#include "store/Schema.h"

#include <QSqlQuery>

namespace zelo::billing {

using store::TransactionGuard;

const QString KeineMitgliederAusgewaehlt = QStringLiteral("Keine Mitglieder ausgewählt!");
// Shown when a group assignment fails after it has started; the failing statement's own message
// follows on a new line.
const QString ZuordnungUnvollstaendig = QStringLiteral("Zuordnung unvollständig durchgeführt!");

namespace {

// Ten digits before the comma, as the amount fields take them.
constexpr qint64 Hoechstbetrag = Q_INT64_C(99999999999999);

// *betrag is reset first, so a refusal or an empty field leaves it at the default Currency. Empty
// text, which gives no parsed value, counts as success.
Result betragAusText(const QString &text, const QString &feld, bool negativErlaubt, Currency *betrag)
{
    std::optional<Currency> c;
    *betrag = Currency();
    ZELO_TRY(frame::Betrag_lesen(text, feld, QStringLiteral("\"%1\" ist kein gültiger Betrag."), &c));
    if (!c)
        return Result::success();
    if (!negativErlaubt && c->isNegative())
        return Result::failure(QStringLiteral("Bitte geben Sie keinen negativen Betrag ein."), feld);
    // The limit is applied to the absolute value, so a permitted negative amount has the same
    // bound as a positive one.
    if (c->abs().stored() > Hoechstbetrag)
        return Result::failure(QStringLiteral("Der Betrag ist zu groß."), feld);
    *betrag = *c;
    return Result::success();
}

// The persons of a group; p is the alias of PERSON in the statement.
QString gruppenFilter(Arbeitsgruppe g, QVariantList &binds, const QString &p = {})
{
    // Every group keeps only undeleted members. Alle returns with no bind value; the other groups
    // append exactly one value (the Beitragsschluessel class), so callers must append binds after
    // their own earlier placeholders.
    QString where = QStringLiteral("%1Geloescht = 0 AND %1Mitglied = 1").arg(p);
    QString klasse;
    switch (g) {
    case Arbeitsgruppe::Alle:
        return where;
    case Arbeitsgruppe::Aktiv:
        klasse = QStringLiteral("a");
        break;
    case Arbeitsgruppe::Foerdernd:
        klasse = QStringLiteral("f");
        break;
    case Arbeitsgruppe::Partner:
        klasse = QStringLiteral("e");
        break;
    case Arbeitsgruppe::Beitragsfrei:
        klasse = QStringLiteral("-");
        break;
    }
    binds << klasse;
    return where + QStringLiteral(" AND %1Beitragsschluessel = ?").arg(p);
}

// Negatives are refused first, so stored() can be compared with the limit directly, without abs().
Result pruefen(Currency c, const QString &feld)
{
    if (c.isNegative())
        return Result::failure(QStringLiteral("Bitte geben Sie keinen negativen Betrag ein."), feld);
    if (c.stored() > Hoechstbetrag)
        return Result::failure(QStringLiteral("Der Betrag ist zu groß."), feld);
    return Result::success();
}

} // namespace

Read<QString> Gemeinschaftsarbeit_text(Database &db)
{
    const Read<QVariant> t = db.read(QStringLiteral("SELECT TextGemArbeit FROM VEREIN"));
    if (!t.ok())
        return Read<QString>::failed(t.result);
    // A blank or whitespace-only club text falls back to "Gemeinschaftsarbeit".
    const QString text = t.value.toString().trimmed();
    return Read<QString>::of(text.isEmpty() ? QStringLiteral("Gemeinschaftsarbeit") : text);
}

Read<Arbeit> Arbeit_lesen(Database &db, int jahr, qint64 pnr)
{
    QSqlQuery q = db.prepare(QStringLiteral("SELECT Anteil, Geleistet FROM ARBEIT WHERE PNr = ? AND Jahr = ?"));
    q.addBindValue(pnr);
    q.addBindValue(jahr);
    if (!q.exec())
        return Read<Arbeit>::failed(Result::failure(Database::errorText(q)));
    // With no row the result is a default Arbeit; a found row sets the first member to true.
    if (!q.next())
        return Read<Arbeit>::of({});
    return Read<Arbeit>::of({true, Currency::fromVariant(q.value(0)), Currency::fromVariant(q.value(1))});
}

Result Arbeitsbetrag_aus_Text(const QString &text, const QString &feld, Currency *betrag)
{
    return betragAusText(text, feld, false, betrag);
}

Result Arbeit_speichern(Database &db, int jahr, qint64 pnr, Currency anteil, Currency geleistet)
{
    ZELO_TRY(pruefen(anteil, QStringLiteral("Anteil")));
    ZELO_TRY(pruefen(geleistet, QStringLiteral("Geleistet")));
    // The count decides between UPDATE and INSERT, so each person and year keeps one ARBEIT row.
    const Read<qint64> vorhanden =
        db.readCount(QStringLiteral("ARBEIT"), QStringLiteral("PNr = ? AND Jahr = ?"), {pnr, jahr});
    if (!vorhanden.ok())
        return vorhanden.result;
    TransactionGuard guard(db);
    if (vorhanden.value > 0)
        ZELO_TRY(db.exec(QStringLiteral("UPDATE ARBEIT SET Anteil = ?, Geleistet = ? WHERE PNr = ? AND Jahr = ?"),
                         {anteil.toVariant(), geleistet.toVariant(), pnr, jahr}));
    else
        ZELO_TRY(db.exec(QStringLiteral("INSERT INTO ARBEIT (Jahr, PNr, Anteil, Geleistet) VALUES (?, ?, ?, ?)"),
                         {jahr, pnr, anteil.toVariant(), geleistet.toVariant()}));
    return guard.commit();
}

Result Anteile_zuweisen(Database &db, int jahr, Currency betrag, Arbeitsgruppe gruppe, int *anzahl)
{
    *anzahl = 0;
    // "ResCurr" is passed as the field that the refusal points to.
    ZELO_TRY(pruefen(betrag, QStringLiteral("ResCurr")));
    QVariantList binds;
    const QString where = gruppenFilter(gruppe, binds);
    QVariantList pBinds;
    // Two filters are needed because the INSERT names PERSON with the alias p. Each filter fills
    // its own bind list.
    const QString pWhere = gruppenFilter(gruppe, pBinds, QStringLiteral("p."));
    const Read<qint64> n = db.readCount(QStringLiteral("PERSON"), where, binds);
    if (!n.ok())
        return n.result;
    // With no matching members nothing is written, and the user is told so.
    if (n.value == 0)
        return Result::failure(KeineMitgliederAusgewaehlt);
    // Setting one value on many rows: two statements instead of a loop.
    TransactionGuard guard(db);
    // Any failure rolls back both statements and puts the ZuordnungUnvollstaendig heading before
    // the database message.
    const auto fehler = [&guard](const Result &r) {
        guard.rollback();
        return Result::failure(ZuordnungUnvollstaendig + QLatin1Char('\n') + r.message);
    };
    // The bind order follows the placeholders. For Aktiv the list is {betrag, jahr, "a"}.
    Result r = db.exec(QStringLiteral("UPDATE ARBEIT SET Anteil = ? WHERE Jahr = ? AND PNr IN "
                                      "(SELECT PNr FROM PERSON WHERE %1)")
                           .arg(where),
                       QVariantList{betrag.toVariant(), jahr} + binds);
    if (!r)
        return fehler(r);
    // Only persons without a row for the year get one, with Geleistet 0; rows updated above keep
    // their Geleistet. The binds are {jahr, betrag, group binds, jahr}, and the last jahr serves
    // the NOT EXISTS subquery.
    r = db.exec(QStringLiteral("INSERT INTO ARBEIT (Jahr, PNr, Anteil, Geleistet) "
                               "SELECT ?, p.PNr, ?, 0 FROM PERSON p WHERE %1 AND NOT EXISTS "
                               "(SELECT 1 FROM ARBEIT a WHERE a.PNr = p.PNr AND a.Jahr = ?)")
                    .arg(pWhere),
                QVariantList{jahr, betrag.toVariant()} + pBinds + QVariantList{jahr});
    if (!r)
        return fehler(r);
    r = guard.commit();
    if (!r)
        return fehler(r);
    *anzahl = int(n.value);
    return Result::success();
}

Result Arbeit_aufraeumen(Database &db)
{
    TransactionGuard guard(db);
    // COALESCE treats NULL as zero, so rows with missing values are deleted as well.
    ZELO_TRY(
        db.exec(QStringLiteral("DELETE FROM ARBEIT WHERE COALESCE(Anteil, 0) = 0 AND COALESCE(Geleistet, 0) = 0")));
    return guard.commit();
}

Read<Individualbetraege> Individualbetraege_lesen(Database &db, qint64 mnr)
{
    QSqlQuery q =
        db.prepare(QStringLiteral("SELECT BetragInd1, BetragInd2, BetragInd3, BetragInd4, BetragInd5, "
                                  "TextInd1, TextInd2, TextInd3, TextInd4, TextInd5 FROM MITGLIED WHERE MNr = ?"));
    q.addBindValue(mnr);
    if (!q.exec())
        return Read<Individualbetraege>::failed(Result::failure(Database::errorText(q)));
    // A person without member data gives an empty read, not a failure.
    if (!q.next())
        return Read<Individualbetraege>::none();
    Individualbetraege w;
    // Columns 0–4 are the amounts and columns 5–9 the matching texts.
    for (int i = 0; i < 5; ++i) {
        w.betrag[i] = Currency::fromVariant(q.value(i));
        w.text[i] = q.value(5 + i).toString();
    }
    return Read<Individualbetraege>::of(w);
}

Result Individualbetrag_aus_Text(const QString &text, const QString &feld, Currency *betrag)
{
    return betragAusText(text, feld, true, betrag);
}

Result Individualbetraege_speichern(Database &db, qint64 mnr, const Individualbetraege &werte)
{
    // Only the size is checked here, because negative individual amounts are allowed.
    for (int i = 0; i < 5; ++i) {
        const QString feld = QStringLiteral("BetragInd%1").arg(i + 1);
        if (werte.betrag[i].abs().stored() > Hoechstbetrag)
            return Result::failure(QStringLiteral("Der Betrag ist zu groß."), feld);
    }
    const Read<qint64> vorhanden = db.readCount(QStringLiteral("MITGLIED"), QStringLiteral("MNr = ?"), {mnr});
    if (!vorhanden.ok())
        return vorhanden.result;
    // An UPDATE that matches no row is not an SQL error, so the missing member is reported
    // explicitly.
    if (vorhanden.value == 0)
        return Result::failure(QStringLiteral("Zu dieser Person gibt es keine Mitgliedsdaten."));
    QVariantList binds;
    for (int i = 0; i < 5; ++i)
        binds << werte.betrag[i].toVariant();
    for (int i = 0; i < 5; ++i)
        binds << store::fitToField(QStringLiteral("MITGLIED"), QStringLiteral("TextInd%1").arg(i + 1),
                                   werte.text[i].trimmed());
    binds << mnr;
    TransactionGuard guard(db);
    ZELO_TRY(db.exec(QStringLiteral("UPDATE MITGLIED SET BetragInd1 = ?, BetragInd2 = ?, BetragInd3 = ?, "
                                    "BetragInd4 = ?, BetragInd5 = ?, TextInd1 = ?, TextInd2 = ?, TextInd3 = ?, "
                                    "TextInd4 = ?, TextInd5 = ? WHERE MNr = ?"),
                     binds));
    return guard.commit();
}

} // namespace zelo::billing
