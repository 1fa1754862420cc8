// The members' levy and insurance assignments of the new invoicing year. The
// definitions of both years and the assignments the new year already has are
// read once into memory, so that a federation's 30,000 members cost one insert
// per missing assignment and nothing more.

#include "Jahreswechselschritte.h"
#include "frame/Jahreswechselhilfen.h"
#include "store/Currency.h"

#include <QHash>
#include <QSet>
#include <vector>

namespace zelo::billing {

using frame::Progress;
using store::Database;
using store::Result;
using store::TransactionGuard;
using namespace frame::jahreswechsel;

namespace {

using Paar = std::pair<qint64, qint64>; // member, definition

// key of year n - 1 -> key of year n, read through a query of two columns.
Result zuordnungLesen(const Database &db, const QString &sql, const QVariantList &binds, QHash<qint64, qint64> &map)
{
    QSqlQuery q = db.prepare(sql);
    ZELO_TRY(ausfuehren(db, q, binds));
    while (q.next()) {
        const qint64 alt = q.value(0).toLongLong();
        if (!map.contains(alt))
            map.insert(alt, q.value(1).toLongLong());
    }
    return Result::success();
}

// The (member, definition) pairs that the definitions of a year already have,
// whatever Jahr the assignment rows carry: a member has each definition once.
Result vorhandenePaareLesen(const Database &db, const QString &sql, int jahr, QSet<Paar> &paare)
{
    QSqlQuery q = db.prepare(sql);
    ZELO_TRY(ausfuehren(db, q, {jahr}));
    while (q.next())
        paare.insert({q.value(0).toLongLong(), q.value(1).toLongLong()});
    return Result::success();
}

struct Umlagenzuordnung
{
    qint64 mnr = 0;
    qint64 unr = 0;
};

struct Versicherungszuordnung
{
    qint64 mnr = 0;
    qint64 vnr = 0;
    qint64 staffelNr = 0;
    QVariant betrag;
};

} // namespace

Result UmlagenZuordnung_uebernehmen(Database &db, Progress &progress, int jahr)
{
    QHash<qint64, qint64> umlage;
    ZELO_TRY(zuordnungLesen(db,
                            QStringLiteral("SELECT a.UNr, n.UNr FROM UMLAGE a JOIN UMLAGE n "
                                           "ON n.URNr = a.URNr AND n.Jahr = ? WHERE a.Jahr = ? ORDER BY a.UNr, n.UNr"),
                            {jahr, jahr - 1}, umlage));
    QSet<Paar> vorhanden;
    ZELO_TRY(vorhandenePaareLesen(db,
                                  QStringLiteral("SELECT z.MNr, z.UNr FROM MITGLIED_UMLAGE z "
                                                 "JOIN UMLAGE u ON u.UNr = z.UNr WHERE u.Jahr = ?"),
                                  jahr, vorhanden));
    std::vector<Umlagenzuordnung> alte;
    {
        QSqlQuery q = db.prepare(QStringLiteral("SELECT MNr, UNr FROM MITGLIED_UMLAGE WHERE Jahr = ? ORDER BY ZNr"));
        ZELO_TRY(ausfuehren(db, q, {jahr - 1}));
        while (q.next())
            alte.push_back({q.value(0).toLongLong(), q.value(1).toLongLong()});
    }

    QSqlQuery anlegen = db.prepare(QStringLiteral("INSERT INTO MITGLIED_UMLAGE (MNr, UNr, Jahr) VALUES (?, ?, ?)"));
    Punktfortschritt punkte(progress, QStringLiteral("Zuordnung Umlagen "), 21);
    // UmlageZuordnung_kopieren: one assignment in its own transaction.
    for (const Umlagenzuordnung &z : alte) {
        punkte.zeile();
        const qint64 neueUmlage = umlage.value(z.unr);
        if (neueUmlage == 0 || vorhanden.contains({z.mnr, neueUmlage}))
            continue;
        TransactionGuard guard(db);
        ZELO_TRY(ausfuehren(db, anlegen, {z.mnr, neueUmlage, jahr}));
        ZELO_TRY(guard.commit());
        vorhanden.insert({z.mnr, neueUmlage});
    }
    return Result::success();
}

Result VersicherungenZuordnung_uebernehmen(Database &db, Progress &progress, int jahr)
{
    QHash<qint64, qint64> versicherung;
    ZELO_TRY(zuordnungLesen(db,
                            QStringLiteral("SELECT a.VNr, n.VNr FROM VERSICHERUNG a JOIN VERSICHERUNG n "
                                           "ON n.VRNr = a.VRNr AND n.Jahr = ? WHERE a.Jahr = ? ORDER BY a.VNr, n.VNr"),
                            {jahr, jahr - 1}, versicherung));
    // A tier maps to the tier with the same SNr of the new insurance in the
    // old tier's slot.
    QHash<qint64, qint64> staffel;
    ZELO_TRY(zuordnungLesen(db,
                            QStringLiteral("SELECT a.ENr, n.ENr FROM STAFFELBEITRAG a "
                                           "JOIN VERSICHERUNG av ON av.VNr = a.VNr "
                                           "JOIN VERSICHERUNG nv ON nv.VRNr = av.VRNr AND nv.Jahr = ? "
                                           "JOIN STAFFELBEITRAG n ON n.VNr = nv.VNr AND n.SNr = a.SNr "
                                           "WHERE av.Jahr = ? ORDER BY a.ENr, nv.VNr, n.ENr"),
                            {jahr, jahr - 1}, staffel));
    QSet<Paar> vorhanden;
    ZELO_TRY(vorhandenePaareLesen(db,
                                  QStringLiteral("SELECT z.MNr, z.VNr FROM MITGLIED_VERSICHERUNG z "
                                                 "JOIN VERSICHERUNG v ON v.VNr = z.VNr WHERE v.Jahr = ?"),
                                  jahr, vorhanden));
    std::vector<Versicherungszuordnung> alte;
    {
        QSqlQuery q = db.prepare(QStringLiteral(
            "SELECT MNr, VNr, StaffelNr, Betrag FROM MITGLIED_VERSICHERUNG WHERE Jahr = ? ORDER BY ZNr"));
        ZELO_TRY(ausfuehren(db, q, {jahr - 1}));
        while (q.next())
            alte.push_back({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toLongLong(),
                            store::Currency::fromVariant(q.value(3)).toVariant()});
    }

    QSqlQuery anlegen = db.prepare(
        QStringLiteral("INSERT INTO MITGLIED_VERSICHERUNG (MNr, VNr, Jahr, Betrag, StaffelNr) VALUES (?, ?, ?, ?, ?)"));
    Punktfortschritt punkte(progress, QStringLiteral("Zuordnung Versicherungen "), 28);
    // VersicherungZuordnung_kopieren: one assignment in its own transaction.
    for (const Versicherungszuordnung &z : alte) {
        punkte.zeile();
        const qint64 neueVersicherung = versicherung.value(z.vnr);
        if (neueVersicherung == 0 || vorhanden.contains({z.mnr, neueVersicherung}))
            continue;
        const qint64 neueStaffel = z.staffelNr != 0 ? staffel.value(z.staffelNr) : 0;
        TransactionGuard guard(db);
        ZELO_TRY(ausfuehren(db, anlegen, {z.mnr, neueVersicherung, jahr, z.betrag, neueStaffel}));
        ZELO_TRY(guard.commit());
        vorhanden.insert({z.mnr, neueVersicherung});
    }
    return Result::success();
}

} // namespace zelo::billing
