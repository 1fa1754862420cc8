#pragma once

#include "store/Database.h"
#include "store/Result.h"

#include <QDate>
#include <QString>
#include <vector>

namespace zelo::master {

using store::Database;
using store::Read;
using store::Result;

// A child (KIND); one row is shared by all persons related to it.
struct Kinddaten
{
    qint64 kindNr = 0;
    QString name, vorname, gebDat;
    QString geschlecht = QStringLiteral("w"); // "w" Mädchen, "m" Junge
    QString text;
};

// A relationship of the person to a child (BEZIEHUNG) with the child's data.
struct Kindbeziehung
{
    qint64 enr = 0;
    qint64 pnr = 0;
    QString bezeichnung;
    Kinddaten kind;
};

// The person's children, by name and first name.
Read<std::vector<Kindbeziehung>> Kinder_lesen(Database &db, qint64 pnr);
Read<Kindbeziehung> Kindbeziehung_lesen(Database &db, qint64 enr);
// The children not yet related to the person, by name or by first name.
Read<std::vector<Kinddaten>> Kinder_zur_Auswahl(Database &db, qint64 pnr, bool nachVorname = false);

// Relates the person to an existing child and sets PERSON.Kinder.
Result Kind_zuordnen(Database &db, qint64 pnr, qint64 kindNr, const QString &bezeichnung, qint64 *enr = nullptr);
// A new child related to the person. Name and first name are required; the
// birth date is checked and normalised.
Result Kind_neu(Database &db, qint64 pnr, Kinddaten &kind, const QString &bezeichnung, const QDate &heute,
                qint64 *enr = nullptr);
// Changes the child of the relationship and the relationship text.
Result Kind_aendern(Database &db, qint64 enr, Kinddaten &kind, const QString &bezeichnung, const QDate &heute);

// The question before a relationship is removed: whether the child's data go
// with it (no other person is related to the child) or only the relationship.
Read<QString> Kind_aufheben_frage(Database &db, qint64 enr);
// Removes the relationship, the child when nobody else is related to it, and
// clears PERSON.Kinder when the person has no child left.
Result Kind_aufheben(Database &db, qint64 enr);

// The other persons related to a child ("Weitere Beziehungen").
struct WeitereBeziehung
{
    qint64 pnr = 0;
    QString name, vorname, bezeichnung;
};
Read<std::vector<WeitereBeziehung>> Weitere_Beziehungen(Database &db, qint64 kindNr, qint64 ohnePnr);

} // namespace zelo::master
