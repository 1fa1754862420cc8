#pragma once

#include "Einzelabrechnungsdialog.h"

namespace zelo::billing {

// "Wasser: Zwischenabrechnung": at a change of tenant with an intermediate
// reading, the final bill of the predecessor and the advance payment of the
// successor for the rest of the year.
class TFAbWasserAbZwischen : public Einzelabrechnungsdialog
{
public:
    TFAbWasserAbZwischen(frame::AppContext &ctx, const Zaehlerart &art, const Zaehlerliste &zaehler, int jahr,
                         QString &rdatum, QWidget *parent = nullptr)
        : Einzelabrechnungsdialog(ctx, art, Art::Zwischen, zaehler, jahr, rdatum, parent)
    {
    }
};

// The electricity twin under its own name.
class TFAbStromAbZwischen : public TFAbWasserAbZwischen
{
public:
    TFAbStromAbZwischen(frame::AppContext &ctx, const Zaehlerliste &zaehler, int jahr, QString &rdatum,
                        QWidget *parent = nullptr)
        : TFAbWasserAbZwischen(ctx, Zaehlerart::strom(), zaehler, jahr, rdatum, parent)
    {
    }
};

} // namespace zelo::billing
