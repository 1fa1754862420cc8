#include "Kontenplan.h"

#include "Konten.h"
#include "store/Rows.h"
#include "store/Schema.h"

#include <QLocale>
#include <QSqlQuery>

namespace zelo::accounting {

namespace {

const QString DefinitionSpalten = QStringLiteral(
    "Kgr, Anfangskonto, Endkonto, Bezeichnung, Kontenart, Kontenstatus, Steuerart, \"Abschlußposten\", Pflegbar, "
    "Nutzungsschluessel, Steuerschluessel");

Kontendefinition definitionAus(const QSqlQuery &q)
{
    Kontendefinition d;
    d.kgr = q.value(0).toLongLong();
    d.anfangskonto = q.value(1).toInt();
    d.endkonto = q.value(2).toInt();
    d.bezeichnung = q.value(3).toString();
    d.kontenart = q.value(4).toString();
    d.kontenstatus = q.value(5).toString();
    d.steuerart = q.value(6).toString();
    d.abschlussposten = q.value(7).toInt();
    d.pflegbar = q.value(8).toBool();
    d.nutzungsschluessel = q.value(9).toString();
    d.steuerschluessel = q.value(10).toString();
    return d;
}

std::optional<Kontendefinition> ersteDefinition(const Database &db, const QString &where, const QVariantList &binds)
{
    QSqlQuery q = db.prepare(QStringLiteral("SELECT ") + DefinitionSpalten +
                             QStringLiteral(" FROM KONTENRAHMEN WHERE ") + where + QStringLiteral(" ORDER BY Kgr"));
    for (const QVariant &b : binds)
        q.addBindValue(b);
    if (!q.exec() || !q.next())
        return std::nullopt;
    return definitionAus(q);
}

QString bezeichnungFuerKonto(const QString &text)
{
    return store::fitToField(QStringLiteral("KONTO"), QStringLiteral("Bezeichnung"), text.trimmed());
}

// The fields every newly opened account starts with: not closed, no
// balance, no opening balance, the balance side of its group's status.
store::Values eroeffnungswerte(const Kontendefinition &d)
{
    const QString saldoText = SaldoTextFuer(d.kontenstatus);
    return {{QStringLiteral("Abgeschlossen"), 0}, {QStringLiteral("Soll"), 0},
            {QStringLiteral("Haben"), 0},         {QStringLiteral("Stand"), 0},
            {QStringLiteral("Saldo"), 0},         {QStringLiteral("SaldoText"), saldoText},
            {QStringLiteral("EBWert"), 0},        {QStringLiteral("EBWertKz"), saldoText.left(1)}};
}

Result kontoEinfuegen(Database &db, const Kontendefinition &d, int kNr, int jahr, const QString &bezeichnung,
                      const QString &steuerschluessel, bool automatisch)
{
    // A key the group does not offer, or the automatic split without a tax
    // rate, would make the voucher entry split tax where there is none.
    QString schluessel = steuerschluessel.isEmpty() ? QStringLiteral("0") : steuerschluessel;
    if (!d.traegtSteuer())
        schluessel = QStringLiteral("0");
    store::Values values{{QStringLiteral("KNr"), kNr},
                         {QStringLiteral("Jahr"), jahr},
                         {QStringLiteral("Kontengruppe"), d.kgr},
                         {QStringLiteral("Bezeichnung"), bezeichnungFuerKonto(bezeichnung)},
                         {QStringLiteral("Steuerschluessel"), schluessel},
                         {QStringLiteral("Automatisch"), automatisch && schluessel != QLatin1String("0") ? 1 : 0}};
    const store::Values start = eroeffnungswerte(d);
    values.insert(values.end(), start.begin(), start.end());
    return store::insertRow(db, QStringLiteral("KONTO"), values);
}

// The number as typed must be given and lie inside the range.
Result nummerImBereich(const Kontendefinition &bereich, const QString &kNr, int *nr)
{
    const QString text = kNr.trimmed();
    if (text.isEmpty())
        return Result::failure(Meldung::KontonummerFehlt, QStringLiteral("KNr"));
    bool isNumber = false;
    *nr = text.toInt(&isNumber);
    if (!isNumber || !bereich.enthaelt(*nr))
        return Result::failure(Meldung::NichtImBereich, QStringLiteral("KNr"));
    return Result::success();
}

bool schluesselErlaubt(const Database &db, const QString &steuerart, const QString &kennzeichen)
{
    for (const Steuerschluessel &s : Steuerschluessel_fuer(db, steuerart))
        if (s.kennzeichen == kennzeichen)
            return true;
    return false;
}

// Accounts the annual invoices post to: their group is marked "j", or a
// posting item of the invoices names them (the insurance and levy accounts
// are opened in such groups too).
bool istJahresrechnungskonto(const Database &db, qint64 ikNr, const std::optional<Kontendefinition> &d)
{
    if (d && d->nutzungsschluessel == QLatin1String("j"))
        return true;
    return db.count(QStringLiteral("RECHNUNGSPOSTEN"), QStringLiteral("Einnahmenkontonr = ? OR Ausgabenkontonr = ?"),
                    {ikNr, ikNr}) > 0;
}

} // namespace

bool Kontendefinition::sollseitig() const
{
    return istSollKonto(kontenstatus);
}

QString SaldoTextFuer(const QString &kontenstatus)
{
    return istSollKonto(kontenstatus) ? QStringLiteral("Soll") : QStringLiteral("Haben");
}

std::optional<Kontendefinition> Kontendefinition_lesen(const Database &db, qint64 kgr)
{
    return ersteDefinition(db, QStringLiteral("Kgr = ?"), {kgr});
}

std::optional<Kontendefinition> Kontendefinition_zuAnfangskonto(const Database &db, int anfangskonto)
{
    return ersteDefinition(db, QStringLiteral("Anfangskonto = ?"), {anfangskonto});
}

std::vector<Kontendefinition> Kontendefinitionen(const Database &db, bool bilanz, int abschlussposten,
                                                 Definitionsauswahl auswahl)
{
    const QString filter =
        auswahl == Definitionsauswahl::Fest
            ? QStringLiteral("Pflegbar = 0 AND (Nutzungsschluessel = 'f' OR Nutzungsschluessel = 't')")
            : QStringLiteral("Pflegbar = 1 AND Nutzungsschluessel = 'f'");
    QSqlQuery q = db.prepare(QStringLiteral("SELECT ") + DefinitionSpalten +
                             QStringLiteral(" FROM KONTENRAHMEN WHERE \"Abschlußposten\" = ? AND Kontenart = ? AND ") +
                             filter + QStringLiteral(" ORDER BY Anfangskonto"));
    q.addBindValue(abschlussposten);
    q.addBindValue(bilanz ? QStringLiteral("b") : QStringLiteral("g"));
    std::vector<Kontendefinition> rows;
    if (q.exec())
        while (q.next())
            rows.push_back(definitionAus(q));
    return rows;
}

std::vector<Abschlussposten> Abschlussposten_lesen(const Database &db, bool bilanz)
{
    QSqlQuery q = db.prepare(bilanz ? QStringLiteral("SELECT VPNr, Bezeichnung FROM VERMOEGENSPOSTEN ORDER BY VPNr")
                                    : QStringLiteral("SELECT EPNr, Bezeichnung FROM ERGEBNISPOSTEN ORDER BY EPNr"));
    std::vector<Abschlussposten> rows;
    if (q.exec())
        while (q.next())
            rows.push_back({q.value(0).toInt(), q.value(1).toString()});
    return rows;
}

int Abschlussposten_suchen(const std::vector<Abschlussposten> &posten, int nr)
{
    if (posten.empty())
        return -1;
    int found = 0;
    for (int i = 0; i < int(posten.size()); ++i)
        if (posten[i].nr <= nr)
            found = i;
    return found;
}

std::vector<Steuerschluessel> Steuerschluessel_fuer(const Database &db, const QString &steuerart)
{
    QSqlQuery q = db.prepare(QStringLiteral("SELECT Kennzeichen, Bezeichnung, Prozent FROM STEUERSCHLUESSEL "
                                            "WHERE Steuerart = ? OR Steuerart = '0' ORDER BY Kennzeichen"));
    q.addBindValue(steuerart);
    std::vector<Steuerschluessel> rows;
    if (q.exec())
        while (q.next())
            rows.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toDouble()});
    return rows;
}

