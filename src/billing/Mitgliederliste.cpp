/*
 * Reads the persons of a selection together with the names of their gardens, and answers the
 * type-ahead search by handing it to the person list. Reading takes two statements: first the
 * persons, then every leaseholder-garden pair, gathered into a hash keyed by MNr and looked up by
 * each person's pnr.
 */
#include "Mitgliederliste.h"

#include <QHash>
#include <QSqlQuery>

namespace zelo::billing {

store::Result Mitgliederliste::lesen(store::Database &db, master::Personenauswahl auswahl)
{
    const store::Read<std::vector<master::Personzeile>> personen = master::Personen_lesen(db, auswahl);
    if (!personen.ok())
        return personen.result;
    QHash<qint64, QString> gaerten;
    QSqlQuery q = db.prepare(QStringLiteral("SELECT pa.MNr, g.GBez FROM PAECHTER pa JOIN GARTEN g ON g.GNr = pa.GNr "
                                            "ORDER BY pa.MNr, g.Kolonie, g.GNr"));
    q.setForwardOnly(true);
    if (!q.exec())
        return store::Result::failure(store::Database::errorText(q));
    // Rows come in the order MNr, Kolonie, GNr, so a person's garden names are joined in that
    // order, e.g. gardens "A" and "B" become "A, B"; the first name gets no separator because the
    // string is still empty.
    while (q.next()) {
        QString &g = gaerten[q.value(0).toLongLong()];
        g += (g.isEmpty() ? QString() : QStringLiteral(", ")) + q.value(1).toString().trimmed();
    }
    // Both reads have succeeded by this point, so a failed read returns early and leaves the
    // previous list untouched; the rows are rebuilt from m_liste so they follow its order, and a
    // person without a garden gets an empty string.
    m_liste.setzen(personen.value);
    m_zeilen.clear();
    m_zeilen.reserve(m_liste.zeilen().size());
    for (const master::Personzeile &p : m_liste.zeilen())
        m_zeilen.push_back({p.pnr, p.name, p.vorname, gaerten.value(p.pnr)});
    return store::Result::success();
}

int Mitgliederliste::suchen(const QString &name) const
{
    return m_liste.suchen(name);
}

} // namespace zelo::billing
