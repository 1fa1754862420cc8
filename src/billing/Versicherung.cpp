/*
 * Manages the insurances of a year and their contribution rates. An insurance's Beitragsart
 * decides where its rate lives: Einheitlich uses the single Beitrag on VERSICHERUNG, Gestaffelt
 * uses the tier rows in STAFFELBEITRAG, and Individuell uses neither. Changing a rate stores it in
 * its own committed transaction first. If the amount differs and members are assigned,
 * BeitraegeNeu then copies it to their MITGLIED_VERSICHERUNG rows, matched by VNr and StaffelNr (0
 * for the single rate, the tier's ENr for a tier). StaffelbeitraegeSortieren keeps tier numbers
 * SNr as 1..n after deletions and before moves.
 */
#include "Versicherung.h"

#include "store/Rows.h"

#include <QSqlQuery>

namespace zelo::billing {

using store::TransactionGuard;

// Versicherung_aendern returns this message when it refuses to change the type of an insurance
// already assigned to members.
const QString ArtGesperrtMeldung = QStringLiteral("Diese Versicherung ist bereits Mitgliedern zugeordnet.\n"
                                                  "Die Beitragsart läßt sich nur nach Löschen der Zuordnungen ändern!");
const QString ArtWechselFrage = QStringLiteral("Achtung: Die bisher gespeicherten Beitragssätze werden gelöscht!");
const QString KeineBeitraegeGeaendert = QStringLiteral("Es wurden keine Beitragssätze geändert.");

namespace {

// Versicherung_aendern accepts only these three type values. Anything else is refused before the
// database is read.
bool gueltigeArt(const QString &art)
{
    return art == Beitragsart::Einheitlich || art == Beitragsart::Gestaffelt || art == Beitragsart::Individuell;
}

// Sets the ResInt flag of the insurance. Creating, changing and deleting a tier each call this
// inside their transaction.
Result resIntSetzen(Database &db, qint64 vnr)
{
    return db.exec(QStringLiteral("UPDATE VERSICHERUNG SET ResInt = 1 WHERE VNr = ?"), {vnr});
}

// Reads one tier by its ENr, giving none when no row has it.
Read<Staffel> staffelLesen(Database &db, qint64 enr)
{
    QSqlQuery q =
        db.prepare(QStringLiteral("SELECT ENr, VNr, SNr, Bezeichnung, Betrag FROM STAFFELBEITRAG WHERE ENr = ?"));
    q.addBindValue(enr);
    if (!q.exec())
        return Read<Staffel>::failed(Result::failure(Database::errorText(q)));
    if (!q.next())
        return Read<Staffel>::none();
    return Read<Staffel>::of({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toInt(),
                              q.value(3).toString(), Currency::fromVariant(q.value(4))});
}

// This shared SELECT ends in a space so a WHERE clause can be appended. versicherungAus reads its
// columns by position, so both must change together.
const QString VersicherungSpalten = QStringLiteral(
    "SELECT VNr, Jahr, Nummer, Bezeichnung, Kurzbezeichnung, VRNr, Rechnungsposten, Beitragsart, Beitrag "
    "FROM VERSICHERUNG ");

// The first seven columns fill the block entry in select order, followed by the type and the
// single rate.
Versicherung versicherungAus(const QSqlQuery &q)
{
    Versicherung v;
    v.eintrag = {q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toInt(),     q.value(3).toString(),
                 q.value(4).toString(),   q.value(5).toInt(), q.value(6).toLongLong()};
    v.beitragsart = q.value(7).toString();
    v.beitrag = Currency::fromVariant(q.value(8));
    return v;
}

} // namespace

Read<int> AnzahlVersicherungen(Database &db, int jahr)
{
    return Block_anzahl(db, Versicherungen, jahr);
}

Read<int> FreieVRNr(Database &db, int jahr)
{
    return Block_freierSlot(db, Versicherungen, jahr);
}

Read<bool> ZuordnungVorhanden(Database &db, qint64 vnr)
{
    return Block_zuordnungVorhanden(db, Versicherungen, vnr);
}

Read<bool> KontenBebucht(Database &db, qint64 vnr)
{
    return Block_kontenBebucht(db, Versicherungen, vnr);
}

Read<std::vector<Versicherung>> Versicherungen_lesen(Database &db, int jahr)
{
    using Ergebnis = Read<std::vector<Versicherung>>;
    QSqlQuery q = db.prepare(VersicherungSpalten + QStringLiteral("WHERE Jahr = ? ORDER BY Nummer, VNr"));
    q.addBindValue(jahr);
    if (!q.exec())
        return Ergebnis::failed(Result::failure(Database::errorText(q)));
    std::vector<Versicherung> liste;
    while (q.next())
        liste.push_back(versicherungAus(q));
    return Ergebnis::of(std::move(liste));
}

Read<Versicherung> Versicherung_lesen(Database &db, qint64 vnr)
{
    QSqlQuery q = db.prepare(VersicherungSpalten + QStringLiteral("WHERE VNr = ?"));
    q.addBindValue(vnr);
    if (!q.exec())
        return Read<Versicherung>::failed(Result::failure(Database::errorText(q)));
    if (!q.next())
        return Read<Versicherung>::none();
    return Read<Versicherung>::of(versicherungAus(q));
}

Result Versicherung_anlegen(Database &db, int jahr, const QString &bezeichnung, const QString &kurzbezeichnung,
                            qint64 *vnr)
{
    // A new insurance starts as Individuell with a default Beitrag, so no rate has to exist yet.
    return Block_anlegen(db, Versicherungen, jahr, bezeichnung, kurzbezeichnung,
                         {{QStringLiteral("Beitragsart"), Beitragsart::Individuell},
                          {QStringLiteral("Beitrag"), Currency().toVariant()}},
                         vnr);
}

Result Versicherung_aendern(Database &db, qint64 vnr, const QString &bezeichnung, const QString &kurzbezeichnung,
                            const QString &beitragsart)
{
    // Validation, the existence check and the assignment check all run before the transaction is
    // opened, so a refusal writes nothing.
    if (!gueltigeArt(beitragsart))
        return Result::failure(QStringLiteral("Unbekannte Beitragsart \"%1\".").arg(beitragsart),
                               QStringLiteral("Beitragsart"));
    const Read<Versicherung> alt = Versicherung_lesen(db, vnr);
    if (!alt.ok())
        return alt.result;
    if (!alt.found)
        return Result::failure(Versicherungen.datenFehler);
    const bool artGeaendert = alt.value.beitragsart != beitragsart;
    // The type may only change while no member is assigned. Changing only the names is allowed
    // either way.
    if (artGeaendert) {
        const Read<bool> zugeordnet = ZuordnungVorhanden(db, vnr);
        if (!zugeordnet.ok())
            return zugeordnet.result;
        if (zugeordnet.value)
            return Result::failure(ArtGesperrtMeldung, QStringLiteral("Beitragsart"));
    }
    TransactionGuard guard(db);
    // The new type is written first, as the extra Beitragsart column. BeitragssaetzeLoeschen then
    // reads it back inside the same guard and clears the rates that do not belong to it. Both
    // writes are committed by the one guard.commit.
    ZELO_TRY(Block_aendern(db, Versicherungen, vnr, bezeichnung, kurzbezeichnung,
                           {{QStringLiteral("Beitragsart"), beitragsart}}));
    if (artGeaendert)
        ZELO_TRY(BeitragssaetzeLoeschen(db, vnr));
    return guard.commit();
}

Result Versicherung_loeschen(Database &db, qint64 vnr)
{
    // Hands Block_loeschen the statement that removes the insurance's tier rows, bound to the same
    // VNr.
    return Block_loeschen(db, Versicherungen, vnr, QStringLiteral("DELETE FROM STAFFELBEITRAG WHERE VNr = ?"));
}

Result Versicherung_verschieben(Database &db, qint64 vnr, int richtung)
{
    return Block_verschieben(db, Versicherungen, vnr, richtung);
}

Result BeitragssaetzeLoeschen(Database &db, qint64 vnr)
{
    // Reads the stored type, so this acts on whatever was written last. An unknown VNr gives an
    // empty type, which falls into both branches.
    const Read<QVariant> art = db.read(QStringLiteral("SELECT Beitragsart FROM VERSICHERUNG WHERE VNr = ?"), {vnr});
    if (!art.ok())
        return art.result;
    const QString a = art.value.toString();
    TransactionGuard guard(db);
    // Gestaffelt keeps its tiers and loses the single rate. Einheitlich keeps the single rate and
    // loses the tiers. Individuell and any other value lose both.
    if (a != Beitragsart::Gestaffelt)
        ZELO_TRY(db.exec(QStringLiteral("DELETE FROM STAFFELBEITRAG WHERE VNr = ?"), {vnr}));
    if (a != Beitragsart::Einheitlich)
        ZELO_TRY(db.exec(QStringLiteral("UPDATE VERSICHERUNG SET Beitrag = 0 WHERE VNr = ?"), {vnr}));
    return guard.commit();
}

Result Beitragsart_nachpruefen(Database &db, qint64 vnr, QString *meldung)
{
    const Read<Versicherung> v = Versicherung_lesen(db, vnr);
    if (!v.ok())
        return v.result;
    if (!v.found)
        return Result::success();
    QString text;
    // Only two cases are reset: a single rate of zero or below, or a Gestaffelt type with no tier
    // row, since either leaves no usable rate. A missing insurance counts as nothing to check.
    if (v.value.beitragsart == Beitragsart::Einheitlich && v.value.beitrag.stored() <= 0) {
        text = QStringLiteral("Der einheitliche Beitragssatz ist Null. \n");
    } else if (v.value.beitragsart == Beitragsart::Gestaffelt) {
        const Read<qint64> n = db.readCount(QStringLiteral("STAFFELBEITRAG"), QStringLiteral("VNr = ?"), {vnr});
        if (!n.ok())
            return n.result;
        if (n.value == 0)
            text = QStringLiteral("Es wurden keine Beiträge eingegeben. \n");
    }
    if (text.isEmpty())
        return Result::success();
    TransactionGuard guard(db);
    // The insurance is set back to Individuell with Beitrag 0. The message is written only after
    // the commit succeeded.
    ZELO_TRY(db.exec(QStringLiteral("UPDATE VERSICHERUNG SET Beitragsart = ?, Beitrag = 0 WHERE VNr = ?"),
                     {Beitragsart::Individuell, vnr}));
    ZELO_TRY(guard.commit());
    if (meldung)
        *meldung = text + QStringLiteral("Die Beitragsart wird auf individuell zurückgesetzt!");
    return Result::success();
}

Result Beitragssatz_setzen(Database &db, frame::Progress &progress, qint64 vnr, Currency beitrag,
                           Aktualisiert *aktualisiert)
{
    // aktualisiert is cleared first, so any early return leaves it reset.
    if (aktualisiert)
        aktualisiert->reset();
    // A rate of zero or below is refused before the insurance is read.
    if (beitrag.stored() <= 0)
        return Result::failure(QStringLiteral("Bitte geben Sie einen Beitragssatz größer Null ein."),
                               QStringLiteral("Beitrag"));
    const Read<Versicherung> v = Versicherung_lesen(db, vnr);
    if (!v.ok())
        return v.result;
    if (!v.found)
        return Result::failure(Versicherungen.datenFehler);
    {
        TransactionGuard guard(db);
        // The new rate is committed before any member is touched, so it stays stored even if
        // copying it to the members fails later.
        ZELO_TRY(db.exec(QStringLiteral("UPDATE VERSICHERUNG SET Beitrag = ?, ResInt = 1 WHERE VNr = ?"),
                         {beitrag.toVariant(), vnr}));
        ZELO_TRY(guard.commit());
    }
    // If the amount is unchanged or no member is assigned, no member rows change and aktualisiert
    // stays reset.
    if (beitrag == v.value.beitrag)
        return Result::success();
    const Read<bool> zugeordnet = ZuordnungVorhanden(db, vnr);
    if (!zugeordnet.ok())
        return zugeordnet.result;
    if (!zugeordnet.value)
        return Result::success();
    int n = 0;
    // StaffelNr 0 selects the members on the single rate rather than on a tier.
    ZELO_TRY(BeitraegeNeu(db, progress, vnr, 0, beitrag, &n));
    if (aktualisiert)
        *aktualisiert = n;
    return Result::success();
}

QString BeitraegeNeuMeldung(int n)
{
    // Zero gets the fixed text. Any other count fills the message, e.g. 12 gives the message for
    // 12 persons.
    if (n == 0)
        return KeineBeitraegeGeaendert;
    return QStringLiteral("Es wurden die Beitragssätze für %1 Personen geändert.").arg(n);
}

Result BeitraegeNeu(Database &db, frame::Progress &progress, qint64 vnr, qint64 staffelNr, Currency betrag, int *anzahl)
{
    if (anzahl)
        *anzahl = 0;
    // The insurance name and, for a tier, its designation are shown in the progress dialog. For
    // staffelNr 0 the designation stays empty.
    const Read<QVariant> name = db.read(QStringLiteral("SELECT Bezeichnung FROM VERSICHERUNG WHERE VNr = ?"), {vnr});
    if (!name.ok())
        return name.result;
    QString staffelName;
    if (staffelNr != 0) {
        const Read<Staffel> s = staffelLesen(db, staffelNr);
        if (!s.ok())
            return s.result;
        staffelName = s.value.bezeichnung;
    }
    progress.show(QStringLiteral("Beitragssätze aktualisieren"),
                  name.value.toString() + QLatin1Char(' ') + staffelName);

    // The rows are read first and updated one by one, so that the work can be
    // committed in tenths as the members' amounts are passed on.
    QSqlQuery q = db.prepare(QStringLiteral("SELECT ZNr FROM MITGLIED_VERSICHERUNG WHERE VNr = ? AND StaffelNr = ? "
                                            "ORDER BY ZNr"));
    q.addBindValue(vnr);
    q.addBindValue(staffelNr);
    if (!q.exec()) {
        progress.close();
        return Result::failure(Database::errorText(q));
    }
    // All member numbers are collected and the query finished before the first update, so no read
    // is still open while the rows are written.
    std::vector<qint64> zeilen;
    while (q.next())
        zeilen.push_back(q.value(0).toLongLong());
    q.finish();
    const int gesamt = int(zeilen.size());
    if (gesamt == 0) {
        progress.close();
        return Result::success();
    }
    // A portion is a tenth of the rows, or all rows when there are fewer than ten. With 100 rows
    // the portion is 10, committed after 10, 20 … 90, and the last 10 go to the final commit. With
    // 25 rows it is 2, committed every second row. With 7 rows it is 7, so only the final commit
    // runs.
    const int portion = gesamt / 10 > 0 ? gesamt / 10 : gesamt;
    progress.startBar(gesamt);
    TransactionGuard guard(db);
    QSqlQuery setzen = db.prepare(QStringLiteral("UPDATE MITGLIED_VERSICHERUNG SET Betrag = ? WHERE ZNr = ?"));
    int erledigt = 0;
    Result r;
    for (qint64 znr : zeilen) {
        setzen.bindValue(0, betrag.toVariant());
        setzen.bindValue(1, znr);
        r = db.exec(setzen);
        if (!r)
            break;
        ++erledigt;
        progress.row();
        // The erledigt < gesamt check leaves the last portion to guard.commit below.
        if (erledigt % portion == 0 && erledigt < gesamt) {
            r = guard.commitPortion();
            if (!r)
                break;
        }
    }
    // The progress display is closed whether or not the loop failed. On failure the guard is
    // rolled back and anzahl stays 0, because it is only set after success.
    if (r)
        r = guard.commit();
    progress.finishBar();
    progress.close();
    if (!r) {
        guard.rollback();
        return r;
    }
    if (anzahl)
        *anzahl = erledigt;
    return Result::success();
}

Read<std::vector<Staffel>> Staffeln_lesen(Database &db, qint64 vnr)
{
    using Ergebnis = Read<std::vector<Staffel>>;
    // Ordering by SNr and then ENr gives rows with equal SNr a fixed order, which
    // StaffelbeitraegeSortieren numbers in turn.
    QSqlQuery q = db.prepare(QStringLiteral(
        "SELECT ENr, VNr, SNr, Bezeichnung, Betrag FROM STAFFELBEITRAG WHERE VNr = ? ORDER BY SNr, ENr"));
    q.addBindValue(vnr);
    if (!q.exec())
        return Ergebnis::failed(Result::failure(Database::errorText(q)));
    std::vector<Staffel> liste;
    while (q.next())
        liste.push_back({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toInt(), q.value(3).toString(),
                         Currency::fromVariant(q.value(4))});
    return Ergebnis::of(std::move(liste));
}

Result StaffelbeitraegeSortieren(Database &db, qint64 vnr)
{
    const Read<std::vector<Staffel>> s = Staffeln_lesen(db, vnr);
    if (!s.ok())
        return s.result;
    TransactionGuard guard(db);
    QSqlQuery setzen = db.prepare(QStringLiteral("UPDATE STAFFELBEITRAG SET SNr = ? WHERE ENr = ?"));
    // Renumbers the tiers 1..n in list order, updating only rows whose SNr differs. For example,
    // SNr 1, 3, 4 become 1, 2, 3 with two updates, and two rows with SNr 1 become 1 and 2 in ENr
    // order.
    int snr = 0;
    for (const Staffel &z : s.value) {
        if (z.snr == ++snr)
            continue;
        setzen.bindValue(0, snr);
        setzen.bindValue(1, z.enr);
        ZELO_TRY(db.exec(setzen));
    }
    return guard.commit();
}

Result Staffel_pruefen(const QString &bezeichnung, Currency betrag)
{
    // The designation is checked and later stored trimmed, so "  Kind  " counts as 4 characters
    // against the limit of 15.
    const QString name = bezeichnung.trimmed();
    if (name.isEmpty())
        return Result::failure(QStringLiteral("Bitte eine Bezeichnung eingeben!"), QStringLiteral("Bezeichnung"));
    if (name.size() > 15)
        return Result::failure(QStringLiteral("Die Bezeichnung darf höchstens 15 Zeichen lang sein."),
                               QStringLiteral("Bezeichnung"));
    if (betrag.stored() <= 0)
        return Result::failure(QStringLiteral("Bitte geben Sie einen Beitrag größer Null ein."),
                               QStringLiteral("Betrag"));
    return Result::success();
}

Result Staffel_anlegen(Database &db, qint64 vnr, const QString &bezeichnung, Currency betrag, qint64 *enr)
{
    ZELO_TRY(Staffel_pruefen(bezeichnung, betrag));
    // MAX(SNr) is null when the insurance has no tier, which toInt turns into 0. So the first tier
    // gets SNr 1 and each later one is added at the end.
    const Read<QVariant> letzte = db.read(QStringLiteral("SELECT MAX(SNr) FROM STAFFELBEITRAG WHERE VNr = ?"), {vnr});
    if (!letzte.ok())
        return letzte.result;
    TransactionGuard guard(db);
    ZELO_TRY(store::insertRow(db, QStringLiteral("STAFFELBEITRAG"),
                              {{QStringLiteral("VNr"), vnr},
                               {QStringLiteral("SNr"), letzte.value.toInt() + 1},
                               {QStringLiteral("Bezeichnung"), bezeichnung.trimmed()},
                               {QStringLiteral("Betrag"), betrag.toVariant()}},
                              enr));
    ZELO_TRY(resIntSetzen(db, vnr));
    return guard.commit();
}

Result Staffel_aendern(Database &db, frame::Progress &progress, qint64 enr, const QString &bezeichnung, Currency betrag,
                       Aktualisiert *aktualisiert)
{
    if (aktualisiert)
        aktualisiert->reset();
    ZELO_TRY(Staffel_pruefen(bezeichnung, betrag));
    const Read<Staffel> alt = staffelLesen(db, enr);
    if (!alt.ok())
        return alt.result;
    if (!alt.found)
        return Result::failure(Versicherungen.datenFehler);
    {
        TransactionGuard guard(db);
        // The new designation and amount are committed before members are updated, so the tier
        // keeps them even if copying them to the members fails.
        ZELO_TRY(db.exec(QStringLiteral("UPDATE STAFFELBEITRAG SET Bezeichnung = ?, Betrag = ? WHERE ENr = ?"),
                         {bezeichnung.trimmed(), betrag.toVariant(), enr}));
        ZELO_TRY(resIntSetzen(db, alt.value.vnr));
        ZELO_TRY(guard.commit());
    }
    if (betrag == alt.value.betrag)
        return Result::success();
    // Members on this tier hold its ENr in StaffelNr. If there are none, nothing is copied to
    // members.
    const Read<qint64> n =
        db.readCount(QStringLiteral("MITGLIED_VERSICHERUNG"), QStringLiteral("StaffelNr = ?"), {enr});
    if (!n.ok())
        return n.result;
    if (n.value == 0)
        return Result::success();
    int anzahl = 0;
    ZELO_TRY(BeitraegeNeu(db, progress, alt.value.vnr, enr, betrag, &anzahl));
    if (aktualisiert)
        *aktualisiert = anzahl;
    return Result::success();
}

Result Staffel_loeschen(Database &db, qint64 enr)
{
    const Read<Staffel> s = staffelLesen(db, enr);
    if (!s.ok())
        return s.result;
    // A tier that is already gone counts as deleted.
    if (!s.found)
        return Result::success();
    const Read<qint64> n =
        db.readCount(QStringLiteral("MITGLIED_VERSICHERUNG"), QStringLiteral("StaffelNr = ?"), {enr});
    if (!n.ok())
        return n.result;
    // A tier still used by members is refused before anything is written.
    if (n.value > 0)
        return Result::failure(
            QStringLiteral("Dieser Beitragssatz ist noch Mitgliedern zugeordnet.\nLöschen nicht möglich!"));
    TransactionGuard guard(db);
    ZELO_TRY(resIntSetzen(db, s.value.vnr));
    ZELO_TRY(db.exec(QStringLiteral("DELETE FROM STAFFELBEITRAG WHERE ENr = ?"), {enr}));
    ZELO_TRY(guard.commit());
    // Closes the gap the deleted tier left, in a separate transaction after the delete is
    // committed.
    return StaffelbeitraegeSortieren(db, s.value.vnr);
}

Result Staffel_verschieben(Database &db, qint64 enr, int richtung)
{
    const Read<Staffel> s = staffelLesen(db, enr);
    if (!s.ok())
        return s.result;
    if (!s.found)
        return Result::success();
    // The numbers are made 1..n first and the list is read again. This way, swapping two
    // neighbours' SNr always exchanges two distinct values.
    ZELO_TRY(StaffelbeitraegeSortieren(db, s.value.vnr));
    const Read<std::vector<Staffel>> liste = Staffeln_lesen(db, s.value.vnr);
    if (!liste.ok())
        return liste.result;
    const auto &z = liste.value;
    for (int i = 0; i < int(z.size()); ++i) {
        if (z[i].enr != enr)
            continue;
        // A negative richtung moves the tier up one place, while zero or positive moves it down
        // one. At either end of the list nothing changes.
        const int j = i + (richtung < 0 ? -1 : 1);
        if (j < 0 || j >= int(z.size()))
            return Result::success();
        TransactionGuard guard(db);
        const QString sql = QStringLiteral("UPDATE STAFFELBEITRAG SET SNr = ? WHERE ENr = ?");
        // The two updates swap the neighbours' numbers and are committed together.
        ZELO_TRY(db.exec(sql, {z[j].snr, z[i].enr}));
        ZELO_TRY(db.exec(sql, {z[i].snr, z[j].enr}));
        return guard.commit();
    }
    return Result::success();
}

} // namespace zelo::billing
