#pragma once

#include "frame/AppContext.h"

#include <QString>
#include <functional>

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

// Whether the closing form of the booking year is confirmed: the
// ABSCHLUSSSTEUERUNG row of ctx.bookingYear, or of the oldest open booking year
// while no booking year has been chosen (or it has no row).
bool Abschlussform_bestaetigt(AppContext &ctx);

// The guard in front of the voucher, payment, opening-balance, statement and
// closing screens: true when the closing form is confirmed. Otherwise asks the
// user to fix it first, lets festlegen open the closing-control screen (none
// yet: nothing opens) and tests again.
bool Abschlussform_pruefen(AppContext &ctx, const std::function<void()> &festlegen);

} // namespace zelo::frame
