#pragma once

#include "Einzelabrechnungsdialog.h"

namespace zelo::billing {

// "Wasser: Jahresrechnung": the annual bill of the current meter, standard or
// at a change of tenant (final bill, first bill with or without intermediate
// reading).
class TFAbWasserAbJahres : public Einzelabrechnungsdialog
{
public:
    TFAbWasserAbJahres(frame::AppContext &ctx, const Zaehlerart &art, const Zaehlerliste &zaehler, int jahr,
                       QString &rdatum, QWidget *parent = nullptr)
        : Einzelabrechnungsdialog(ctx, art, Art::Jahres, zaehler, jahr, rdatum, parent)
    {
    }
};

// "Strom: Jahresabrechnung", the electricity twin under its own name.
class TFAbStromAbJahres : public TFAbWasserAbJahres
{
public:
    TFAbStromAbJahres(frame::AppContext &ctx, const Zaehlerliste &zaehler, int jahr, QString &rdatum,
                      QWidget *parent = nullptr)
        : TFAbWasserAbJahres(ctx, Zaehlerart::strom(), zaehler, jahr, rdatum, parent)
    {
    }
};

} // namespace zelo::billing
