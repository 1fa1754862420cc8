/*
 * Runs the billing steps for a new invoicing year in a fixed order under one progress window and
 * stops at the first failure. The status row is updated last, so a failed copy step leaves the
 * business year unchanged. The step functions for levy and insurance assignments receive the
 * progress reporter themselves.
 */
#include "JahreswechselRechnung.h"

#include "accounting/Konten.h"
#include "billing/Jahreswechselschritte.h"
#include "frame/AppContext.h"
#include "frame/Jahreswechselhilfen.h"

namespace zelo::frame {

using store::Database;
using store::Result;
using store::TransactionGuard;
using namespace jahreswechsel;
using namespace billing;

namespace {

Result statusFortschreiben(Database &db, int jahr)
{
    TransactionGuard guard(db);
    // Every status row gets Jahresrechnung = jahr and JErstellung = jahr - 1; the statement runs
    // in its own guard after all copy steps have succeeded.
    ZELO_TRY(
        db.exec(QStringLiteral("UPDATE PROGRAMMSTATUS SET Jahresrechnung = ?, JErstellung = ?"), {jahr, jahr - 1}));
    return guard.commit();
}

} // namespace

Result JahreswechselRechnung(AppContext &ctx, int jahr)
{
    Database &db = ctx.db;
    Fortschrittsfenster fenster(ctx.progress, QStringLiteral("Datenübernahme"), QStringLiteral("Rechnungsdaten"));
    // Posting items come first and are called with the year-change caller kind.
    ZELO_TRY(accounting::RechnungspostenFuellen(db, jahr, accounting::RPAufrufer::Jahreswechsel));
    ZELO_TRY(RechnungstexteFuellen(db, jahr));
    fenster.text(QStringLiteral("Umlagen "));
    ZELO_TRY(UmlagenDef_uebernehmen(db, jahr));
    fenster.text(QStringLiteral("Versicherungen"));
    ZELO_TRY(VersicherungenDef_uebernehmen(db, jahr));
    fenster.text(QStringLiteral("Zuordnung Umlagen "));
    ZELO_TRY(UmlagenZuordnung_uebernehmen(db, ctx.progress, jahr));
    fenster.text(QStringLiteral("Zuordnung Versicherungen "));
    ZELO_TRY(VersicherungenZuordnung_uebernehmen(db, ctx.progress, jahr));
    ZELO_TRY(Zaehlerzeitraeume_uebernehmen(db, jahr));
    return statusFortschreiben(db, jahr);
}

} // namespace zelo::frame