QString Steuerschluessel_text(const Steuerschluessel &s)
{
    if (s.kennzeichen == QLatin1String("0") || s.kennzeichen.isEmpty())
        return s.bezeichnung;
    return s.bezeichnung + QLatin1Char(' ') + QLocale(QLocale::German).toString(s.prozent, 'g', 4) +
           QStringLiteral(" %");
}

std::optional<Konto> Konto_lesen(const Database &db, qint64 ikNr)
{
    QSqlQuery q = db.prepare(QStringLiteral("SELECT IKNr, KNr, Jahr, Kontengruppe, Bezeichnung, Steuerschluessel, "
                                            "Automatisch FROM KONTO WHERE IKNr = ?"));
    q.addBindValue(ikNr);
    if (!q.exec() || !q.next())
        return std::nullopt;
    Konto k;
    k.ikNr = q.value(0).toLongLong();
    k.kNr = q.value(1).toInt();
    k.jahr = q.value(2).toInt();
    k.kontengruppe = q.value(3).toLongLong();
    k.bezeichnung = q.value(4).toString();
    k.steuerschluessel = q.value(5).toString();
    k.automatisch = q.value(6).toBool();
    return k;
}

bool KontoExistiert(const Database &db, int kNr, int jahr)
{
    return db.count(QStringLiteral("KONTO"), QStringLiteral("Jahr = ? AND KNr = ?"), {jahr, kNr}) > 0;
}

