/*
 * Reads and stores a year's invoice text blocks (RECHNUNGSTEXT) and the association's texts for
 * community work (VEREIN). The list of the ten text line columns comes from zeilenSpalten and
 * RechnungstextZeilen, so reading and writing address the same columns. Rechnungstexte_speichern
 * runs every check before it opens its transaction, so input that fails a check writes nothing.
 */
#include "Rechnungstexte.h"

#include "Pacht.h"

#include <QSqlQuery>

namespace zelo::billing {

using store::TransactionGuard;

namespace {

// Yields "Zeile1, …, Zeile10" in column order, so value index 2 + i of a result row is line i + 1.
QString zeilenSpalten()
{
    QStringList s;
    for (int i = 1; i <= RechnungstextZeilen; ++i)
        s << QStringLiteral("Zeile%1").arg(i);
    return s.join(QStringLiteral(", "));
}

} // namespace

Read<std::vector<Rechnungstext>> Rechnungstexte_lesen(Database &db, int jahr)
{
    using Ergebnis = Read<std::vector<Rechnungstext>>;
    // The CASE ranks the kinds a, u, l, z first, in that order; any other kind follows, sorted by
    // Kennzeichen.
    QSqlQuery q = db.prepare(QStringLiteral("SELECT Kennzeichen, Bezeichnung, %1 FROM RECHNUNGSTEXT WHERE Jahr = ? "
                                            "ORDER BY CASE Kennzeichen WHEN 'a' THEN 1 WHEN 'u' THEN 2 "
                                            "WHEN 'l' THEN 3 WHEN 'z' THEN 4 ELSE 5 END, Kennzeichen")
                                 .arg(zeilenSpalten()));
    q.addBindValue(jahr);
    if (!q.exec())
        return Ergebnis::failed(Result::failure(Database::errorText(q)));
    std::vector<Rechnungstext> liste;
    while (q.next()) {
        Rechnungstext t{q.value(0).toString(), q.value(1).toString(), {}};
        // Each block gets exactly RechnungstextZeilen entries; a NULL column arrives as an empty
        // string.
        for (int i = 0; i < RechnungstextZeilen; ++i)
            t.zeilen << q.value(2 + i).toString();
        liste.push_back(t);
    }
    return Ergebnis::of(std::move(liste));
}

Read<Gemeinschaftsarbeitstexte> Gemeinschaftsarbeitstexte_lesen(Database &db)
{
    QSqlQuery q = db.prepare(QStringLiteral("SELECT TextGemArbeit, KurztextGemArbeit FROM VEREIN"));
    if (!q.exec())
        return Read<Gemeinschaftsarbeitstexte>::failed(Result::failure(Database::errorText(q)));
    // An empty VEREIN table gives none rather than a failure.
    if (!q.next())
        return Read<Gemeinschaftsarbeitstexte>::none();
    return Read<Gemeinschaftsarbeitstexte>::of({q.value(0).toString(), q.value(1).toString()});
}

Result Gemeinschaftsarbeitstext_pruefen(const QString &text)
{
    // Both checks count the trimmed text, so "  Arbeit  " has 6 characters; the second argument
    // names the field the message belongs to.
    if (text.trimmed().isEmpty())
        return Result::failure(QStringLiteral("Bitte geben Sie einen Rechnungstext für Gemeinschaftsarbeit ein!"),
                               QStringLiteral("TextGemArbeit"));
    if (text.trimmed().size() > 30)
        return Result::failure(QStringLiteral("Der Rechnungstext darf höchstens 30 Zeichen lang sein."),
                               QStringLiteral("TextGemArbeit"));
    return Result::success();
}

Result Gemeinschaftsarbeitskurztext_pruefen(const QString &kurztext)
{
    if (kurztext.trimmed().isEmpty())
        return Result::failure(QStringLiteral("Bitte geben Sie ein Überschrift für Gemeinschaftsarbeit ein!"),
                               QStringLiteral("KurztextGemArbeit"));
    if (kurztext.trimmed().size() > 8)
        return Result::failure(QStringLiteral("Die Überschrift darf höchstens 8 Zeichen lang sein."),
                               QStringLiteral("KurztextGemArbeit"));
    return Result::success();
}

Result Rechnungstexte_speichern(Database &db, int jahr, const Gemeinschaftsarbeitstexte &gemArbeit,
                                const std::vector<Rechnungstext> &texte)
{
    ZELO_TRY(Gemeinschaftsarbeitstext_pruefen(gemArbeit.text));
    ZELO_TRY(Gemeinschaftsarbeitskurztext_pruefen(gemArbeit.kurztext));
    // Lines are measured untrimmed against RechnungstextZeilenlaenge; the reported field is
    // 1-based (i = 0 gives "Zeile1") to match the column name.
    for (const Rechnungstext &t : texte)
        for (int i = 0; i < t.zeilen.size(); ++i)
            if (t.zeilen[i].size() > RechnungstextZeilenlaenge)
                return Result::failure(QStringLiteral("Eine Textzeile darf höchstens %1 Zeichen lang sein.")
                                           .arg(RechnungstextZeilenlaenge),
                                       QStringLiteral("Zeile%1").arg(i + 1));

    TransactionGuard guard(db);
    ZELO_TRY(Verein_sicherstellen(db));
    ZELO_TRY(db.exec(QStringLiteral("UPDATE VEREIN SET TextGemArbeit = ?, KurztextGemArbeit = ?"),
                     {gemArbeit.text.trimmed(), gemArbeit.kurztext.trimmed()}));
    QStringList setzen;
    for (int i = 1; i <= RechnungstextZeilen; ++i)
        setzen << QStringLiteral("Zeile%1 = ?").arg(i);
    // Placeholders 0 to 9 take the lines, 10 the year and 11 the kind, as bound below; one
    // prepared statement serves every block.
    QSqlQuery q = db.prepare(QStringLiteral("UPDATE RECHNUNGSTEXT SET %1 WHERE Jahr = ? AND Kennzeichen = ?")
                                 .arg(setzen.join(QStringLiteral(", "))));
    for (const Rechnungstext &t : texte) {
        for (int i = 0; i < RechnungstextZeilen; ++i) {
            // value(i) returns an empty string when a block has fewer than ten lines, so missing
            // lines clear their column; a blank-only line is stored empty, any other line as
            // typed, leading blanks included.
            const QString zeile = t.zeilen.value(i);
            q.bindValue(i, zeile.trimmed().isEmpty() ? QStringLiteral("") : zeile);
        }
        q.bindValue(RechnungstextZeilen, jahr);
        q.bindValue(RechnungstextZeilen + 1, t.kennzeichen);
        // The UPDATE adds no rows, so only blocks that already exist for this year and kind
        // change.
        ZELO_TRY(db.exec(q));
    }
    return guard.commit();
}

} // namespace zelo::billing
