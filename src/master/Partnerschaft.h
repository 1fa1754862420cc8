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

// A person's partnership and the partner's data the screen shows.
struct Partnerschaft
{
    qint64 enr = 0;
    qint64 pnr1 = 0;    // the person on whose record it was created
    qint64 pnr2 = 0;    // the partner chosen then
    qint64 partner = 0; // the other side, seen from the person asked about
    bool ehe = false;
    QString datum; // "seit"
    QString partnerName, partnerVorname, partnerGebDat, partnerGeschlecht, partnerBeitragsschluessel;
    bool partnerMitglied = false;
};

// The partnership of the person (as PNr1, else as PNr2); found is false
// without one.
Read<Partnerschaft> Partnerschaft_lesen(Database &db, qint64 pnr);

// A person the partner choice offers.
struct Partnerkandidat
{
    qint64 pnr = 0;
    QString name, vorname, gebDat;
    // "Name, Vorname" as the choice shows it.
    QString anzeige() const { return name + QStringLiteral(", ") + vorname; }
};
// Persons of the sex "w" or "m" who are not deleted, have no partner and are
// not the person itself, ordered by name.
Read<std::vector<Partnerkandidat>> Partnerkandidaten(Database &db, qint64 pnr, const QString &geschlecht);
// The sex the choice starts with: the opposite one ("w" for a man, else "m").
QString Partnerwahl_Startgeschlecht(const QString &geschlechtDerPerson);

// Creates the partnership of pnr (PNr1) with partner (PNr2) and sets both
// Partner flags. Refused when either already has a partner.
Result Partner_zuordnen(Database &db, qint64 pnr, qint64 partner, qint64 *enr = nullptr);
// "verheiratet" and "seit" of a partnership.
Result Partnerschaft_speichern(Database &db, qint64 enr, bool ehe, QString &datum, const QDate &heute);

// Dissolving is refused while either side pays the partner contribution.
Result Partner_aufheben_pruefen(Database &db, qint64 pnr);
QString PartnerAufhebenWarnung();
// Removes the partnership and both Partner flags.
Result Partner_aufheben(Database &db, qint64 pnr);

} // namespace zelo::master
