// The levies and insurances of the new invoicing year: copies of the previous
// year's definitions in the slots the new year does not use yet, each with
// its accounts and posting item.

#include "Jahreswechselschritte.h"
#include "accounting/KontoAnlegen.h"
#include "frame/Jahreswechselhilfen.h"

#include <QSet>
#include <vector>

namespace zelo::billing {

using frame::Progress;
using store::Database;
using store::Result;
using store::TransactionGuard;
using namespace frame::jahreswechsel;

namespace {

// What differs between levies and insurances. The names are the program's
// own, never user input.
struct Definitionsart
{
    QString tabelle;        // UMLAGE, VERSICHERUNG
    QString schluessel;     // UNr, VNr
    QString platz;          // URNr, VRNr: the slot, fixed for the definition's life
    QString kennzeichen;    // the invoice item code of the block: "u", "v"
    // Spliced as plain text into the INSERT … SELECT of Definitionsuebernahme, so it has to be a
    // comma-separated list of columns of tabelle.
    QString kopierteFelder; // copied as they are, after Jahr and the slot
    // Also decides whether vorjahrLesen reads the Beitragsart column or an empty literal in its
    // place.
    bool mitStaffeln;       // tiered insurances (kind "2") take their tiers along
};

// Levies copy their Betrag and never take tiers, since vorjahrLesen gives them an empty
// Beitragsart.
const Definitionsart Umlagen{QStringLiteral("UMLAGE"),
                             QStringLiteral("UNr"),
                             QStringLiteral("URNr"),
                             QStringLiteral("u"),
                             QStringLiteral("Nummer, Bezeichnung, Kurzbezeichnung, Betrag"),
                             false};
const Definitionsart Versicherungen{QStringLiteral("VERSICHERUNG"),
                                    QStringLiteral("VNr"),
                                    QStringLiteral("VRNr"),
                                    QStringLiteral("v"),
                                    QStringLiteral("Nummer, Bezeichnung, Kurzbezeichnung, Beitragsart, Beitrag"),
                                    true};

// Compared with the Beitragsart text of the previous year's row; only this kind gets its
// STAFFELBEITRAG rows copied.
const QString Beitragsart_gestaffelt = QStringLiteral("2");

// One row of year n − 1: schluessel names the row the copy is taken from, and platz is the slot
// the copy keeps in the new year.
struct Vorjahresdefinition
{
    qint64 schluessel = 0;
    int platz = 0;
    QString bezeichnung;
    QString kurzbezeichnung;
    QString beitragsart; // insurances only
};

// A slot's accounts and posting item in the new year are left over from a
// definition that no longer exists there. Whatever still carries postings,
// entered vouchers, totals or invoice lines is kept (BlockpostenAnlegen takes
// it over and renames it); the rest is removed so that the slot starts afresh.
class Blockbereinigung
{
public:
    // All six statements are prepared once and reused for every slot of the year. m_konto only
    // finds an account whose Soll, Haben and EBWert are all 0 (NULL counting as 0), so an account
    // with totals is never a candidate for deletion. m_bebucht has five placeholders, all bound to
    // the same IKNr.
    Blockbereinigung(Database &db, int jahr)
        : m_db(db), m_jahr(jahr),
          m_konto(db.prepare(QStringLiteral("SELECT IKNr FROM KONTO WHERE Jahr = ? AND KNr = ? AND "
                                            "COALESCE(Soll, 0) = 0 AND COALESCE(Haben, 0) = 0 AND "
                                            "COALESCE(EBWert, 0) = 0"))),
          m_bebucht(db.prepare(QStringLiteral(
              "SELECT (SELECT count(*) FROM BUCHUNG WHERE Konto = ? OR Gegenkonto = ? OR Steuerkonto = ?) + "
              "(SELECT count(*) FROM VORBUCHUNG WHERE Konto = ? OR Gegenkonto = ?)"))),
          m_kontoLoeschen(db.prepare(QStringLiteral("DELETE FROM KONTO WHERE IKNr = ?"))),
          m_posten(db.prepare(QStringLiteral("SELECT IPNr FROM RECHNUNGSPOSTEN WHERE Jahr = ? AND PostenNr = ?"))),
          m_berechnet(db.prepare(QStringLiteral("SELECT count(*) FROM RECHNUNGSDETAIL WHERE PostenINr = ?"))),
          m_postenLoeschen(db.prepare(QStringLiteral("DELETE FROM RECHNUNGSPOSTEN WHERE IPNr = ?")))
    {
    }

