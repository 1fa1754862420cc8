/*
 * Runs the accounting part of the calendar-year change under a progress window, then moves the
 * invoicing year when the status lags behind. Closing-control rows for jahr are filled from jahr -
 * 1 before the accounts are taken over, and any failure returns at once.
 */
#include "Jahreswechsel.h"

#include "JahreswechselRechnung.h"
#include "accounting/Jahreswechselkonten.h"
#include "frame/AppContext.h"
#include "frame/Jahreswechselhilfen.h"
#include "frame/Programmstatus.h"

namespace zelo::frame {

using store::Database;
using store::Result;
using store::TransactionGuard;
using namespace jahreswechsel;
using accounting::AbschlusssteuerungFuellen;
using accounting::Konten_uebernehmen;

Result JahreswechselKalender(AppContext &ctx, int jahr)
{
    {
        Fortschrittsfenster fenster(ctx.progress, QStringLiteral("Jahreswechsel durchführen"),
                                    QStringLiteral("Abschlußverfahren"));
        ZELO_TRY(AbschlusssteuerungFuellen(ctx.db, jahr, jahr - 1));
        fenster.text(QStringLiteral("Konten übernehmen"));
        ZELO_TRY(Konten_uebernehmen(ctx.db, jahr));
    }
    // The progress window has closed with the inner block before the invoicing step opens its own.
    Result r;
    const Programmstatus status = Programmstatus_lesen(ctx.db, &r);
    ZELO_TRY(r);
    if (!status.vorhanden)
        return Result::failure(QStringLiteral("Der Programmstatus fehlt."));
    // With jahr 2025 and Jahresrechnung 2023, the invoicing change runs for 2024; with
    // Jahresrechnung 2024, nothing more is done.
    if (status.jahresrechnung < jahr - 1)
        return JahreswechselRechnung(ctx, jahr - 1);
    return Result::success();
}

} // namespace zelo::frame
