/*
 * Reads and stores the contribution amounts of each class in BEITRAGSSTATUS and the names of the
 * two free contributions in VEREIN. Every write checks its input first and only then opens a
 * guarded transaction, so refused input writes nothing. A validation failure carries its message
 * and the name of the offending column. The VEREIN writes call Verein_sicherstellen inside the
 * same transaction before they update.
 */
#include "Beitraege.h"

#include "Pacht.h"

#include <QSqlQuery>

namespace zelo::billing {

using store::TransactionGuard;

Read<std::vector<Beitragsklasse>> Beitragsklassen_lesen(Database &db)
{
    using Ergebnis = Read<std::vector<Beitragsklasse>>;
    QSqlQuery q = db.prepare(QStringLiteral("SELECT Kennzeichen, Bezeichnung, BeitragVerein, BeitragLand, Beitrag1, "
                                            "Beitrag2 FROM BEITRAGSSTATUS WHERE Kennzeichen <> '-' "
                                            "ORDER BY Nummer, Kennzeichen"));
    // The prepared query is run directly, and a failure becomes a Result carrying the driver's
    // error text.
    if (!q.exec())
        return Ergebnis::failed(Result::failure(Database::errorText(q)));
    std::vector<Beitragsklasse> liste;
    while (q.next())
        liste.push_back({q.value(0).toString(), q.value(1).toString(), Currency::fromVariant(q.value(2)),
                         Currency::fromVariant(q.value(3)), Currency::fromVariant(q.value(4)),
                         Currency::fromVariant(q.value(5))});
    return Ergebnis::of(std::move(liste));
}

Result Beitraege_speichern(Database &db, const std::vector<Beitragsklasse> &klassen)
{
    // All classes are checked before anything is written. The first negative amount stops the call
    // and names its column; a negative land amount, for example, names BeitragLand.
    for (const Beitragsklasse &k : klassen) {
        const std::pair<Currency, const char *> betraege[] = {
            {k.verein, "BeitragVerein"}, {k.land, "BeitragLand"}, {k.beitrag1, "Beitrag1"}, {k.beitrag2, "Beitrag2"}};
        for (const auto &[betrag, feld] : betraege)
            if (betrag.isNegative())
                return Result::failure(QStringLiteral("Bitte geben Sie keinen negativen Betrag ein."),
                                       QString::fromLatin1(feld));
    }
    TransactionGuard guard(db);
    // One prepared statement is reused for every class and keyed by Kennzeichen; a Kennzeichen
    // without a row updates nothing and is not reported.
    QSqlQuery q = db.prepare(QStringLiteral("UPDATE BEITRAGSSTATUS SET BeitragVerein = ?, BeitragLand = ?, "
                                            "Beitrag1 = ?, Beitrag2 = ? WHERE Kennzeichen = ?"));
    for (const Beitragsklasse &k : klassen) {
        q.bindValue(0, k.verein.toVariant());
        q.bindValue(1, k.land.toVariant());
        q.bindValue(2, k.beitrag1.toVariant());
        q.bindValue(3, k.beitrag2.toVariant());
        q.bindValue(4, k.kennzeichen);
        ZELO_TRY(db.exec(q));
    }
    return guard.commit();
}

Read<Beitragstexte> Beitragstexte_lesen(Database &db)
{
    QSqlQuery q =
        db.prepare(QStringLiteral("SELECT TextBeitrag1, TextBeitrag2, KurztextBeitrag1, KurztextBeitrag2 FROM VEREIN"));
    if (!q.exec())
        return Read<Beitragstexte>::failed(Result::failure(Database::errorText(q)));
    // A missing VEREIN row gives none rather than a failure; only the first row is read.
    if (!q.next())
        return Read<Beitragstexte>::none();
    return Read<Beitragstexte>::of(
        {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
}

Result Beitragstexte_vorbelegen(Database &db)
{
    TransactionGuard guard(db);
    ZELO_TRY(Verein_sicherstellen(db));
    // Each name is filled, together with its short text, only while it is NULL or empty, so names
    // already set stay as they are.
    ZELO_TRY(db.exec(QStringLiteral("UPDATE VEREIN SET TextBeitrag1 = 'Beitrag 1', KurztextBeitrag1 = 'Beitr.1' "
                                    "WHERE TextBeitrag1 IS NULL OR TextBeitrag1 = ''")));
    ZELO_TRY(db.exec(QStringLiteral("UPDATE VEREIN SET TextBeitrag2 = 'Beitrag 2', KurztextBeitrag2 = 'Beitr.2' "
                                    "WHERE TextBeitrag2 IS NULL OR TextBeitrag2 = ''")));
    return guard.commit();
}

Result Beitragstexte_speichern(Database &db, Beitragstexte t)
{
    // The texts are trimmed in place on the local copy and then checked: at most 20 characters for
    // the names and 8 for the short texts. A 21-character text1, for example, fails and names
    // TextBeitrag1.
    const std::pair<QString *, int> laengen[] = {{&t.text1, 20}, {&t.text2, 20}, {&t.kurztext1, 8}, {&t.kurztext2, 8}};
    const char *felder[] = {"TextBeitrag1", "TextBeitrag2", "KurztextBeitrag1", "KurztextBeitrag2"};
    for (int i = 0; i < 4; ++i) {
        *laengen[i].first = laengen[i].first->trimmed();
        if (laengen[i].first->size() > laengen[i].second)
            return Result::failure(
                QStringLiteral("Der Text darf höchstens %1 Zeichen lang sein.").arg(laengen[i].second),
                QString::fromLatin1(felder[i]));
    }
    // A text that is empty after trimming gets its default once the length checks have passed.
    if (t.text1.isEmpty())
        t.text1 = QStringLiteral("Beitrag 1");
    if (t.text2.isEmpty())
        t.text2 = QStringLiteral("Beitrag 2");
    if (t.kurztext1.isEmpty())
        t.kurztext1 = QStringLiteral("Beitr. 1");
    if (t.kurztext2.isEmpty())
        t.kurztext2 = QStringLiteral("Beitr. 2");
    TransactionGuard guard(db);
    ZELO_TRY(Verein_sicherstellen(db));
    // There is no WHERE, so every VEREIN row gets the same texts.
    ZELO_TRY(db.exec(QStringLiteral("UPDATE VEREIN SET TextBeitrag1 = ?, TextBeitrag2 = ?, KurztextBeitrag1 = ?, "
                                    "KurztextBeitrag2 = ?"),
                     {t.text1, t.text2, t.kurztext1, t.kurztext2}));
    return guard.commit();
}

} // namespace zelo::billing
