/*
 * Manages the yearly rows of two block kinds, insurances and levies, each described by a Blockart
 * that supplies the table, key, slot and assignment names and the messages. Each row has a display
 * position Nummer, a slot number, and a posting item with an income and an expense account created
 * alongside it. Creating, renaming and deleting change the row, the item and the accounts in one
 * transaction. Block_anzahl renumbers a year's rows to 1..n before counting or moving.
 * Block_loeschbar guards deletion against member assignments and booked accounts.
 */
#include "Blockdefinition.h"

#include "accounting/KontoAnlegen.h"
#include "frame/Programmstatus.h"
#include "store/Rows.h"
#include "store/Schema.h"

#include <QSqlQuery>

namespace zelo::billing {

using store::TransactionGuard;

const Blockart Versicherungen{
    QStringLiteral("VERSICHERUNG"),
    QStringLiteral("VNr"),
    QStringLiteral("VRNr"),
    QStringLiteral("MITGLIED_VERSICHERUNG"),
    QStringLiteral("v"),
    QStringLiteral("Es können maximal 10 Versicherungen eingegeben werden."),
    QStringLiteral("Bitte Bezeichnung eintragen!"),
    QStringLiteral("Fehler beim Anlegen der Versicherung."),
    QStringLiteral("Fehler in den Versicherungsdaten"),
    QStringLiteral("Fehler beim Ändern der Versicherung."),
    QStringLiteral("Diese Versicherung ist bereits Mitgliedern zugeordnet!\nLöschen nicht möglich!"),
    QStringLiteral("Wollen Sie die Versicherung wirklich löschen?"),
};

const Blockart Umlagen{
    QStringLiteral("UMLAGE"),
    QStringLiteral("UNr"),
    QStringLiteral("URNr"),
    QStringLiteral("MITGLIED_UMLAGE"),
    QStringLiteral("u"),
    QStringLiteral("Es können maximal 10 Umlagen eingegeben werden."),
    QStringLiteral("Es muss eine Bezeichnung vergeben werden!"),
    QStringLiteral("Fehler beim Anlegen der Umlage."),
    QStringLiteral("Fehler in den Umlagendaten"),
    QStringLiteral("Fehler beim Ändern der Umlage."),
    QStringLiteral("Diese Umlage ist bereits Mitgliedern zugeordnet!\nLöschen nicht möglich!"),
    QStringLiteral("Wollen Sie die Umlage wirklich löschen?"),
};

const QString BebuchtMeldung =
    QStringLiteral("Einnahmen- bzw. Ausgabenkonto wurden bereits bebucht!\nLöschen nicht möglich!");
const QString AnzeigemodusMeldung =
    QStringLiteral("Anzeigemodus: Jahresrechnungen erstellt, aber noch nicht abgeschlossen. ");

// A failed status read fails; a missing status row gives none; otherwise the result is the
// status's jahresrechnung year.
Read<int> Geschaeftsjahr(Database &db)
{
    Result r;
    const frame::Programmstatus s = frame::Programmstatus_lesen(db, &r);
    if (!r)
        return Read<int>::failed(r);
    if (!s.vorhanden)
        return Read<int>::none();
    return Read<int>::of(s.jahresrechnung);
}

Read<bool> Anzeigemodus(Database &db)
{
    Result r;
    const frame::Programmstatus s = frame::Programmstatus_lesen(db, &r);
    if (!r)
        return Read<bool>::failed(r);
    // True only if a status row exists and its jahresrechnung equals jErstellung; without a status
    // row the result is false.
    return Read<bool>::of(s.vorhanden && s.jahresrechnung == s.jErstellung);
}

namespace {

// The posting item and the two accounts of a row.
struct Konten
{
    // Zero wherever the left joins found no item or account.
    qint64 ipNr = 0;
    qint64 einnahmen = 0;
    qint64 ausgaben = 0;
    // True only if the item and both accounts exist.
    bool vollstaendig = false;
};

Read<Konten> kontenLesen(Database &db, const Blockart &art, qint64 nr)
{
    // Left joins still return a row without a posting item; its NULL columns read as 0.
    QSqlQuery q = db.prepare(QStringLiteral("SELECT p.IPNr, e.IKNr, a.IKNr FROM %1 b "
                                            "LEFT JOIN RECHNUNGSPOSTEN p ON p.IPNr = b.Rechnungsposten "
                                            "LEFT JOIN KONTO e ON e.IKNr = p.Einnahmenkontonr "
                                            "LEFT JOIN KONTO a ON a.IKNr = p.Ausgabenkontonr WHERE b.%2 = ?")
                                 .arg(art.tabelle, art.schluessel));
    q.addBindValue(nr);
    if (!q.exec())
        return Read<Konten>::failed(Result::failure(Database::errorText(q)));
    // A key without a row gives none.
    if (!q.next())
        return Read<Konten>::none();
    Konten k;
    k.ipNr = q.value(0).toLongLong();
    k.einnahmen = q.value(1).toLongLong();
    k.ausgaben = q.value(2).toLongLong();
    k.vollstaendig = k.ipNr != 0 && k.einnahmen != 0 && k.ausgaben != 0;
    return Read<Konten>::of(k);
}

// Swaps the Nummer values of rows a and b in one transaction: a at 2 and b at 3 end with a at 3
// and b at 2.
Result nummerTauschen(Database &db, const Blockart &art, qint64 a, int nummerA, qint64 b, int nummerB)
{
    TransactionGuard guard(db);
    const QString sql = QStringLiteral("UPDATE %1 SET Nummer = ? WHERE %2 = ?").arg(art.tabelle, art.schluessel);
    ZELO_TRY(db.exec(sql, {nummerB, a}));
    ZELO_TRY(db.exec(sql, {nummerA, b}));
    return guard.commit();
}

} // namespace

Read<int> Block_anzahl(Database &db, const Blockart &art, int jahr)
{
    // Renumbers the year's rows to 1..n in their current order, with ties broken by key, and
    // returns n. For example, keys 10, 11 and 12 with Nummer 1, 3 and 3 become 1, 2 and 3, and
    // only key 11 is updated.
    QSqlQuery q = db.prepare(QStringLiteral("SELECT %1, Nummer FROM %2 WHERE Jahr = ? ORDER BY Nummer, %1")
                                 .arg(art.schluessel, art.tabelle));
    q.addBindValue(jahr);
    if (!q.exec())
        return Read<int>::failed(Result::failure(Database::errorText(q)));
    std::vector<std::pair<qint64, int>> zeilen;
    while (q.next())
        zeilen.emplace_back(q.value(0).toLongLong(), q.value(1).toInt());
    // The rows are read in full before the transaction starts, and only rows whose number changes
    // are written.
    TransactionGuard guard(db);
    QSqlQuery setzen =
        db.prepare(QStringLiteral("UPDATE %1 SET Nummer = ? WHERE %2 = ?").arg(art.tabelle, art.schluessel));
    int nummer = 0;
    for (const auto &[nr, alt] : zeilen) {
        ++nummer;
        if (alt == nummer)
            continue;
        setzen.bindValue(0, nummer);
        setzen.bindValue(1, nr);
        const Result r = db.exec(setzen);
        if (!r)
            return Read<int>::failed(r);
    }
    const Result r = guard.commit();
    if (!r)
        return Read<int>::failed(r);
    // An empty year gives 0 and writes nothing.
    return Read<int>::of(nummer);
}

Read<int> Block_freierSlot(Database &db, const Blockart &art, int jahr)
{
    // Finds the lowest free positive slot of the year by walking the used slots upward and
    // stopping at the first gap. Used 1, 2, 4 gives 3; used 1, 2, 3 gives 4; no used slots gives
    // 1. Slot 0 is ignored.
    QSqlQuery q = db.prepare(
        QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE Jahr = ? AND %1 > 0 ORDER BY %1").arg(art.slot, art.tabelle));
    q.addBindValue(jahr);
    if (!q.exec())
        return Read<int>::failed(Result::failure(Database::errorText(q)));
    int frei = 1;
    while (q.next()) {
        if (q.value(0).toInt() != frei)
            break;
        ++frei;
    }
    return Read<int>::of(frei);
}

Read<bool> Block_zuordnungVorhanden(Database &db, const Blockart &art, qint64 nr)
{
    // Any row in the assignment table with this key counts.
    const Read<qint64> n = db.readCount(art.zuordnung, art.schluessel + QStringLiteral(" = ?"), {nr});
    if (!n.ok())
        return Read<bool>::failed(n.result);
    return Read<bool>::of(n.value > 0);
}

Read<bool> Block_kontenBebucht(Database &db, const Blockart &art, qint64 nr)
{
    const Read<Konten> k = kontenLesen(db, art, nr);
    if (!k.ok())
        return Read<bool>::failed(k.result);
    // A missing row, or a row without a posting item, counts as not booked.
    if (!k.found || k.value.ipNr == 0)
        return Read<bool>::of(false);
    // Totals on the account, or postings not yet applied to it: either way
    // the account is in use and must stay.
    const QVariantList binds{k.value.einnahmen, k.value.ausgaben};
    const Read<qint64> summen =
        db.readCount(QStringLiteral("KONTO"), QStringLiteral("IKNr IN (?, ?) AND (Soll > 0 OR Haben > 0)"), binds);
    if (!summen.ok())
        return Read<bool>::failed(summen.result);
    if (summen.value > 0)
        return Read<bool>::of(true);
    // binds + binds gives four values for the two IN lists: the income account and the expense
    // account, each twice.
    const Read<qint64> buchungen = db.readCount(
        QStringLiteral("BUCHUNG"), QStringLiteral("Konto IN (?, ?) OR Gegenkonto IN (?, ?)"), binds + binds);
    if (!buchungen.ok())
        return Read<bool>::failed(buchungen.result);
    return Read<bool>::of(buchungen.value > 0);
}

Result Block_resIntZuruecksetzen(Database &db, const Blockart &art, int jahr)
{
    TransactionGuard guard(db);
    ZELO_TRY(db.exec(QStringLiteral("UPDATE %1 SET ResInt = 0 WHERE Jahr = ?").arg(art.tabelle), {jahr}));
    return guard.commit();
}

Read<std::vector<Blockeintrag>> Block_lesen(Database &db, const Blockart &art, int jahr)
{
    using Ergebnis = Read<std::vector<Blockeintrag>>;
    // Values are taken by column position, so the SELECT order and the initializer below must
    // match.
    QSqlQuery q = db.prepare(QStringLiteral("SELECT %1, Jahr, Nummer, Bezeichnung, Kurzbezeichnung, %2, "
                                            "Rechnungsposten FROM %3 WHERE Jahr = ? ORDER BY Nummer, %1")
                                 .arg(art.schluessel, art.slot, art.tabelle));
    q.addBindValue(jahr);
    if (!q.exec())
        return Ergebnis::failed(Result::failure(Database::errorText(q)));
    std::vector<Blockeintrag> zeilen;
    while (q.next())
        zeilen.push_back({q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toString(),
                          q.value(4).toString(), q.value(5).toInt(), q.value(6).toLongLong()});
    return Ergebnis::of(std::move(zeilen));
}

Result Block_namenPruefen(const Blockart &art, const QString &bezeichnung, QString &kurzbezeichnung)
{
    const QString name = bezeichnung.trimmed();
    if (name.isEmpty())
        return Result::failure(art.ohneBezeichnung, QStringLiteral("Bezeichnung"));
    // The maximum length is the size of the Bezeichnung field in the kind's schema table, so
    // findTable has to know that table.
    const int laenge = store::findTable(art.tabelle)->field(QStringLiteral("Bezeichnung"))->size;
    if (name.size() > laenge)
        return Result::failure(QStringLiteral("Die Bezeichnung darf höchstens %1 Zeichen lang sein.").arg(laenge),
                               QStringLiteral("Bezeichnung"));
    kurzbezeichnung = kurzbezeichnung.trimmed();
    // An empty short name defaults to the first 8 characters of the name, trimmed; for example
    // "Hausrat Versicherung" gives "Hausrat".
    if (kurzbezeichnung.isEmpty())
        kurzbezeichnung = name.left(8).trimmed();
    // Only a short name that was given can exceed 8 characters; the default never does.
    if (kurzbezeichnung.size() > 8)
        return Result::failure(QStringLiteral("Die Kurzbezeichnung darf höchstens 8 Zeichen lang sein."),
                               QStringLiteral("Kurzbezeichnung"));
    return Result::success();
}

Result Block_nameFrei(Database &db, const Blockart &art, int jahr, const QString &bezeichnung, qint64 ausser)
{
    // Two of one year under one name cannot be told apart on the invoice.
    const Read<qint64> gleich = db.readCount(
        art.tabelle, QStringLiteral("Jahr = ? AND lower(trim(Bezeichnung)) = lower(?) AND %1 <> ?").arg(art.schluessel),
        {jahr, bezeichnung.trimmed(), ausser});
    // The comparison ignores case and surrounding spaces. ausser excludes the row being renamed;
    // Block_anlegen passes 0, so every row of the year is compared.
    ZELO_TRY(gleich.result);
    if (gleich.value > 0)
        return Result::failure(
            QStringLiteral("Die Bezeichnung „%1“ gibt es im Jahr %2 schon.").arg(bezeichnung.trimmed()).arg(jahr),
            QStringLiteral("Bezeichnung"));
    return Result::success();
}

Result Block_anlegen(Database &db, const Blockart &art, int jahr, const QString &bezeichnung,
                     const QString &kurzbezeichnung, const std::vector<std::pair<QString, QVariant>> &weitere,
                     qint64 *neueNr)
{
    QString kurz = kurzbezeichnung;
    ZELO_TRY(Block_namenPruefen(art, bezeichnung, kurz));
    ZELO_TRY(Block_nameFrei(db, art, jahr, bezeichnung, 0));
    // Renumbering first makes the count equal the position of the last row, so the new row gets
    // Nummer count + 1.
    const Read<int> anzahl = Block_anzahl(db, art, jahr);
    if (!anzahl.ok())
        return anzahl.result;
    // Refused at HoechstzahlJeJahr rows before anything is written.
    if (anzahl.value >= HoechstzahlJeJahr)
        return Result::failure(art.limitMeldung);
    const Read<int> slot = Block_freierSlot(db, art, jahr);
    if (!slot.ok())
        return slot.result;
    const QString name = bezeichnung.trimmed();

    // Row, accounts and posting item are created together or not at all.
    TransactionGuard guard(db);
    // Rolls back and puts the kind's creation message in front of the cause.
    auto fehler = [&](const Result &r) {
        guard.rollback();
        return Result::failure(art.anlegenFehler + QLatin1Char('\n') + r.message);
    };
    store::Values werte{{QStringLiteral("Jahr"), jahr},
                        {QStringLiteral("Nummer"), anzahl.value + 1},
                        {QStringLiteral("Bezeichnung"), name},
                        {QStringLiteral("Kurzbezeichnung"), kurz},
                        {art.slot, slot.value},
                        {QStringLiteral("ResInt"), 0}};
    // Any extra columns of the kind are appended after the common ones.
    werte.insert(werte.end(), weitere.begin(), weitere.end());
    qint64 nr = 0;
    Result r = store::insertRow(db, art.tabelle, werte, &nr);
    if (!r)
        return fehler(r);
    accounting::Blockposten b;
    // Creates the posting item and its accounts for the row's slot; b.ipNr is then linked into the
    // new row.
    r = accounting::BlockpostenAnlegen(db, art.kennzeichen, jahr, slot.value, name, kurz, &b);
    if (!r)
        return fehler(r);
    r = db.exec(QStringLiteral("UPDATE %1 SET Rechnungsposten = ? WHERE %2 = ?").arg(art.tabelle, art.schluessel),
                {b.ipNr, nr});
    if (!r)
        return fehler(r);
    r = guard.commit();
    if (!r)
        return fehler(r);
    if (neueNr)
        *neueNr = nr;
    return Result::success();
}

Result Block_aendern(Database &db, const Blockart &art, qint64 nr, const QString &bezeichnung,
                     const QString &kurzbezeichnung, const std::vector<std::pair<QString, QVariant>> &weitere)
{
    QString kurz = kurzbezeichnung;
    ZELO_TRY(Block_namenPruefen(art, bezeichnung, kurz));
    // The year is needed only for the duplicate-name check. A key without a row skips that check
    // and then fails the account check below.
    const Read<QVariant> jahr =
        db.read(QStringLiteral("SELECT Jahr FROM %1 WHERE %2 = ?").arg(art.tabelle, art.schluessel), {nr});
    ZELO_TRY(jahr.result);
    if (jahr.found)
        ZELO_TRY(Block_nameFrei(db, art, jahr.value.toInt(), bezeichnung, nr));
    const Read<Konten> k = kontenLesen(db, art, nr);
    if (!k.ok())
        return k.result;
    // Renaming needs the item and both accounts; otherwise the kind's data-error message is
    // returned.
    if (!k.found || !k.value.vollstaendig)
        return Result::failure(art.datenFehler);
    const QString name = bezeichnung.trimmed();

    TransactionGuard guard(db);
    auto fehler = [&](const Result &r) {
        guard.rollback();
        return Result::failure(art.aendernFehler + QLatin1Char('\n') + r.message);
    };
    // Each step runs only if the one before it succeeded. The two accounts, then the item, then
    // the row are renamed, and any failure rolls everything back through fehler.
    Result r = db.exec(QStringLiteral("UPDATE KONTO SET Bezeichnung = ? WHERE IKNr IN (?, ?)"),
                       {store::fitToField(QStringLiteral("KONTO"), QStringLiteral("Bezeichnung"), name),
                        k.value.einnahmen, k.value.ausgaben});
    if (r)
        r = db.exec(QStringLiteral("UPDATE RECHNUNGSPOSTEN SET Bezeichnung = ?, Kurztext = ? WHERE IPNr = ?"),
                    {store::fitToField(QStringLiteral("RECHNUNGSPOSTEN"), QStringLiteral("Bezeichnung"), name),
                     store::fitToField(QStringLiteral("RECHNUNGSPOSTEN"), QStringLiteral("Kurztext"), kurz),
                     k.value.ipNr});
    if (r) {
        QString setzen = QStringLiteral("Bezeichnung = ?, Kurzbezeichnung = ?");
        QVariantList binds{name, kurz};
        for (const auto &[feld, wert] : weitere) {
            // Extra columns must exist in the kind's schema table, because their names go straight
            // into the SQL; Q_ASSERT checks this only in debug builds.
            Q_ASSERT(store::findTable(art.tabelle)->field(feld));
            setzen += QStringLiteral(", %1 = ?").arg(feld);
            binds << wert;
        }
        binds << nr;
        // Values bind in this order: name, short name, the extras, then the key for the WHERE.
        r = db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(art.tabelle, setzen, art.schluessel), binds);
    }
    if (r)
        r = guard.commit();
    if (!r)
        return fehler(r);
    return Result::success();
}

Result Block_loeschbar(Database &db, const Blockart &art, qint64 nr)
{
    // Assignments are checked before bookings, and the first reason found is the one returned.
    const Read<bool> zugeordnet = Block_zuordnungVorhanden(db, art, nr);
    if (!zugeordnet.ok())
        return zugeordnet.result;
    if (zugeordnet.value)
        return Result::failure(art.zugeordnet);
    const Read<bool> bebucht = Block_kontenBebucht(db, art, nr);
    if (!bebucht.ok())
        return bebucht.result;
    if (bebucht.value)
        return Result::failure(BebuchtMeldung);
    return Result::success();
}

Result Block_loeschen(Database &db, const Blockart &art, qint64 nr, const QString &vorher)
{
    ZELO_TRY(Block_loeschbar(db, art, nr));
    const Read<Konten> k = kontenLesen(db, art, nr);
    if (!k.ok())
        return k.result;
    // A key without a row counts as already deleted.
    if (!k.found)
        return Result::success();
    const Read<QVariant> jahr =
        db.read(QStringLiteral("SELECT Jahr FROM %1 WHERE %2 = ?").arg(art.tabelle, art.schluessel), {nr});
    if (!jahr.ok())
        return jahr.result;

    TransactionGuard guard(db);
    // vorher is a caller-supplied statement taking the key as its one parameter; it runs first,
    // inside the same transaction.
    if (!vorher.isEmpty())
        ZELO_TRY(db.exec(vorher, {nr}));
    ZELO_TRY(db.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(art.tabelle, art.schluessel), {nr}));
    // The item and its two accounts are deleted only if the row had a posting item.
    if (k.value.ipNr != 0) {
        ZELO_TRY(db.exec(QStringLiteral("DELETE FROM RECHNUNGSPOSTEN WHERE IPNr = ?"), {k.value.ipNr}));
        ZELO_TRY(
            db.exec(QStringLiteral("DELETE FROM KONTO WHERE IKNr IN (?, ?)"), {k.value.einnahmen, k.value.ausgaben}));
    }
    ZELO_TRY(guard.commit());
    // After the commit the remaining rows are renumbered to close the gap. A failure here returns
    // its error while the deletion stays committed.
    const Read<int> n = Block_anzahl(db, art, jahr.value.toInt());
    return n.ok() ? Result::success() : n.result;
}

