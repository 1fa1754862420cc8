#pragma once

#include "Blockdefinition.h"
#include "frame/Progress.h"
#include "store/Currency.h"

#include <optional>

namespace zelo::billing {

using store::Currency;

// Contribution kinds of an insurance (VERSICHERUNG.Beitragsart).
namespace Beitragsart {
inline const QString Einheitlich = QStringLiteral("1");
inline const QString Gestaffelt = QStringLiteral("2");
inline const QString Individuell = QStringLiteral("3");
} // namespace Beitragsart

extern const QString ArtGesperrtMeldung; // kind change of an insurance with members
extern const QString ArtWechselFrage;    // before a kind change deletes the rates
extern const QString KeineBeitraegeGeaendert;

struct Versicherung
{
    Blockeintrag eintrag;
    QString beitragsart;
    Currency beitrag;
};

struct Staffel
{
    qint64 enr = 0;
    qint64 vnr = 0;
    int snr = 0;
    QString bezeichnung;
    Currency betrag;
};

Read<int> AnzahlVersicherungen(Database &db, int jahr);
Read<int> FreieVRNr(Database &db, int jahr);
Read<bool> ZuordnungVorhanden(Database &db, qint64 vnr);
Read<bool> KontenBebucht(Database &db, qint64 vnr);

Read<std::vector<Versicherung>> Versicherungen_lesen(Database &db, int jahr);
Read<Versicherung> Versicherung_lesen(Database &db, qint64 vnr);

// A new insurance of kind 3 without rates, with its accounts and posting item.
Result Versicherung_anlegen(Database &db, int jahr, const QString &bezeichnung, const QString &kurzbezeichnung,
                            qint64 *vnr = nullptr);
// Renames the insurance, its accounts and posting item and sets its kind; a
// changed kind deletes the rates the new kind does not use
// (BeitragssaetzeLoeschen). The kind of an insurance with members stays.
Result Versicherung_aendern(Database &db, qint64 vnr, const QString &bezeichnung, const QString &kurzbezeichnung,
                            const QString &beitragsart);
// Deletes the insurance with its tiers, accounts and posting item.
Result Versicherung_loeschen(Database &db, qint64 vnr);
Result Versicherung_verschieben(Database &db, qint64 vnr, int richtung);

// Kind 1 keeps its uniform rate and loses its tiers, kind 2 keeps its tiers
// and loses the uniform rate, kind 3 loses both.
Result BeitragssaetzeLoeschen(Database &db, qint64 vnr);

// After the rates dialog: a uniform insurance with rate 0 or a tiered one
// without tiers falls back to kind 3; meldung receives the message then.
Result Beitragsart_nachpruefen(Database &db, qint64 vnr, QString *meldung);

// How many members' amounts a rate change updated; empty when no member was
// to be updated (nothing assigned, or the rate unchanged).
using Aktualisiert = std::optional<int>;

// Sets the uniform rate (greater than 0) and passes a changed rate on to the
// members already insured.
Result Beitragssatz_setzen(Database &db, frame::Progress &progress, qint64 vnr, Currency beitrag,
                           Aktualisiert *aktualisiert = nullptr);

// Sets Betrag on every assignment of the insurance with this tier (staffelNr
// = ENr, 0 for the uniform rate), committing after every count / 10 rows.
// The report after a run of BeitraegeNeu that updated n rows.
QString BeitraegeNeuMeldung(int n);

Result BeitraegeNeu(Database &db, frame::Progress &progress, qint64 vnr, qint64 staffelNr, Currency betrag,
                    int *anzahl);

Read<std::vector<Staffel>> Staffeln_lesen(Database &db, qint64 vnr);
// Gives the tiers SNr 1, 2, 3 ... in their order.
Result StaffelbeitraegeSortieren(Database &db, qint64 vnr);
Result Staffel_pruefen(const QString &bezeichnung, Currency betrag);
Result Staffel_anlegen(Database &db, qint64 vnr, const QString &bezeichnung, Currency betrag, qint64 *enr = nullptr);
// Changes a tier; a changed amount is passed on to the members of the tier.
Result Staffel_aendern(Database &db, frame::Progress &progress, qint64 enr, const QString &bezeichnung, Currency betrag,
                       Aktualisiert *aktualisiert = nullptr);
// Refused while members have the tier.
Result Staffel_loeschen(Database &db, qint64 enr);
Result Staffel_verschieben(Database &db, qint64 enr, int richtung);

} // namespace zelo::billing
