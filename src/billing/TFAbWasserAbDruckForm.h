#pragma once

#include "Abrechnungsdruck.h"
#include "master/Verein.h"
#include "reports/Report.h"

#include <QDateTime>

namespace zelo::billing {

// The bill letter: one letter per marked bill (RFNr > 0, in RFNr order),
// addressed to the billed person for a window envelope, with the readings,
// the amounts and the amount to pay. Water and electricity alike.
class TFAbWasserAbDruckForm
{
public:
    // "Wasserabrechnungen" / "Stromabrechnungen".
    static QString titel(const Zaehlerart &art) { return art.wort + QStringLiteral("abrechnungen"); }

    // The texts of each letter, ready for the bands (tested as data).
    static std::vector<reports::Row> rows(const std::vector<Abrechnungsbrief> &briefe, const Briefvorgaben &vorgaben);
    static reports::Report build(const Zaehlerart &art, std::vector<reports::Row> rows,
                                 const master::Vereinsdaten &verein, const QDateTime &printDate);
    // The letters of the marked bills; anzahl receives their number.
    static store::Result create(store::Database &db, const Zaehlerart &art, const QDateTime &printDate,
                                reports::Report &report, int *anzahl = nullptr);

    // The sender line above the address: the association's own one, or its
    // name and address when none is kept.
    static QString absender(const master::Vereinsdaten &verein);
};

} // namespace zelo::billing
