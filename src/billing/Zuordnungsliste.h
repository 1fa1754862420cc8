#pragma once

#include "Jahreszuordnung.h"
#include "reports/Report.h"

#include <QDateTime>
#include <vector>

namespace zelo::frame {
class AppContext;
}

namespace zelo::billing {

// The lists "Versicherungen pro Mitglied" and "Umlagen pro Mitglied": for
// every person (not deleted) with assignments of the year, in name order, a
// block with the name, colony/garden and contribution class, the assigned
// insurances (levies) with tier and amount, and the person's sum. A block
// that does not fit on the rest of a page starts on the next one. The list
// ends with the number of persons and the grand total; its columns are as
// wide as the longest texts of the year need.
class TFAbJahresZuordnungListeDruck
{
public:
    // Left edges and widths (mm) of the text columns; the amounts keep their
    // place at the right margin.
    struct Spalten
    {
        qreal name = 0, gartenX = 0, garten = 0, statusX = 0, status = 0;
    };
    static Spalten spalten(const Zuordnungsart &art, const std::vector<reports::Row> &rows);
    // Rows: PNr, Person, Garten, Status, Bezeichnung, Staffel, Betrag.
    static store::Result rows(Database &db, const Zuordnungsart &art, int jahr, std::vector<reports::Row> &rows);
    static reports::Report build(const Zuordnungsart &art, std::vector<reports::Row> rows, int jahr,
                                 const QDateTime &printDate);
    static store::Result create(frame::AppContext &ctx, const Zuordnungsart &art, int jahr, reports::Report &report);
};

class TFAbJahresVersicherungListeMitVerDruck
{
public:
    static store::Result create(frame::AppContext &ctx, int jahr, reports::Report &report)
    {
        return TFAbJahresZuordnungListeDruck::create(ctx, Versicherungszuordnung, jahr, report);
    }
};

class TFAbJahresUmlageListeMitUmlDruck
{
public:
    static store::Result create(frame::AppContext &ctx, int jahr, reports::Report &report)
    {
        return TFAbJahresZuordnungListeDruck::create(ctx, Umlagenzuordnung, jahr, report);
    }
};

} // namespace zelo::billing
