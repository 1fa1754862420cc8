/*
 * Drives program start-up. Startsequenz creates the work folder and copies the pictures, connects
 * the data folder, then checks the data version, the required tables and the data-directory entry.
 * After that it runs first initialisation, the calendar-year change, the currency, the log folder,
 * the background picture and the community-work texts, in that order. Each exit records a
 * Startende, which Menuzustand_nach turns into menu flags. Erstinitialisierung and
 * Jahreswechsel_pruefen return a Schritt that continues, ends because the user declined, or
 * carries an error. Aufruestschritte_anmelden registers the repair functions that the store runs
 * as upgrade steps when a data folder is opened.
 */
#include "Startup.h"

#include "JahreswechselRechnung.h"
#include "billing/Jahreswechselschritte.h"

#include "Jahreswechsel.h"
#include "Pfade.h"
#include "Programm.h"
#include "accounting/Jahreswechselkonten.h"
#include "accounting/Konten.h"
#include "billing/Zaehler.h"
#include "frame/Programmstatus.h"
#include "frame/Verzeichnis.h"
#include "store/Privat.h"
#include "store/Upgrade.h"

#include <QDir>
#include <QSqlQuery>
#include <utility>
#include <vector>

namespace zelo::frame {

using store::Result;
using store::TransactionGuard;

namespace {

QString jahrText(int jahr)
{
    return QString::number(jahr);
}

// Runs a prepared UPDATE once per entry.
template <typename Binder> Result fuerJedeZeile(store::Database &db, const QString &sql, int anzahl, Binder binden)
{
    // The statement is prepared once and rebound for each entry. The first failing exec stops the
    // loop, and the updates already run stay unless the caller's transaction is rolled back.
    QSqlQuery upd = db.prepare(sql);
    for (int i = 0; i < anzahl; ++i) {
        binden(upd, i);
        ZELO_TRY(db.exec(upd));
    }
    return Result::success();
}

} // namespace

Menuzustand Menuzustand_nach(Startende ende)
{
    switch (ende) {
    case Startende::Abgeschlossen:
        // Only a completed start turns on all five flags.
        return {true, true, true, true, true};
    case Startende::VersionVeraltet:
    case Startende::DatenverzeichnisUngueltig:
        return {false, false, false, false, false};
    case Startende::JahrNichtBestaetigt:
    // After a store error the data are in an unknown state, and without a data
    // folder there are none: only the data-folder functions (backup, import of
    // the last copy) stay usable.
    case Startende::DatenordnerAbgelehnt:
    case Startende::Datenbankfehler:
        return {false, false, false, false, true};
    case Startende::JahreswechselAbgelehnt:
        // A declined year change keeps the last two flags on, one more than after a store error.
        return {false, false, false, true, true};
    }
    // Reached only for a value outside the listed enumerators.
    return {false, false, false, false, false};
}

int Versionsnummer(const QString &stand)
{
    // Characters 0, 2 and 3 are used and character 1 is skipped. For example, "3.00" gives 300,
    // "3.1" is too short and gives -1, and "3.x0" gives -1.
    if (stand.size() < 4)
        return -1;
    const QChar a = stand.at(0), b = stand.at(2), c = stand.at(3);
    const auto ziffer = [](QChar z) { return z >= QLatin1Char('0') && z <= QLatin1Char('9'); };
    if (!ziffer(a) || !ziffer(b) || !ziffer(c))
        return -1;
    return 100 * (a.unicode() - '0') + 10 * (b.unicode() - '0') + (c.unicode() - '0');
}

store::Read<bool> Update_OK(store::Database &db)
{
    // A data folder without a VERSION table counts as outdated, not as a store error.
    if (!db.tableNames().contains(QStringLiteral("VERSION"), Qt::CaseInsensitive))
        return store::Read<bool>::of(false);
    const store::Read<QVariant> stand = db.read(QStringLiteral("SELECT Stand FROM VERSION"));
    if (!stand.ok())
        return store::Read<bool>::failed(stand.result);
    // A VERSION table without a row also counts as outdated.
    return store::Read<bool>::of(stand.found &&
                                 Versionsnummer(stand.value.toString()) >= Programm::benoetigteDatenversion);
}

Result OpenDBTables(store::Database &db)
{
    // Only the presence of each table is checked, ignoring case; the columns are not checked.
    static const QStringList tabellen{QStringLiteral("PROGRAMMSTATUS"),
                                      QStringLiteral("RECHNUNGSSTEUERUNG"),
                                      QStringLiteral("ZAHLUNGSSTEUERUNG"),
                                      QStringLiteral("RECHNUNGSPOSTEN"),
                                      QStringLiteral("KONTO"),
                                      QStringLiteral("KONTENRAHMEN"),
                                      QStringLiteral("KONTENBLATT"),
                                      QStringLiteral("KONTENBLATTDETAIL"),
                                      QStringLiteral("BUCHUNG"),
                                      QStringLiteral("VEREIN"),
                                      QStringLiteral("VERZEICHNIS"),
                                      QStringLiteral("ABSCHLUSSSTEUERUNG"),
                                      QStringLiteral("PERSON"),
                                      QStringLiteral("GARTEN"),
                                      QStringLiteral("ZAHLUNG"),
                                      QStringLiteral("PARTNERSCHAFT"),
                                      QStringLiteral("RECHNUNGSTEXT")};
    // The names are fetched once; the first missing table ends the check with its name and the
    // data folder in the message.
    const QStringList vorhanden = db.tableNames();
    for (const QString &t : tabellen) {
        if (!vorhanden.contains(t, Qt::CaseInsensitive))
            return Result::failure(QStringLiteral("Die Tabelle %1 fehlt im Datenordner %2.")
                                       .arg(t, QDir::toNativeSeparators(db.dataFolder())));
    }
    return Result::success();
}

Schritt Erstinitialisierung(AppContext &ctx)
{
    store::Database &db = ctx.db;
    Result r;
    const Programmstatus status = Programmstatus_lesen(db, &r);
    if (!r)
        return Schritt::fehler(r);
    // A folder that already has a status row needs no initialisation.
    if (status.vorhanden)
        return Schritt::fortsetzen();

    ctx.dialogs.information(QStringLiteral("Programminitialisierung"));
    const int jahr = ctx.today().year();
    if (!ctx.dialogs.askYesNo(QStringLiteral("Jahr ") + jahrText(jahr) + QStringLiteral(" korrekt?"))) {
        ctx.dialogs.information(QStringLiteral("Bitte stellen Sie das Rechnerdatum korrekt ein  und starten "
                                               "anschließend den Rechner und das Programm neu!"));
        // A rejected year ends the start before anything is written.
        return Schritt::beenden();
    }

    TransactionGuard tx(db);
    // The status row is written only if there still is none, in the same
    // transaction as the rest: a start that lost a race (or a repeated call)
    // adds nothing.
    // The one-time repair is one of the upgrade steps, done when the data
    // folder was opened: the new status row carries its marker.
    QSqlQuery neu = db.prepare(
        QStringLiteral("INSERT INTO PROGRAMMSTATUS (Jahresrechnung, Jahresabschluss, Kalenderjahr, JErstellung, "
                       "ResText) SELECT ?, ?, ?, ?, ? WHERE NOT EXISTS (SELECT 1 FROM PROGRAMMSTATUS)"));
    // Bound in column order: Jahresrechnung, Jahresabschluss and Kalenderjahr get jahr,
    // JErstellung gets jahr - 1, and ResText gets the repair marker. For 2025 that is 2025, 2025,
    // 2025, 2024 and the marker.
    for (const QVariant &wert : {QVariant(jahr), QVariant(jahr), QVariant(jahr), QVariant(jahr - 1),
                                 QVariant(QString::fromLatin1(Einmalreparatur_Kennung))})
        neu.addBindValue(wert);
    r = db.exec(neu);
    // No inserted row means another start has already written the status row, so the set-up steps
    // below are skipped.
    if (r && neu.numRowsAffected() == 0)
        return Schritt::fortsetzen();
    // Each following step runs only if everything before it succeeded, and the commit happens only
    // when all of them have.
    if (r)
        r = accounting::RechnungspostenFuellen(db, jahr);
    // Posting items are filled for the following year too, not only the current one.
    if (r)
        r = accounting::RechnungspostenFuellen(db, jahr + 1);
    if (r)
        r = billing::Rechnungstexte_anlegen(db, jahr);
    if (r)
        r = db.exec(QStringLiteral("UPDATE ZAHLUNGSSTEUERUNG SET KontoNr = ?"), {20000});
    // A carry-forward account is created for jahr for each of the three numbers, in the listed
    // order.
    for (const int konto : {9800, 9801, 9000}) {
        if (r)
            r = accounting::VortragKontoAnlegen(db, jahr, konto);
    }
    // Deleting first leaves exactly one closing-control row for jahr: type "b", unconfirmed and
    // unbooked.
    if (r)
        r = db.exec(QStringLiteral("DELETE FROM ABSCHLUSSSTEUERUNG WHERE Jahr = ?"), {jahr});
    if (r)
        r = db.exec(QStringLiteral("INSERT INTO ABSCHLUSSSTEUERUNG (Jahr, Abschlusstyp, Bestaetigt, Gebucht) "
                                   "VALUES (?, ?, ?, ?)"),
                    {jahr, QStringLiteral("b"), 0, 0});
    if (r)
        r = tx.commit();
    return r ? Schritt::fortsetzen() : Schritt::fehler(r);
}

Schritt Jahreswechsel_pruefen(AppContext &ctx)
{
    store::Database &db = ctx.db;
    Result r;
    const Programmstatus status = Programmstatus_lesen(db, &r);
    if (!r)
        return Schritt::fehler(r);
    const int jahr = ctx.today().year();
    // Nothing is done without a status row, or when the stored calendar year is not behind
    // today's.
    if (!status.vorhanden || status.kalenderjahr >= jahr)
        return Schritt::fortsetzen();

    const QString frage = QStringLiteral("Jahreswechsel auf ") + jahrText(jahr) +
                          QStringLiteral(" durchführen?\r\n Falls die letzte Datensicherung nicht mehr aktuell ist,"
                                         "\r\n bitte abbrechen und zuerst Datensicherung durchführen!");
    // Declining leaves the data untouched and ends the start.
    if (!ctx.dialogs.askOkCancel(frage)) {
        ctx.dialogs.information(QStringLiteral("Bitte führen sie eine Datensicherung durch \r\n"
                                               "und erlauben den Jahreswechsel beim nächsten Start!"));
        return Schritt::beenden();
    }

    TransactionGuard tx(db);
    // Missing annual invoices are only reported; the change still goes on.
    if (status.jErstellung < status.jahresrechnung)
        ctx.dialogs.information(QStringLiteral("Für ") + jahrText(status.jahresrechnung) +
                                QStringLiteral(" wurden keine Jahresrechnungen erstellt!"));
    // A gap of several years is closed in one step.
    const int abschluss = std::max(status.jahresabschluss, jahr - 1);
    r = db.exec(QStringLiteral("UPDATE PROGRAMMSTATUS SET Kalenderjahr = ?, Jahresabschluss = ? WHERE Nr = ?"),
                {jahr, abschluss, status.nr});
    if (r)
        r = JahreswechselKalender(ctx, jahr);
    int offenesBelegjahr = 0;
    if (r)
        r = accounting::Belegjahr_offen_halten(db, status.jahresabschluss, offenesBelegjahr);
    if (r)
        r = tx.commit();
    if (!r)
        return Schritt::fehler(r);
    // The hint comes after the commit, so it is shown only once the change has been stored.
    if (offenesBelegjahr != 0)
        ctx.dialogs.information(
            QStringLiteral("Für das Buchungsjahr %1 sind noch erfasste Belege vorhanden, die nicht gebucht sind.\r\n"
                           "Das Buchungsjahr %1 bleibt deshalb offen: bitte die Belege unter „Buchhaltung → Buchen "
                           "→ Belege“ im Buchungsjahr %1 buchen oder löschen.")
                .arg(offenesBelegjahr));
    return Schritt::fortsetzen();
}

void Waehrung_setzen(AppContext &ctx, int jahr)
{
    ctx.currencySymbol = AppContext::currencyFor(jahr);
}

void Protokollverzeichnis_anlegen(AppContext &ctx)
{
    const QString name = Protokollverzeichnis_lesen(ctx);
    // An empty or blank log directory entry means no folder is wanted.
    if (name.trimmed().isEmpty())
        return;
    // The name comes from the data folder: only a folder inside the work
    // folder is created.
    const QString ordner = Pfad_im_Ordner(ctx.folders.work, name);
    // An empty path means the name leads outside the work folder.
    if (ordner.isEmpty()) {
        ctx.dialogs.warning(QStringLiteral("Das Protokollverzeichnis %1 liegt nicht im Arbeitsordner und wird nicht "
                                           "angelegt.")
                                .arg(name));
        return;
    }
    if (QDir(ordner).exists())
        return;
    // Failing to create the folder is only a warning; start-up goes on.
    if (!store::Ordner_privat_anlegen(ordner))
        ctx.dialogs.warning(QStringLiteral("Fehler beim Anlegen des Protokollverzeichnisses:") + name);
}

Result Gemeinschaftsarbeit_Texte(AppContext &ctx)
{
    store::Database &db = ctx.db;
    {
        TransactionGuard tx(db);
        const store::Read<qint64> vereine = db.readCount(QStringLiteral("VEREIN"));
        ZELO_TRY(vereine.result);
        // A VEREIN without rows gets one row with the default text; otherwise only rows whose text
        // is null or blank are filled.
        Result r = vereine.value == 0
                       ? db.exec(QStringLiteral("INSERT INTO VEREIN (TextGemArbeit) VALUES (?)"),
                                 {QStringLiteral("Gemeinschaftsarbeit")})
                       : db.exec(QStringLiteral("UPDATE VEREIN SET TextGemArbeit = ? "
                                                "WHERE TextGemArbeit IS NULL OR TRIM(TextGemArbeit) = ''"),
                                 {QStringLiteral("Gemeinschaftsarbeit")});
        if (r)
            r = tx.commit();
        // The first transaction must commit before the short text is filled, so a row inserted
        // above also gets its short text below.
        if (!r)
            return r;
    }
    TransactionGuard tx(db);
    Result r = db.exec(QStringLiteral("UPDATE VEREIN SET KurztextGemArbeit = ? "
                                      "WHERE KurztextGemArbeit IS NULL OR TRIM(KurztextGemArbeit) = ''"),
                       {QStringLiteral("GemArb.")});
    // Blank short texts become "GemArb.", and the commit happens only if the update succeeded.
    return r ? tx.commit() : r;
}

Result Zahlungskennung_reparieren(store::Database &db)
{
    // Only the first row by ZNr decides whether any repair is needed.
    QSqlQuery erste = db.prepare(QStringLiteral("SELECT ResString FROM ZAHLUNG ORDER BY ZNr"));
    ZELO_TRY(db.exec(erste));
    // Rows written since the payment kinds exist all carry one; only data taken
    // over from before have none, and then the first row has none either.
    if (!erste.next() || !erste.value(0).toString().trimmed().isEmpty())
        return Result::success();
    // The select is finished before the update runs on the same table.
    erste.finish();
    // Every blank or null ResString is marked "ALT".
    return db.exec(QStringLiteral("UPDATE ZAHLUNG SET ResString = ? WHERE ResString IS NULL OR TRIM(ResString) = ''"),
                   {QStringLiteral("ALT")});
}

Result Einmalreparatur(store::Database &db)
{
    Result r;
    const Programmstatus status = Programmstatus_lesen(db, &r);
    // A status row with any ResText counts as already repaired. Without a status row, resText is
    // empty, so the repair runs.
    if (!r || !status.resText.isEmpty())
        return r;

    // Partner flags of every person, deleted ones included, from PARTNERSCHAFT.
    std::vector<std::pair<qint64, int>> aenderungen;
    QSqlQuery personen = db.prepare(
        QStringLiteral("SELECT p.PNr, p.Partner, CASE WHEN EXISTS (SELECT 1 FROM PARTNERSCHAFT x WHERE x.PNr1 = p.PNr) "
                       "OR EXISTS (SELECT 1 FROM PARTNERSCHAFT y WHERE y.PNr2 = p.PNr) THEN 1 ELSE 0 END "
                       "FROM PERSON p ORDER BY p.PNr"));
    ZELO_TRY(db.exec(personen));
    while (personen.next()) {
        const QVariant ist = personen.value(1);
        const int soll = personen.value(2).toInt();
        // A row changes when Partner is null or disagrees with membership in a partnership. For
        // example, Partner 0 with a PARTNERSCHAFT row naming the person as PNr2 becomes 1.
        if (ist.isNull() || (ist.toInt() != 0) != (soll != 0))
            aenderungen.emplace_back(personen.value(0).toLongLong(), soll);
    }
    // Reading finishes before the updates start, so the select is not still open while PERSON is
    // changed.
    personen.finish();
    ZELO_TRY(fuerJedeZeile(db, QStringLiteral("UPDATE PERSON SET Partner = ? WHERE PNr = ?"), int(aenderungen.size()),
                           [&](QSqlQuery &upd, int i) {
                               upd.bindValue(0, aenderungen[std::size_t(i)].second);
                               upd.bindValue(1, aenderungen[std::size_t(i)].first);
                           }));

    // Framework names brought up to the Euro limits of the tax law.
    ZELO_TRY(accounting::Kontenrahmen_aktualisieren(db));

    // A folder that was never started has no status row yet; the first
    // initialisation writes the marker then.
    if (!status.vorhanden)
        return Result::success();
    // The marker is written last, so a repair that fails earlier runs again at the next opening.
    return db.exec(QStringLiteral("UPDATE PROGRAMMSTATUS SET ResText = ? WHERE Nr = ?"),
                   {QString::fromLatin1(Einmalreparatur_Kennung), status.nr});
}

void Aufruestschritte_anmelden()
{
    // Once per run: a later call leaves the functions as they are.
    static bool angemeldet = false;
    if (angemeldet)
        return;
    angemeldet = true;
    // The billing steps are registered before the two repairs of this file.
    billing::Aufruestschritte_anmelden();
    store::Aufruestschritt_anmelden(store::Schritt::Zahlungskennung, Zahlungskennung_reparieren);
    store::Aufruestschritt_anmelden(store::Schritt::Einmalreparatur, Einmalreparatur);
}

Startergebnis Startsequenz(AppContext &ctx, const Startoptionen &optionen)
{
    Startergebnis e;
    // Records how the start ended and returns a copy of the result as it is at that moment.
    const auto ende = [&e](Startende wie) {
        e.ende = wie;
        return e;
    };
    const auto gescheitert = [&](const Result &r) {
        // A step that found the file damaged has turned it read-only; the
        // message says so and what to do.
        ctx.dialogs.error(ctx.db.damaged() ? ctx.db.damageMessage() : r.message);
        return ende(Startende::Datenbankfehler);
    };

    Result r = Initialize_Paths(ctx.folders);
    // Pictures are copied only after the work folder exists, and their failure never ends the
    // start.
    if (r) {
        // Without the delivered pictures only the coat of arms is missing.
        const Result bilder = Bilder_bereitstellen(ctx.folders.work);
        if (!bilder)
            ctx.dialogs.warning(bilder.message);
    }
    // An already open database is kept and not connected again.
    if (r && !ctx.db.isOpen())
        r = Datenordner_verbinden(ctx.db, ctx.folders.data);
    if (!r) {
        ctx.dialogs.error(r.message);
        // Both a work-folder failure and a refused or failed data folder end here.
        return ende(Startende::DatenordnerAbgelehnt);
    }
    // A damaged file is open for reading only; what is left is importing the
    // last copy, which the database menu offers.
    if (ctx.db.damaged()) {
        ctx.dialogs.error(ctx.db.damageMessage());
        return ende(Startende::Datenbankfehler);
    }
    // A transaction left open by an interrupted run is not continued.
    if (ctx.db.InTransaction())
        ctx.db.Rollback();

    // A failed read is a store error; a successful read saying outdated is a separate end.
    const store::Read<bool> aktuell = Update_OK(ctx.db);
    if (!aktuell.ok())
        return gescheitert(aktuell.result);
    if (!aktuell.value) {
        ctx.dialogs.information(QStringLiteral("Bitte führen Sie zuerst die Updateprozedur durch! "));
        return ende(Startende::VersionVeraltet);
    }
    r = OpenDBTables(ctx.db);
    if (!r)
        return gescheitert(r);
    // Date texts are "TT.MM.JJJJ" throughout; the German locale set at program
    // entry gives exactly that short format.
    if (Datenverzeichnis_lesen(ctx).trimmed().isEmpty()) {
        ctx.dialogs.error(QStringLiteral("ZELO-Datenvererzeichnis ungültig!"));
        return ende(Startende::DatenverzeichnisUngueltig);
    }
    // The entry comes from the data folder: one that leads out of the work
    // folder is as unusable as none.
    QString fremd;
    // Verzeichnis_im_Arbeitsordner leaves a message in fremd when the entry points outside the
    // work folder.
    Verzeichnis_im_Arbeitsordner(ctx, QStringLiteral("Datenverzeichnis"), fremd);
    if (!fremd.isEmpty()) {
        ctx.dialogs.error(QStringLiteral("ZELO-Datenvererzeichnis ungültig!\n") + fremd);
        return ende(Startende::DatenverzeichnisUngueltig);
    }

    // First initialisation runs before the year check, so a new folder already has a status row
    // for the current year and the year check finds nothing to change.
    Schritt s = Erstinitialisierung(ctx);
    if (!s.result)
        return gescheitert(s.result);
    if (!s.weiter)
        return ende(Startende::JahrNichtBestaetigt);

    // A declined year change ends the start with JahreswechselAbgelehnt; a store error ends it
    // with Datenbankfehler.
    s = Jahreswechsel_pruefen(ctx);
    if (!s.result)
        return gescheitert(s.result);
    if (!s.weiter)
        return ende(Startende::JahreswechselAbgelehnt);

    // The currency follows today's year, set only after any year change has been stored.
    Waehrung_setzen(ctx, ctx.today().year());
    Protokollverzeichnis_anlegen(ctx);
    // Picture problems are reported inside and never stop the start; the result goes into the
    // start result.
    e.hintergrund = Hintergrundbild_bestimmen(ctx.dialogs, ctx.folders.work, optionen.bildauswahl);

    // Runs last; a failure here still counts as a store error, although all earlier steps are
    // already done.
    r = Gemeinschaftsarbeit_Texte(ctx);
    if (!r)
        return gescheitert(r);
    return ende(Startende::Abgeschlossen);
}

} // namespace zelo::frame
