#pragma once

#include "Blockdefinition.h"
#include "store/Currency.h"

namespace zelo::billing {

struct Umlage
{
    Blockeintrag eintrag;
    store::Currency betrag;
};

Read<int> AnzahlUmlagen(Database &db, int jahr);
Read<int> FreieURNr(Database &db, int jahr);
Read<bool> UmlageZuordnungVorhanden(Database &db, qint64 unr);
Read<bool> UmlageKontenBebucht(Database &db, qint64 unr);

Read<std::vector<Umlage>> Umlagen_lesen(Database &db, int jahr);

// The amount each assigned member pays must be greater than 0.
Result Umlagebetrag_pruefen(store::Currency betrag);
Result Umlage_anlegen(Database &db, int jahr, const QString &bezeichnung, const QString &kurzbezeichnung,
                      store::Currency betrag, qint64 *unr = nullptr);
// Members pay the levy's current amount, so a new amount needs no update run.
Result Umlage_aendern(Database &db, qint64 unr, const QString &bezeichnung, const QString &kurzbezeichnung,
                      store::Currency betrag);
Result Umlage_loeschen(Database &db, qint64 unr);
Result Umlage_verschieben(Database &db, qint64 unr, int richtung);

} // namespace zelo::billing
