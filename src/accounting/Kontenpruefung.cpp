/*
 * Checks that the stored totals of a year's accounts agree with each other and with the debit or
 * credit side their framework row gives. It also checks that debit and credit balance over all
 * accounts. kontoPruefen adds readable findings for one row, and Kontenpruefung reads the closing
 * type and the accounts and collects every finding. An empty list means no inconsistency was
 * found, and a failed read returns its error message as the only finding.
 */
#include "Kontenpruefung.h"

#include "Konten.h"

namespace zelo::accounting {

namespace {

// definiert is set when a framework row matched, sollKonto comes from the framework's
// Kontenstatus, and steuerkonto is set for usage key "s".
struct Kontozeile
{
    int kNr = 0;
    QString bezeichnung;
    Currency soll;
    Currency haben;
    Currency stand;
    Currency saldo;
    QString saldoText;
    bool definiert = false;
    bool sollKonto = false;
    bool steuerkonto = false;
};

QString betrag(Currency c)
{
    return c.toText(true);
}

// An account nothing has been posted to keeps the side it was opened with.
bool unbebucht(const Kontozeile &k)
{
    return k.soll.isZero() && k.haben.isZero() && k.stand.isZero() && k.saldo.isZero();
}

void kontoPruefen(const Kontozeile &k, QStringList &befunde)
{
    const QString konto = QStringLiteral("Konto %1 (%2): ").arg(k.kNr).arg(k.bezeichnung);
    // Without a definition the side is unknown, so no other check runs for this account.
    if (!k.definiert) {
        befunde << konto + QStringLiteral("keine Kontendefinition im Kontenrahmen.");
        return;
    }
    // For a debit-side account, Soll 500 and Haben 200 expect Stand 300. A credit-side account
    // with the same postings expects Stand -300.
    const Currency erwartet = k.sollKonto ? k.soll - k.haben : k.haben - k.soll;
    if (k.stand != erwartet)
        befunde << konto + QStringLiteral("Stand %1 passt nicht zu Soll %2 und Haben %3 (erwartet %4).")
                               .arg(betrag(k.stand), betrag(k.soll), betrag(k.haben), betrag(erwartet));
    // Saldo must be the magnitude of Stand, for example 300 when Stand is -300.
    if (k.saldo != k.stand.abs())
        befunde << konto + QStringLiteral("Saldo %1 ist nicht der Betrag des Standes %2.")
                               .arg(betrag(k.saldo), betrag(k.stand));
    // An untouched account may still carry its opening text or an empty one, so only that text is
    // checked and the derived side is skipped.
    if (unbebucht(k)) {
        static const QStringList eroeffnet{QStringLiteral("Soll"), QStringLiteral("Haben"), QStringLiteral("VORTR"),
                                           QString()};
        if (!eroeffnet.contains(k.saldoText))
            befunde << konto + QStringLiteral("unbekannte Saldoseite \"%1\".").arg(k.saldoText);
        return;
    }
    const QString seite = saldoTextFuer(k.sollKonto, k.stand);
    if (k.saldoText != seite)
        befunde << konto + QStringLiteral("Saldoseite \"%1\" statt \"%2\".").arg(k.saldoText, seite);
}

} // namespace

QStringList Kontenpruefung(store::Database &db, int jahr)
{
    QStringList befunde;
    const store::Read<QVariant> abschlusstyp =
        db.read(QStringLiteral("SELECT Abschlusstyp FROM ABSCHLUSSSTEUERUNG WHERE Jahr = ?"), {jahr});
    if (!abschlusstyp.ok()) {
        befunde << abschlusstyp.result.message;
        return befunde;
    }
    // Only closing type "e" changes how the totals are summed.
    const bool einnahmenUeberschuss = abschlusstyp.value.toString() == QLatin1String("e");
    QSqlQuery q = db.prepare(QStringLiteral(
        "SELECT k.KNr, k.Bezeichnung, k.Soll, k.Haben, k.Stand, k.Saldo, k.SaldoText, r.Kgr, r.Kontenstatus, "
        "r.Nutzungsschluessel FROM KONTO k LEFT JOIN KONTENRAHMEN r ON r.Kgr = k.Kontengruppe "
        "WHERE k.Jahr = ? ORDER BY k.KNr"));
    q.addBindValue(jahr);
    if (!q.exec()) {
        befunde << store::Database::errorText(q);
        return befunde;
    }
    Currency summeSoll;
    Currency summeHaben;
    while (q.next()) {
        Kontozeile k;
        k.kNr = q.value(0).toInt();
        k.bezeichnung = q.value(1).toString();
        k.soll = Currency::fromVariant(q.value(2));
        k.haben = Currency::fromVariant(q.value(3));
        k.stand = Currency::fromVariant(q.value(4));
        k.saldo = Currency::fromVariant(q.value(5));
        k.saldoText = q.value(6).toString();
        k.definiert = !q.value(7).isNull();
        k.sollKonto = istSollKonto(q.value(8).toString());
        k.steuerkonto = q.value(9).toString() == QLatin1String("s");
        kontoPruefen(k, befunde);
        // In an income-surplus year tax accounts are still checked one by one but are left out of
        // the debit and credit sums.
        if (einnahmenUeberschuss && k.steuerkonto)
            continue;
        summeSoll += k.soll;
        summeHaben += k.haben;
    }
    // Findings from single accounts do not stop this year-wide balance check.
    if (summeSoll != summeHaben)
        befunde << QStringLiteral("Jahr %1: Die Summe Soll %2 ist ungleich der Summe Haben %3.")
                       .arg(jahr)
                       .arg(betrag(summeSoll), betrag(summeHaben));
    return befunde;
}

} // namespace zelo::accounting