    // Must run before bereinigen, because the three base numbers stay 0 until then. Without a
    // control row for the code the step fails with a message naming the code; with several rows,
    // the first one returned is used.
    Result steuerungLesen(const QString &kennzeichen)
    {
        QSqlQuery q = m_db.prepare(
            QStringLiteral("SELECT Postennr, EKontoNr, AKontoNr FROM RECHNUNGSSTEUERUNG WHERE Kennzeichen = ?"));
        ZELO_TRY(ausfuehren(m_db, q, {kennzeichen}));
        if (!q.next())
            return Result::failure(
                QStringLiteral("In der Rechnungssteuerung fehlt die Zeile mit dem Kennzeichen \"%1\".")
                    .arg(kennzeichen));
        m_postennr = q.value(0).toInt();
        m_eKontoNr = q.value(1).toInt();
        m_aKontoNr = q.value(2).toInt();
        return Result::success();
    }

    // The slot's item and accounts lie at base + slot − 1: with Postennr 300 and slot 3 the item
    // is 302, and with EKontoNr 4000 the income account is 4002. The item, the income account and
    // the expense account are handled in this order, and the first failure ends the step.
    Result bereinigen(int platz)
    {
        ZELO_TRY(postenLoeschen(m_postennr + platz - 1));
        ZELO_TRY(kontoLoeschen(m_eKontoNr + platz - 1));
        return kontoLoeschen(m_aKontoNr + platz - 1);
    }

private:
    // Returns the first column of the first row, or 0 when there is no row or the statement
    // failed; the failure itself goes to r. finish() releases the result so that the prepared
    // statement can run again for the next slot. A key of 0 is therefore taken as not found.
    qint64 zahl(QSqlQuery &q, const QVariantList &binds, Result &r)
    {
        r = ausfuehren(m_db, q, binds);
        const qint64 n = r && q.next() ? q.value(0).toLongLong() : 0;
        q.finish();
        return n;
    }

    Result postenLoeschen(int postenNr)
    {
        Result r;
        const qint64 ipNr = zahl(m_posten, {m_jahr, postenNr}, r);
        if (!r || ipNr == 0)
            return r;
        // An item that any RECHNUNGSDETAIL line refers to is kept.
        const qint64 zeilen = zahl(m_berechnet, {ipNr}, r);
        if (!r || zeilen > 0)
            return r;
        return ausfuehren(m_db, m_postenLoeschen, {ipNr});
    }

    Result kontoLoeschen(int kNr)
    {
        Result r;
        const qint64 ikNr = zahl(m_konto, {m_jahr, kNr}, r);
        if (!r || ikNr == 0)
            return r;
        // Postings and entered vouchers count in any of their account columns, and a single one is
        // enough to keep the account.
        const qint64 buchungen = zahl(m_bebucht, {ikNr, ikNr, ikNr, ikNr, ikNr}, r);
        if (!r || buchungen > 0)
            return r;
        return ausfuehren(m_db, m_kontoLoeschen, {ikNr});
    }

    Database &m_db;
    int m_jahr;
    int m_postennr = 0;
    int m_eKontoNr = 0;
    int m_aKontoNr = 0;
    QSqlQuery m_konto;
    QSqlQuery m_bebucht;
    QSqlQuery m_kontoLoeschen;
    QSqlQuery m_posten;
    QSqlQuery m_berechnet;
    QSqlQuery m_postenLoeschen;
};

// Copies the definitions of one kind into one year. uebernehmen reads everything first, then
// copies one definition after another. m_belegt holds the slots already taken in the new year and
// grows with each copy.
class Definitionsuebernahme
{
public:
    // m_kopieren binds Jahr to the new year and takes the slot and the copied fields from the old
    // row picked by its key; einfuegen hands back the new key. The tiers keep their SNr under the
    // new VNr, and VersicherungenZuordnung_uebernehmen matches old tiers to new ones by that SNr.
    Definitionsuebernahme(Database &db, const Definitionsart &art, int jahr)
        : m_db(db), m_art(art), m_jahr(jahr), m_bereinigung(db, jahr),
          m_kopieren(db.prepare(QStringLiteral("INSERT INTO %1 (Jahr, %2, %3) SELECT ?, %2, %3 FROM %1 WHERE %4 = ?")
                                    .arg(art.tabelle, art.platz, art.kopierteFelder, art.schluessel))),
          m_postenSetzen(db.prepare(
              QStringLiteral("UPDATE %1 SET Rechnungsposten = ? WHERE %2 = ?").arg(art.tabelle, art.schluessel))),
          m_staffelnKopieren(db.prepare(QStringLiteral("INSERT INTO STAFFELBEITRAG (VNr, SNr, Bezeichnung, Betrag) "
                                                       "SELECT ?, SNr, Bezeichnung, Betrag FROM STAFFELBEITRAG "
                                                       "WHERE VNr = ? ORDER BY SNr")))
    {
    }

