#pragma once

#include "Zaehlerart.h"
#include "reports/Report.h"
#include "store/Database.h"

#include <QDateTime>

namespace zelo::billing {

// The reading list taken along when the meters are read: every meter not
// deleted with its last reading and empty columns for the new one.
class TFAbWasserZStListeDruck
{
public:
    enum class Folge { Zaehlernummer, KolonieGarten, Garten };

    // "Wasserzähler:  Ableseliste Zählerstände".
    static QString titel(const Zaehlerart &art)
    {
        return art.zaehlerwort + QStringLiteral(":  Ableseliste Zählerstände");
    }
    static store::Read<std::vector<reports::Row>> rows(const store::Database &db, const Zaehlerart &art, Folge folge);
    static reports::Report build(const Zaehlerart &art, std::vector<reports::Row> rows, const QString &verein,
                                 const QDateTime &printDate);
    // Refused with "Es sind keine Daten vorhanden!" when there is no meter.
    static store::Result create(store::Database &db, const Zaehlerart &art, Folge folge, const QDateTime &printDate,
                                reports::Report &report);
};

} // namespace zelo::billing