Result Block_verschieben(Database &db, const Blockart &art, qint64 nr, int richtung)
{
    const Read<QVariant> jahr =
        db.read(QStringLiteral("SELECT Jahr FROM %1 WHERE %2 = ?").arg(art.tabelle, art.schluessel), {nr});
    if (!jahr.ok())
        return jahr.result;
    if (!jahr.found)
        return Result::success();
    // Renumbering first gives neighbouring rows distinct numbers, so swapping them really changes
    // their order.
    const Read<int> n = Block_anzahl(db, art, jahr.value.toInt());
    if (!n.ok())
        return n.result;
    const Read<std::vector<Blockeintrag>> zeilen = Block_lesen(db, art, jahr.value.toInt());
    if (!zeilen.ok())
        return zeilen.result;
    const auto &z = zeilen.value;
    for (int i = 0; i < int(z.size()); ++i) {
        if (z[i].nr != nr)
            continue;
        // A negative richtung moves the row up one place, any other value moves it down. At the
        // first or last row nothing changes. For example, moving the second of three rows with -1
        // swaps its Nummer 2 with the first row's 1.
        const int j = i + (richtung < 0 ? -1 : 1);
        if (j < 0 || j >= int(z.size()))
            return Result::success();
        return nummerTauschen(db, art, z[i].nr, z[i].nummer, z[j].nr, z[j].nummer);
    }
    // A key not among the year's rows changes nothing.
    return Result::success();
}

} // namespace zelo::billing
