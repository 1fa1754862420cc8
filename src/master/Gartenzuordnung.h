#pragma once

#include "store/Database.h"
#include "store/Result.h"

#include <QString>
#include <vector>

namespace zelo::master {

using store::Database;
using store::Read;
using store::Result;

// The garden a person leases, with its colony and the colony's warden.
struct Gartendaten
{
    QString gnr, gbez;
    int kolonie = 0;
    QString kolonieText;
    QString obmannName, obmannVorname;
    double flaeche = 0, wohnflaeche = 0, grundflaeche = 0;
    QString text;
};

// The person's garden; found is false when the person leases none.
Read<Gartendaten> Garten_der_Person(Database &db, qint64 pnr);

// Whether GARTEN has any row.
Read<bool> Gaerten_vorhanden(Database &db);
QString KeineGaertenMeldung();

// Only members with a joining date can be given a garden.
Result Garten_zuordnung_erlaubt(Database &db, qint64 pnr);

// Gives the member the garden whose number was typed (member-screen reading
// of the number). The same garden again changes nothing. Refused for an
// unknown number or a garden another tenant leases.
Result Garten_zuordnen(Database &db, qint64 pnr, const QString &eingabe);
// The same for a garden chosen by its key from the list of free gardens.
Result Garten_zuordnen_schluessel(Database &db, qint64 pnr, const QString &gnr);
QString GartenzuordnungLoeschenFrage();
// Ends the person's tenancy and frees the garden.
Result Gartenzuordnung_entfernen(Database &db, qint64 pnr);

// A garden of the list "Freie Gärten".
struct FreierGarten
{
    QString gnr, gbez;
    int kolonie = 0;
};
// The gardens without tenant, in key order; the person's own garden is listed
// too, so that choosing it again keeps it. Refused with a note when there are
// no gardens at all or none is free.
Read<std::vector<FreierGarten>> Freie_Gaerten(Database &db, qint64 pnr);

// GARTEN.Paechter of every garden set to whether a tenant exists, in one
// statement.
Result Paechterkennzeichen_abgleichen(Database &db);

} // namespace zelo::master
