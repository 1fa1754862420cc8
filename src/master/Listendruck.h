#pragma once

#include "reports/Report.h"
#include "reports/StandardBands.h"

#include <QString>
#include <vector>

namespace zelo::master {

// A column of the master-data lists: caption, the row field it prints, its
// place in mm, and whether it is summed ("Summe:" line at the end).
struct Listenspalte
{
    QString titel;
    QString feld;
    qreal x = 0;
    qreal breite = 0;
    Qt::Alignment ausrichtung = Qt::AlignLeft;
    bool summe = false;
    int nachkomma = 2; // for summed columns
};

// Builds the common form of the garden and colony lists: a heading (with
// "(Fortsetzung)" on following pages) and a second line, the column captions,
// one line per row and, where columns are summed, a line "Summe:" at the end.
// Summed fields hold numbers; the other fields hold their printed text.
reports::Report Listendruck(const QString &titel, const QString &zweiteZeile, const std::vector<Listenspalte> &spalten,
                            std::vector<reports::Row> zeilen, const QDateTime &druckdatum, bool quer = true);

// A number in German notation with the given decimals ("1.234,50").
QString Zahltext(double wert, int nachkomma = 2);

} // namespace zelo::master