bool BuchungenVorhanden(const Database &db, qint64 ikNr)
{
    return db
        .value(QStringLiteral("SELECT 1 FROM BUCHUNG WHERE Konto = ? OR Gegenkonto = ? OR Steuerkonto = ? LIMIT 1"),
               {ikNr, ikNr, ikNr})
        .isValid();
}

bool VorbuchungenVorhanden(const Database &db, qint64 ikNr)
{
    return db.value(QStringLiteral("SELECT 1 FROM VORBUCHUNG WHERE Konto = ? OR Gegenkonto = ? LIMIT 1"), {ikNr, ikNr})
        .isValid();
}

Aenderungspruefung Konto_aendern_pruefen(const Database &db, qint64 ikNr)
{
    const std::optional<Konto> konto = Konto_lesen(db, ikNr);
    if (!konto)
        return {Result::failure(Meldung::KontoFehlt)};
    if (BuchungenVorhanden(db, ikNr))
        return {Result::failure(Meldung::AendernBuchungen)};
    const std::optional<Kontendefinition> d = Kontendefinition_lesen(db, konto->kontengruppe);
    if (!d)
        return {Result::failure(Meldung::KeineDefinition)};
    if (istJahresrechnungskonto(db, ikNr, d))
        return {Result::failure(Meldung::AendernBuchungen)};
    return {Result::success(), d->pflegbar ? Aenderungsweg::Kontendefinition : Aenderungsweg::Beschriftung};
}

Result Konto_loeschen_pruefen(const Database &db, qint64 ikNr)
{
    const std::optional<Konto> konto = Konto_lesen(db, ikNr);
    if (!konto)
        return Result::failure(Meldung::KontoFehlt);
    if (BuchungenVorhanden(db, ikNr) || VorbuchungenVorhanden(db, ikNr))
        return Result::failure(Meldung::LoeschenBuchungen);
    const std::optional<Kontendefinition> d = Kontendefinition_lesen(db, konto->kontengruppe);
    if (istJahresrechnungskonto(db, ikNr, d))
        return Result::failure(Meldung::LoeschenJahresrechnung);
    if (d && d->nutzungsschluessel == QLatin1String("s"))
        return Result::failure(Meldung::LoeschenSteuerkonto);
    return Result::success();
}