    Result uebernehmen()
    {
        std::vector<Vorjahresdefinition> alte;
        ZELO_TRY(vorjahrLesen(alte));
        ZELO_TRY(belegtePlaetzeLesen());
        // The control row is read only when at least one definition is copied, so a year whose
        // slots are all taken needs none. Each copy commits on its own: a failure stops the loop,
        // and the definitions copied before it stay.
        bool steuerungGelesen = false;
        for (const Vorjahresdefinition &d : alte) {
            if (m_belegt.contains(d.platz))
                continue;
            if (!steuerungGelesen) {
                ZELO_TRY(m_bereinigung.steuerungLesen(m_art.kennzeichen));
                steuerungGelesen = true;
            }
            ZELO_TRY(kopieren(d));
            // Marking the slot as taken makes a later old definition with the same slot be
            // skipped; since the read is ordered by Nummer and key, the first one wins.
            m_belegt.insert(d.platz);
        }
        return Result::success();
    }

private:
    Result vorjahrLesen(std::vector<Vorjahresdefinition> &alte)
    {
        // Levies have no Beitragsart column, so an empty literal keeps the five result columns the
        // same for both kinds.
        const QString art = m_art.mitStaffeln ? QStringLiteral("Beitragsart") : QStringLiteral("''");
        QSqlQuery q = m_db.prepare(QStringLiteral("SELECT %1, %2, Bezeichnung, Kurzbezeichnung, %3 FROM %4 "
                                                  "WHERE Jahr = ? ORDER BY Nummer, %1")
                                       .arg(m_art.schluessel, m_art.platz, art, m_art.tabelle));
        ZELO_TRY(ausfuehren(m_db, q, {m_jahr - 1}));
        while (q.next())
            alte.push_back({q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toString(), q.value(3).toString(),
                            q.value(4).toString()});
        return Result::success();
    }

    Result belegtePlaetzeLesen()
    {
        QSqlQuery q = m_db.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE Jahr = ?").arg(m_art.platz, m_art.tabelle));
        ZELO_TRY(ausfuehren(m_db, q, {m_jahr}));
        while (q.next())
            m_belegt.insert(q.value(0).toInt());
        return Result::success();
    }

    // UmlageDef_kopieren / VersicherungDef_kopieren: one definition in its own
    // transaction.
    Result kopieren(const Vorjahresdefinition &d)
    {
        TransactionGuard guard(m_db);
        qint64 neu = 0;
        ZELO_TRY(einfuegen(m_db, m_kopieren, {m_jahr, d.schluessel}, neu));
        // The slot is cleaned before BlockpostenAnlegen runs, so that it finds only what still
        // carries postings, totals or invoice lines.
        ZELO_TRY(m_bereinigung.bereinigen(d.platz));
        accounting::Blockposten block;
        ZELO_TRY(accounting::BlockpostenAnlegen(m_db, m_art.kennzeichen, m_jahr, d.platz, d.bezeichnung,
                                                d.kurzbezeichnung, &block));
        // Links the new definition to the posting item that BlockpostenAnlegen created or took
        // over.
        ZELO_TRY(ausfuehren(m_db, m_postenSetzen, {block.ipNr, neu}));
        if (m_art.mitStaffeln && d.beitragsart == Beitragsart_gestaffelt)
            ZELO_TRY(ausfuehren(m_db, m_staffelnKopieren, {neu, d.schluessel}));
        return guard.commit();
    }

    Database &m_db;
    const Definitionsart &m_art;
    int m_jahr;
    Blockbereinigung m_bereinigung;
    QSqlQuery m_kopieren;
    QSqlQuery m_postenSetzen;
    QSqlQuery m_staffelnKopieren;
    QSet<int> m_belegt;
};

} // namespace

Result UmlagenDef_uebernehmen(Database &db, int jahr)
{
    return Definitionsuebernahme(db, Umlagen, jahr).uebernehmen();
}

Result VersicherungenDef_uebernehmen(Database &db, int jahr)
{
    return Definitionsuebernahme(db, Versicherungen, jahr).uebernehmen();
}

} // namespace zelo::billing
