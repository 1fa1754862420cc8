/*
 * Manages the levies of a year through the shared block routines, each call passing the Umlagen
 * definition. The only levy-specific data is the amount in UMLAGE.Betrag. That amount is checked
 * before every write and read once per entry when listing.
 */
#include "Umlage.h"

#include <QSqlQuery>

namespace zelo::billing {

using store::Currency;

Read<int> AnzahlUmlagen(Database &db, int jahr)
{
    return Block_anzahl(db, Umlagen, jahr);
}

Read<int> FreieURNr(Database &db, int jahr)
{
    return Block_freierSlot(db, Umlagen, jahr);
}

Read<bool> UmlageZuordnungVorhanden(Database &db, qint64 unr)
{
    return Block_zuordnungVorhanden(db, Umlagen, unr);
}

Read<bool> UmlageKontenBebucht(Database &db, qint64 unr)
{
    return Block_kontenBebucht(db, Umlagen, unr);
}

Read<std::vector<Umlage>> Umlagen_lesen(Database &db, int jahr)
{
    using Ergebnis = Read<std::vector<Umlage>>;
    const Read<std::vector<Blockeintrag>> zeilen = Block_lesen(db, Umlagen, jahr);
    if (!zeilen.ok())
        return Ergebnis::failed(zeilen.result);
    // One prepared query serves every entry, rebound to each entry's number. An entry without an
    // UMLAGE row gets a default Currency rather than an error.
    QSqlQuery q = db.prepare(QStringLiteral("SELECT Betrag FROM UMLAGE WHERE UNr = ?"));
    std::vector<Umlage> liste;
    for (const Blockeintrag &e : zeilen.value) {
        q.bindValue(0, e.nr);
        if (!q.exec())
            return Ergebnis::failed(Result::failure(Database::errorText(q)));
        liste.push_back({e, q.next() ? Currency::fromVariant(q.value(0)) : Currency()});
    }
    return Ergebnis::of(std::move(liste));
}

Result Umlagebetrag_pruefen(Currency betrag)
{
    // Zero and negative stored values are refused. The field name passed with the failure lets the
    // caller point at the amount field.
    if (betrag.stored() <= 0)
        return Result::failure(QStringLiteral("Es muss ein Betrag > 0 eingegeben werden!"), QStringLiteral("Betrag"));
    return Result::success();
}

Result Umlage_anlegen(Database &db, int jahr, const QString &bezeichnung, const QString &kurzbezeichnung,
                      Currency betrag, qint64 *unr)
{
    // The amount is checked first, so an invalid amount writes nothing. It is then handed to the
    // block routine as the extra Betrag column.
    ZELO_TRY(Umlagebetrag_pruefen(betrag));
    return Block_anlegen(db, Umlagen, jahr, bezeichnung, kurzbezeichnung,
                         {{QStringLiteral("Betrag"), betrag.toVariant()}}, unr);
}

Result Umlage_aendern(Database &db, qint64 unr, const QString &bezeichnung, const QString &kurzbezeichnung,
                      Currency betrag)
{
    ZELO_TRY(Umlagebetrag_pruefen(betrag));
    // The same check guards a change, so an existing levy cannot be set to zero or below.
    return Block_aendern(db, Umlagen, unr, bezeichnung, kurzbezeichnung,
                         {{QStringLiteral("Betrag"), betrag.toVariant()}});
}

Result Umlage_loeschen(Database &db, qint64 unr)
{
    return Block_loeschen(db, Umlagen, unr);
}

Result Umlage_verschieben(Database &db, qint64 unr, int richtung)
{
    return Block_verschieben(db, Umlagen, unr, richtung);
}

} // namespace zelo::billing