Result Konto_loeschen(Database &db, qint64 ikNr)
{
    store::TransactionGuard guard(db);
    Result r = Konto_loeschen_pruefen(db, ikNr);
    if (r)
        r = db.exec(QStringLiteral("DELETE FROM KONTO WHERE IKNr = ?"), {ikNr});
    if (r)
        r = guard.commit();
    return r;
}

Result Kontendefinition_pruefen(const Database &db, qint64 kgr, int jahr)
{
    // Only the fixed definitions the dialog offers: the accounts of the annual
    // invoices and the tax accounts are opened by the program itself.
    const std::optional<Kontendefinition> d = Kontendefinition_lesen(db, kgr);
    if (!d || d->pflegbar ||
        (d->nutzungsschluessel != QLatin1String("f") && d->nutzungsschluessel != QLatin1String("t")))
        return Result::failure(Meldung::KeineDefinition);
    if (KontoExistiert(db, d->anfangskonto, jahr))
        return Result::failure(Meldung::KontoExistiert);
    return Result::success();
}

Result Kontendefinition_uebernehmen(Database &db, qint64 kgr, int jahr, const QString &steuerschluessel,
                                    bool automatisch)
{
    store::TransactionGuard guard(db);
    Result r = Kontendefinition_pruefen(db, kgr, jahr);
    if (!r)
        return r;
    const Kontendefinition d = *Kontendefinition_lesen(db, kgr);
    const QString schluessel =
        schluesselErlaubt(db, d.steuerart, steuerschluessel) ? steuerschluessel : QStringLiteral("0");
    r = kontoEinfuegen(db, d, d.anfangskonto, jahr, d.bezeichnung, schluessel, automatisch);
    if (r)
        r = guard.commit();
    return r;
}

Result KontoNeu_Nummer_pruefen(const Database &db, const Kontendefinition &bereich, const QString &kNr, int jahr)
{
    int nr = 0;
    Result r = nummerImBereich(bereich, kNr, &nr);
    if (r && KontoExistiert(db, nr, jahr))
        r = Result::failure(Meldung::KontoExistiert, QStringLiteral("KNr"));
    return r;
}

Result Konto_anlegen(Database &db, qint64 kgr, int jahr, const NeuesKonto &konto)
{
    // Only freely usable ranges: the insurance and levy ranges belong to the
    // accounts the billing screens open.
    const std::optional<Kontendefinition> d = Kontendefinition_lesen(db, kgr);
    if (!d || !d->pflegbar || d->nutzungsschluessel != QLatin1String("f"))
        return Result::failure(Meldung::KeineDefinition);
    int kNr = 0;
    Result r = nummerImBereich(*d, konto.kNr, &kNr);
    if (!r)
        return r;
    if (konto.bezeichnung.trimmed().isEmpty())
        return Result::failure(Meldung::BezeichnungFehlt, QStringLiteral("Bezeichnung"));

    store::TransactionGuard guard(db);
    if (KontoExistiert(db, kNr, jahr))
        return Result::failure(Meldung::KontoExistiert, QStringLiteral("KNr"));
    const QString schluessel =
        schluesselErlaubt(db, d->steuerart, konto.steuerschluessel) ? konto.steuerschluessel : QStringLiteral("0");
    r = kontoEinfuegen(db, *d, kNr, jahr, konto.bezeichnung, schluessel, konto.automatisch);
    if (r)
        r = guard.commit();
    return r;
}

