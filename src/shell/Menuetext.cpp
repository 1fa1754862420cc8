#include "Menuetext.h"

#include "frame/Programmstatus.h"

#include <QSqlQuery>

namespace zelo::frame {

namespace {

// Abschlusstyp and Bestaetigt of the closing-control row of a year; empty
// when the year has none.
struct Abschlusszeile
{
    bool vorhanden = false;
    QString typ;
    bool bestaetigt = false;
};

Abschlusszeile Abschlusszeile_lesen(store::Database &db, int jahr)
{
    Abschlusszeile z;
    QSqlQuery q = db.prepare(QStringLiteral("SELECT Abschlusstyp, Bestaetigt FROM ABSCHLUSSSTEUERUNG WHERE Jahr = ?"));
    q.addBindValue(jahr);
    if (!db.exec(q) || !q.next())
        return z;
    z.vorhanden = true;
    z.typ = q.value(0).toString();
    z.bestaetigt = q.value(1).toInt() != 0;
    return z;
}

} // namespace

Menuetexte Menuetext_lesen(store::Database &db)
{
    Menuetexte t;
    store::Result gelesen;
    const Programmstatus status = Programmstatus_lesen(db, &gelesen);
    if (!gelesen || !status.vorhanden)
        return t;
    t.gelesen = true;
    if (Abschlusszeile_lesen(db, status.jahresabschluss).typ == QStringLiteral("e")) {
        t.guvAufbau = QStringLiteral("Aufbau Einnahmen-Ausgaben-Überschußrechnung");
        t.bilanzAufbau = QStringLiteral("Aufbau Vermögensübersicht");
    } else {
        t.guvAufbau = QStringLiteral("Aufbau Gewinn- und Verlustrechnung");
        t.bilanzAufbau = QStringLiteral("Aufbau Bilanz");
    }
    const store::Read<QVariant> gemArbeit = db.read(QStringLiteral("SELECT TextGemArbeit FROM VEREIN"));
    if (!gemArbeit.ok())
        return {};
    t.gemArbeit = gemArbeit.value.toString();
    // A blank caption would hide the item; start-up fills the text, but the
    // association screen may empty it again.
    if (t.gemArbeit.trimmed().isEmpty())
        t.gemArbeit = QStringLiteral("Gemeinschaftsarbeit");
    return t;
}

} // namespace zelo::frame
