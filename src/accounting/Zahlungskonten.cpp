/*
 * Manages which account each of the four payment ways posts to, and counts open annual invoices.
 * Payment ways map to fixed Kennzeichen of ZAHLUNGSSTEUERUNG. The offered accounts are the year's
 * KONTO rows from ErstesZahlungskonto to LetztesZahlungskonto, and Zahlungskonto_pruefen decides
 * whether an entered number is one of them. Zahlungskonten_speichern checks all four entries
 * before writing any, and KontoNeu opens a missing account from the framework definition that
 * starts at that number. The JAHRESRECHNUNG functions count or clear remaining amounts by year.
 */
#include "Zahlungskonten.h"

#include "Kontenplan.h"
#include "store/Rows.h"

#include <QSqlQuery>

namespace zelo::accounting {

QString Zahlungsweg_kennzeichen(Zahlungsweg weg)
{
    switch (weg) {
    case Zahlungsweg::Bank1:
        return QStringLiteral("1");
    case Zahlungsweg::Bank2:
        return QStringLiteral("2");
    case Zahlungsweg::Kasse1:
        return QStringLiteral("5");
    case Zahlungsweg::Kasse2:
        return QStringLiteral("6");
    }
    // Reached only for a value outside the four enumerators, which then gets an empty Kennzeichen.
    return {};
}

QString Zahlungsweg_text(Zahlungsweg weg)
{
    switch (weg) {
    case Zahlungsweg::Bank1:
        return QStringLiteral("Bank 1");
    case Zahlungsweg::Bank2:
        return QStringLiteral("Bank 2");
    case Zahlungsweg::Kasse1:
        return QStringLiteral("Kasse 1");
    case Zahlungsweg::Kasse2:
        return QStringLiteral("Kasse 2");
    }
    return {};
}

Read<Zahlungskontonummern> Zahlungskonten_lesen(const Database &db)
{
    Zahlungskontonummern nummern{};
    // One query per way, in AlleZahlungswege order, so nummern[i] belongs to AlleZahlungswege[i];
    // only a failed query ends the loop, and a missing control row is not checked for.
    for (size_t i = 0; i < AlleZahlungswege.size(); ++i) {
        const Read<QVariant> r = db.read(QStringLiteral("SELECT KontoNr FROM ZAHLUNGSSTEUERUNG WHERE Kennzeichen = ?"),
                                         {Zahlungsweg_kennzeichen(AlleZahlungswege[i])});
        if (!r.ok())
            return Read<Zahlungskontonummern>::failed(r.result);
        nummern[i] = r.value.toInt();
    }
    return Read<Zahlungskontonummern>::of(nummern);
}

Read<std::vector<Zahlungskonto>> Zahlungskonten_Angebot(const Database &db, int kalenderjahr)
{
    QSqlQuery q =
        db.prepare(QStringLiteral("SELECT KNr, Bezeichnung FROM KONTO WHERE Jahr = ? AND KNr >= ? AND KNr < ? "
                                  "ORDER BY KNr"));
    q.addBindValue(kalenderjahr);
    q.addBindValue(ErstesZahlungskonto);
    // Binding the upper bound as LetztesZahlungskonto + 1 with KNr < ? keeps the last payment
    // account in the offer.
    q.addBindValue(LetztesZahlungskonto + 1);
    const Result r = db.exec(q);
    if (!r)
        return Read<std::vector<Zahlungskonto>>::failed(r);
    std::vector<Zahlungskonto> rows;
    while (q.next())
        rows.push_back({q.value(0).toInt(), q.value(1).toString()});
    return Read<std::vector<Zahlungskonto>>::of(std::move(rows));
}

Read<Zahlungskontopruefung> Zahlungskonto_pruefen(const Database &db, int kalenderjahr, const QString &kNr)
{
    const QString text = kNr.trimmed();
    if (text.isEmpty())
        return Read<Zahlungskontopruefung>::of(Zahlungskontopruefung::Leer);
    bool isNumber = false;
    const int nr = text.toInt(&isNumber);
    // Text that is not a number or lies outside the range is treated like an account the year
    // lacks; both give NichtAngeboten.
    if (!isNumber || nr < ErstesZahlungskonto || nr > LetztesZahlungskonto)
        return Read<Zahlungskontopruefung>::of(Zahlungskontopruefung::NichtAngeboten);
    const Read<bool> vorhanden = KontoExistiert(db, nr, kalenderjahr);
    if (!vorhanden.ok())
        return Read<Zahlungskontopruefung>::failed(vorhanden.result);
    return Read<Zahlungskontopruefung>::of(vorhanden.value ? Zahlungskontopruefung::Gueltig
                                                           : Zahlungskontopruefung::NichtAngeboten);
}

Result Zahlungskonten_speichern(Database &db, int kalenderjahr, const std::array<QString, 4> &kNr)
{
    // Every entry is checked before the transaction opens, so one empty or unoffered entry refuses
    // the whole set and nothing is written.
    for (const QString &nr : kNr) {
        const Read<Zahlungskontopruefung> p = Zahlungskonto_pruefen(db, kalenderjahr, nr);
        ZELO_TRY(p.result);
        if (p.value != Zahlungskontopruefung::Gueltig)
            return Result::failure(Meldung::ZahlungskontoEingeben);
    }
    store::TransactionGuard guard(db);
    QSqlQuery q = db.prepare(QStringLiteral("UPDATE ZAHLUNGSSTEUERUNG SET KontoNr = ? WHERE Kennzeichen = ?"));
    for (size_t i = 0; i < AlleZahlungswege.size(); ++i) {
        // kNr[i] is stored for AlleZahlungswege[i], so the caller's array must follow the same
        // order.
        q.bindValue(0, kNr[i].trimmed().toInt());
        q.bindValue(1, Zahlungsweg_kennzeichen(AlleZahlungswege[i]));
        const Result r = db.exec(q);
        if (!r)
            return r;
    }
    return guard.commit();
}

Result KontoNeu(Database &db, int jahr, int kNr)
{
    if (kNr < ErstesZahlungskonto || kNr > LetztesZahlungskonto)
        return Result::failure(Meldung::KontoNeuAusserhalb);
    const Read<bool> vorhanden = KontoExistiert(db, kNr, jahr);
    ZELO_TRY(vorhanden.result);
    // An account the year already has counts as success and is left unchanged, so KontoNeu may be
    // called repeatedly for the same number.
    if (vorhanden.value)
        return Result::success();
    // Only a framework definition whose Anfangskonto equals kNr is used; a number inside a range
    // but not at its start fails.
    const Read<Kontendefinition> definition = Kontendefinition_zuAnfangskonto(db, kNr);
    ZELO_TRY(definition.result);
    if (!definition.found)
        return Result::failure(Meldung::KontoNeuOhneDefinition.arg(kNr));
    const Kontendefinition *d = &definition.value;
    const QString saldoText = SaldoTextFuer(d->kontenstatus);
    store::TransactionGuard guard(db);
    // The new account starts with zero totals and balances; SaldoText follows the definition's
    // status, and EBWertKz takes the first character of it.
    Result r = store::insertRow(db, QStringLiteral("KONTO"),
                                {{QStringLiteral("KNr"), kNr},
                                 {QStringLiteral("Jahr"), jahr},
                                 {QStringLiteral("Kontengruppe"), d->kgr},
                                 {QStringLiteral("Bezeichnung"), d->bezeichnung},
                                 {QStringLiteral("Steuerschluessel"), QStringLiteral("0")},
                                 {QStringLiteral("Automatisch"), 0},
                                 {QStringLiteral("Abgeschlossen"), 0},
                                 {QStringLiteral("Soll"), 0},
                                 {QStringLiteral("Haben"), 0},
                                 {QStringLiteral("Stand"), 0},
                                 {QStringLiteral("Saldo"), 0},
                                 {QStringLiteral("SaldoText"), saldoText},
                                 {QStringLiteral("EBWert"), 0},
                                 {QStringLiteral("EBWertKz"), saldoText.left(1)}});
    if (r)
        r = guard.commit();
    return r;
}

Result Zahlungskonten_voreinstellen(Database &db, int kalenderjahr, std::array<QString, 4> &kNr)
{
    // Because KontoNeu leaves an existing account alone, presetting twice is harmless; 1200 is
    // opened only if opening 1000 succeeded.
    Result r = KontoNeu(db, kalenderjahr, 1000);
    if (r)
        r = KontoNeu(db, kalenderjahr, 1200);
    if (!r)
        return r;
    // kNr changes only when both accounts exist: entries 0 and 1 get 1200 and entries 2 and 3 get
    // 1000. Nothing is stored in ZAHLUNGSSTEUERUNG here.
    kNr = {QStringLiteral("1200"), QStringLiteral("1200"), QStringLiteral("1000"), QStringLiteral("1000")};
    return r;
}

// Rechnungsjahr is a four-digit text, so the years are compared as texts.
namespace {

Read<int> anzahl(const Database &db, const QString &where, int jahr)
{
    // The where clause holds one placeholder, which receives the year as text; the count is
    // narrowed to int.
    const Read<qint64> r = db.readCount(QStringLiteral("JAHRESRECHNUNG"), where, {QString::number(jahr)});
    if (!r.ok())
        return Read<int>::failed(r.result);
    return Read<int>::of(int(r.value));
}

} // namespace

Read<int> Alte_Jahresrechnung_Vorhanden(const Database &db, int kalenderjahr)
{
    // Counts the invoices of earlier years that still have a remaining amount.
    return anzahl(db, QStringLiteral("(Rechnungsjahr < ?) AND (Restbetrag > 0)"), kalenderjahr);
}

Read<int> Offene_Jahresrechnungen(const Database &db, int jahr)
{
    return anzahl(db, QStringLiteral("(Rechnungsjahr = ?) AND (Restbetrag > 0)"), jahr);
}

Result Jahresrechnungen_schliessen(Database &db, int jahr)
{
    store::TransactionGuard guard(db);
    // Only invoices of the year that still have a remaining amount are touched, and their
    // Restbetrag becomes 0.
    Result r =
        db.exec(QStringLiteral("UPDATE JAHRESRECHNUNG SET Restbetrag = 0 WHERE Rechnungsjahr = ? AND Restbetrag > 0"),
                {QString::number(jahr)});
    if (r)
        r = guard.commit();
    return r;
}

QString Offene_Jahresrechnungen_text(int jahr, int anzahl)
{
    const QString j = QString::number(jahr);
    // Three open invoices give the year, a colon, two spaces and "3 Jahresrechnungen offen"; a
    // count of zero or below gives the year followed by "Keine Jahresrechnungen offen".
    if (anzahl > 1)
        return j + QStringLiteral(":  ") + QString::number(anzahl) + QStringLiteral(" Jahresrechnungen offen");
    if (anzahl == 1)
        return j + QStringLiteral(": Eine Jahresrechnung offen");
    return j + QStringLiteral(" Keine Jahresrechnungen offen");
}

} // namespace zelo::accounting