Result Kontendefinition_aendern(Database &db, qint64 ikNr, const QString &bezeichnung, const QString &steuerschluessel,
                                bool automatisch)
{
    if (bezeichnung.trimmed().isEmpty())
        return Result::failure(Meldung::BezeichnungFehlt, QStringLiteral("Bezeichnung"));
    store::TransactionGuard guard(db);
    const Aenderungspruefung p = Konto_aendern_pruefen(db, ikNr);
    if (!p.result)
        return p.result;
    if (p.weg != Aenderungsweg::Kontendefinition)
        return Kontenbeschriftung_aendern(db, ikNr, bezeichnung);
    const Konto konto = *Konto_lesen(db, ikNr);
    const Kontendefinition d = *Kontendefinition_lesen(db, konto.kontengruppe);
    QString schluessel = konto.steuerschluessel;
    bool automatik = konto.automatisch;
    if (d.traegtSteuer()) {
        schluessel = schluesselErlaubt(db, d.steuerart, steuerschluessel) ? steuerschluessel : QStringLiteral("0");
        automatik = automatisch && schluessel != QLatin1String("0");
    }
    Result r = db.exec(QStringLiteral("UPDATE KONTO SET Bezeichnung = ?, Steuerschluessel = ?, Automatisch = ? "
                                      "WHERE IKNr = ?"),
                       {bezeichnungFuerKonto(bezeichnung), schluessel, automatik ? 1 : 0, ikNr});
    if (r)
        r = guard.commit();
    return r;
}

Result Kontenbeschriftung_aendern(Database &db, qint64 ikNr, const QString &bezeichnung)
{
    if (bezeichnung.trimmed().isEmpty())
        return Result::failure(Meldung::BeschriftungFehlt);
    store::TransactionGuard guard(db);
    const Aenderungspruefung p = Konto_aendern_pruefen(db, ikNr);
    if (!p.result)
        return p.result;
    Result r = db.exec(QStringLiteral("UPDATE KONTO SET Bezeichnung = ? WHERE IKNr = ?"),
                       {bezeichnungFuerKonto(bezeichnung), ikNr});
    if (r)
        r = guard.commit();
    return r;
}

Abgleich Kontenrahmen_abgleich_pruefen(const Database &db, qint64 ikNr)
{
    const std::optional<Konto> konto = Konto_lesen(db, ikNr);
    if (!konto)
        return {};
    const std::optional<Kontendefinition> d = Kontendefinition_lesen(db, konto->kontengruppe);
    if (!d)
        return {};
    if (d->nutzungsschluessel == QLatin1String("j"))
        return {Abgleichsstand::Jahresrechnungskonto, d->bezeichnung};
    if (konto->bezeichnung == d->bezeichnung)
        return {Abgleichsstand::Gleich, d->bezeichnung};
    return {Abgleichsstand::Abweichend, d->bezeichnung};
}

Result Kontenrahmen_uebernehmen(Database &db, qint64 ikNr)
{
    store::TransactionGuard guard(db);
    const Abgleich a = Kontenrahmen_abgleich_pruefen(db, ikNr);
    switch (a.stand) {
    case Abgleichsstand::OhneDefinition:
        return Result::failure(Meldung::KeineDefinition);
    case Abgleichsstand::Jahresrechnungskonto:
        return Result::failure(Meldung::AbgleichJahresrechnung);
    case Abgleichsstand::Gleich:
        return Result::success();
    case Abgleichsstand::Abweichend:
        break;
    }
    Result r = db.exec(QStringLiteral("UPDATE KONTO SET Bezeichnung = ? WHERE IKNr = ?"),
                       {bezeichnungFuerKonto(a.rahmenbezeichnung), ikNr});
    if (r)
        r = guard.commit();
    return r;
}

namespace Meldung {

QString LoeschenFrage(int kNr)
{
    return QStringLiteral("Soll das Konto ") + QString::number(kNr) + QStringLiteral(" wirklich gelöscht werden?");
}

QString AbgleichFrage(const QString &rahmenbezeichnung)
{
    return QStringLiteral("Neue Bezeichnung: \n\r") + rahmenbezeichnung + QStringLiteral("\n\r") +
           QStringLiteral("\n\r") + QStringLiteral("Neue Beschriftung übernehmen? ");
}

} // namespace Meldung

} // namespace zelo::accounting
