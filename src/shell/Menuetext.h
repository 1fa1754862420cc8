#pragma once

#include "frame/AppContext.h"

#include <QString>

namespace zelo::frame {

// Captions of the menu items that follow the data: the two statement items
// follow the closing form of the oldest open booking year, the community-work
// item follows the association's own word for it.
struct Menuetexte
{
    bool gelesen = false; // false while there is no program status yet, or it cannot be read
    QString guvAufbau;
    QString bilanzAufbau;
    QString gemArbeit;
};

Menuetexte Menuetext_lesen(store::Database &db);

} // namespace zelo::frame
