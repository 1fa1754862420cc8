/*
 * Records voucher lines into VORBUCHUNG for one booking year and keeps the control sum of the open
 * entry group, next to free helpers for the year prompt, the tax key proposal and the screen's
 * lists. Belegerfassung hands out line numbers from m_n, checks each line in pruefen, stores it in
 * speichern and adds it to m_s through summieren, with m_g as the group's side and m_b as the
 * group's first line. Summe_bestaetigen turns the open group into a sum line that records its
 * range. Changing or deleting a line before m_b goes through bestaetigteGruppe and
 * gruppensummeNeu, so that group's sum line is rewritten in the same transaction. Correction mode
 * holds one TransactionGuard over all these writes and snapshots the group state so discarding
 * restores it.
 */
#include "Belegerfassung.h"

#include "Abschlusssteuerung.h"
#include "Belegregeln.h"
#include "Konten.h"
#include "frame/Allgemein.h"
#include "store/Schema.h"

#include <QLocale>
#include <QSqlQuery>
#include <optional>

namespace zelo::accounting {

using store::fitToField;
using store::Read;
using store::TransactionGuard;

namespace {

// These texts serve both as Belegnr and text of carry-forward and sum lines and as the marks by
// which bestaetigteGruppe and Schlussvortrag_loeschen find those lines again.
const QString Vortrag = QStringLiteral("Vortrag");
const QString Gruppensumme = QStringLiteral("Gruppensumme");
const QString EBWertMeldung = QStringLiteral("Bitte EB-Wert über Menü buchen");
const QString NurVortragskonten = QStringLiteral("Konten nur für Vortrag oder Gruppensumme!");
const QString GruppeBestaetigt = QStringLiteral("Gruppensumme bereits bestätigt, keine Änderungen mehr möglich.");

// Trims the text and fits it to the width of the VORBUCHUNG column via fitToField.
QString cut(const QString &field, const QString &text)
{
    return fitToField(QStringLiteral("VORBUCHUNG"), field, text.trimmed());
}

} // namespace

// Only ASCII digits count, so an empty input, three digits such as "123", or five or more digits
// all fall to the default branch and are refused; jahr is written only when every check passes.
Result Buchungsjahr_pruefen(const QString &eingabe, int jahresabschluss, int &jahr)
{
    QString ziffern;
    for (const QChar c : eingabe)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            ziffern += c;
    const QString falsch = QStringLiteral("Bitte Jahreszahl richtig eingeben!");
    int p = ziffern.toInt();
    switch (ziffern.size()) {
    case 1:
        p += 2000;
        break;
    case 2:
        // Two digits 90 to 99 land in the 1900s and 00 to 89 in the 2000s.
        p += p > 89 ? 1900 : 2000;
        break;
    case 4:
        break;
    default:
        return Result::failure(falsch, QStringLiteral("Jahr"));
    }
    // With jahresabschluss J only J and J + 1 pass: J - 1 is closed, J + 2 not yet opened.
    if (p < jahresabschluss)
        return Result::failure(QStringLiteral("Buchungsjahr bereits abgeschlossen!"), QStringLiteral("Jahr"));
    if (p > jahresabschluss + 1)
        return Result::failure(QStringLiteral("Buchungsjahr noch nicht eröffnet!"), QStringLiteral("Jahr"));
    jahr = p;
    return Result::success();
}

// An account carries a key when it exists (ikNr not 0), has a non-empty key other than "0" and has
// a tax kind other than "-". The first pass prefers an automatic account, konto before gegenkonto;
// example: konto carries "1" without automatic split, gegenkonto carries "3" with it, giving "3".
QString Steuervorschlag(const Kontoangabe &konto, const Kontoangabe &gegenkonto)
{
    const auto traegt = [](const Kontoangabe &k) {
        return k.ikNr != 0 && !k.steuerschluessel.isEmpty() && k.steuerschluessel != QLatin1String("0") &&
               k.steuerart != QLatin1String("-");
    };
    for (const Kontoangabe *k : {&konto, &gegenkonto})
        if (traegt(*k) && k->automatisch)
            return k->steuerschluessel;
    for (const Kontoangabe *k : {&konto, &gegenkonto})
        if (traegt(*k))
            return k->steuerschluessel;
    return QStringLiteral("0");
}

// The values of a checked line, ready to be stored.
struct Belegerfassung::Zeilenwerte
{
    int zeile = 0;
    int jahr = 0;
    // konto and gegenkonto hold the internal IKNr, not the KNr the user types.
    qint64 konto = 0;
    Currency betrag;
    QString buchungstyp;
    qint64 gegenkonto = 0;
    QString belegnr;
    QString datum;
    QString text;
    // "0" means no tax; speichern derives the stored Steuer flag from it.
    QString steuerschluessel = QStringLiteral("0");
    double prozent = 0;
    // A sum line keeps the range of the group it closes: its first line and
    // itself.
    int beginnAS = 0;
    int endeAS = 0;
};

// Snapshot of m_n, m_b, m_g, m_s and m_gruppeOffen taken by Korrektur_beginnen and put back by
// Korrektur_verwerfen.
struct Belegerfassung::Zustand
{
    int n = 0;
    int b = 0;
    QString g;
    Currency s;
    bool offen = false;
};

Belegerfassung::Belegerfassung(Database &db, int jahr, QDate heute) : m_db(db), m_jahr(jahr), m_heute(heute) {}

Belegerfassung::~Belegerfassung() = default;

Result Belegerfassung::oeffnen()
{
    const Read<QVariant> hoechste = m_db.read(QStringLiteral("SELECT MAX(Zeile) FROM VORBUCHUNG"));
    if (!hoechste.ok())
        return hoechste.result;
    // MAX runs over every year's lines; an empty table starts at 100, otherwise the highest line
    // plus 100, so a highest line of 700 gives 800.
    m_n = hoechste.value.isNull() ? 100 : hoechste.value.toInt() + 100;
    // m_b equal to m_n means no line of the open group exists yet; every line below m_b counts as
    // before the open group.
    m_b = m_n;
    m_s = Currency();
    m_gruppeOffen = false;
    return Result::success();
}

QString Belegerfassung::abstimmsummeText() const
{
    return m_s.toText();
}

bool Belegerfassung::korrekturmodus() const
{
    // Correction mode lasts exactly as long as m_korrektur holds a guard.
    return m_korrektur != nullptr;
}

Read<Kontoangabe> Belegerfassung::Konto_suchen(const QString &kNrText)
{
    bool zahl = false;
    const int kNr = kNrText.trimmed().toInt(&zahl);
    // Text that is no number is reported as not found, not as an error.
    if (!zahl)
        return Read<Kontoangabe>::none();
    if (kNr == KontoSaldenvortrag)
        return Read<Kontoangabe>::failed(Result::failure(EBWertMeldung, QStringLiteral("Konto")));
    QSqlQuery q = m_db.prepare(QStringLiteral(
        "SELECT k.IKNr, k.KNr, k.Bezeichnung, r.Steuerart, k.Automatisch, k.Steuerschluessel FROM KONTO k "
        "LEFT JOIN KONTENRAHMEN r ON r.Kgr = k.Kontengruppe WHERE k.Jahr = ? AND k.KNr = ?"));
    q.addBindValue(m_jahr);
    q.addBindValue(kNr);
    if (!q.exec())
        return Read<Kontoangabe>::failed(Result::failure(Database::errorText(q)));
    if (!q.next())
        return Read<Kontoangabe>::none();
    Kontoangabe k;
    k.ikNr = q.value(0).toLongLong();
    k.kNr = q.value(1).toInt();
    k.bezeichnung = q.value(2).toString();
    k.steuerart = q.value(3).toString();
    k.automatisch = q.value(4).toInt() != 0;
    k.steuerschluessel = q.value(5).toString();
    // The LEFT JOIN leaves Steuerart empty for an account without a framework row; "-" then marks
    // it as carrying no tax.
    if (k.steuerart.isEmpty())
        k.steuerart = QStringLiteral("-");
    return Read<Kontoangabe>::of(k);
}

Result Belegerfassung::Datum_pruefen(QString &datum) const
{
    return Buchungsdatum_pruefen(datum, m_jahr, m_heute);
}

int Belegerfassung::Zeile_beginnen()
{
    // Lines are spaced by 100; Zeile_abbrechen steps back by 100, which gives the same number back
    // only when no other number was handed out in between.
    const int zeile = m_n;
    m_n += 100;
    return zeile;
}

void Belegerfassung::Zeile_abbrechen()
{
    m_n -= 100;
}

// The field name in every refusal lets the screen focus the right edit; lookup errors keep their
// message but are tied to the field too.
Result Belegerfassung::kontoPruefen(const QString &text, bool gegenkonto, Kontoangabe &konto)
{
    const QString feld = gegenkonto ? QStringLiteral("Gegenkonto") : QStringLiteral("Konto");
    if (text.trimmed().isEmpty())
        return Result::failure(gegenkonto ? QStringLiteral("Bitte zuerst Gegenkonto eingeben!")
                                          : QStringLiteral("Bitte Kontonummer erfassen!"),
                               feld);
    const Read<Kontoangabe> gefunden = Konto_suchen(text);
    if (!gefunden.ok())
        return Result::failure(gefunden.result.message, feld);
    if (!gefunden.found)
        return Result::failure(gegenkonto ? QStringLiteral("Gegenkonto nicht vorhanden!")
                                          : QStringLiteral("Konto nicht vorhanden!"),
                               feld);
    // 9800 and 9801 are only written by Vortrag_buchen and Summe_bestaetigen, never by a typed
    // line.
    if (gefunden.value.kNr == KontoVortrag || gefunden.value.kNr == KontoGruppensumme)
        return Result::failure(NurVortragskonten, feld);
    konto = gefunden.value;
    return Result::success();
}

// The checks run in the screen's field order and stop at the first failure, leaving w partly
// filled; e is changed in place: the date is normalised and the tax key may be replaced.
Result Belegerfassung::pruefen(Belegeingabe &e, Zeilenwerte &w)
{
    if (e.betrag.trimmed().isEmpty())
        return Result::failure(QStringLiteral("Bitte Buchungsbetrag eingeben!"), QStringLiteral("Betrag"));
    ZELO_TRY(Buchungsbetrag_pruefen(e.betrag, w.betrag));
    Kontoangabe konto;
    Kontoangabe gegenkonto;
    ZELO_TRY(kontoPruefen(e.konto, false, konto));
    ZELO_TRY(kontoPruefen(e.gegenkonto, true, gegenkonto));
    // Comparing the IKNr refuses a line whose two sides are the same account.
    if (konto.ikNr == gegenkonto.ikNr)
        return Result::failure(QStringLiteral("Konto = Gegenkonto!"), QStringLiteral("Gegenkonto"));
    if (e.datum.trimmed().isEmpty())
        return Result::failure(QStringLiteral("Bitte Datum erfassen!"), QStringLiteral("Datum"));
    ZELO_TRY(Datum_pruefen(e.datum));
    if (e.buchungstyp != QLatin1String("s") && e.buchungstyp != QLatin1String("h"))
        return Result::failure(QStringLiteral("Bitte Soll oder Haben auswählen!"), QStringLiteral("Buchungstyp"));

    // An account with automatic tax split brings its own key.
    if (konto.automatisch)
        e.steuerschluessel = konto.steuerschluessel;
    else if (gegenkonto.automatisch)
        e.steuerschluessel = gegenkonto.steuerschluessel;
    if (e.steuerschluessel.isEmpty())
        e.steuerschluessel = QStringLiteral("0");
    Steuersatz satz;
    // The key is read even for "0", so satz.prozent is always filled from the key table.
    ZELO_TRY(Steuerschluessel_lesen(m_db, e.steuerschluessel, satz));
    // Both sides with output tax, or both with input tax, would leave the split without a clear
    // side, so such a pair is refused only when a key is set.
    if (e.steuerschluessel != QLatin1String("0")) {
        if (konto.steuerart == QLatin1String("m") && gegenkonto.steuerart == QLatin1String("m"))
            return Result::failure(QStringLiteral("Beide Konten können Mehrwertsteuer abgebucht bekommen!"),
                                   QStringLiteral("Steuerschluessel"));
        if (konto.steuerart == QLatin1String("v") && gegenkonto.steuerart == QLatin1String("v"))
            return Result::failure(QStringLiteral("Beide Konten können Vorsteuer abgebucht bekommen!"),
                                   QStringLiteral("Steuerschluessel"));
        // The tax part goes to the key's tax account when the line is
        // transferred; a line whose tax account is not open could never be.
        if (konto.steuerart == satz.steuerart || gegenkonto.steuerart == satz.steuerart)
            ZELO_TRY(Steuerkonto_pruefen(m_db, m_jahr, e.steuerschluessel));
    }

    // The year comes from the normalised date, which Datum_pruefen has checked against m_jahr.
    w.jahr = frame::Datum_Jahr(e.datum);
    w.konto = konto.ikNr;
    w.gegenkonto = gegenkonto.ikNr;
    w.buchungstyp = e.buchungstyp;
    w.belegnr = cut(QStringLiteral("Belegnr"), e.belegnr);
    w.datum = e.datum;
    w.text = cut(QStringLiteral("Text"), e.text);
    w.steuerschluessel = e.steuerschluessel;
    w.prozent = satz.prozent;
    return Result::success();
}

// nr 0 inserts a new line with Gebucht 0 and the group range; any other nr updates that row by Nr
// and leaves Gebucht, BeginnAS and EndeAS as they were.
Result Belegerfassung::speichern(const Zeilenwerte &w, qint64 nr)
{
    const QVariantList werte{w.zeile,
                             w.jahr,
                             w.konto,
                             w.betrag.toVariant(),
                             w.buchungstyp,
                             w.gegenkonto,
                             w.belegnr,
                             w.datum,
                             w.text,
                             w.steuerschluessel != QLatin1String("0") ? 1 : 0,
                             w.steuerschluessel,
                             w.prozent};
    // A range of 0 is stored as NULL, so ordinary lines carry no range; bestaetigteGruppe reads a
    // NULL BeginnAS only on sum lines.
    const auto oderLeer = [](int wert) { return wert ? QVariant(wert) : QVariant(); };
    TransactionGuard guard(m_db);
    if (nr == 0) {
        ZELO_TRY(m_db.exec(QStringLiteral("INSERT INTO VORBUCHUNG (Zeile, Jahr, Konto, Betrag, Buchungstyp, "
                                          "Gegenkonto, Belegnr, Datum, Text, Steuer, Steuerschluessel, Prozent, "
                                          "Gebucht, BeginnAS, EndeAS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, "
                                          "?, ?)"),
                           werte + QVariantList{oderLeer(w.beginnAS), oderLeer(w.endeAS)}));
    } else {
        QVariantList mitNr = werte;
        mitNr << nr;
        ZELO_TRY(m_db.exec(QStringLiteral("UPDATE VORBUCHUNG SET Zeile = ?, Jahr = ?, Konto = ?, Betrag = ?, "
                                          "Buchungstyp = ?, Gegenkonto = ?, Belegnr = ?, Datum = ?, Text = ?, "
                                          "Steuer = ?, Steuerschluessel = ?, Prozent = ? WHERE Nr = ?"),
                           mitNr));
    }
    return guard.commit();
}

// Lines on the group's side add, the other side subtracts: a group opened with s 100 followed by h
// 40 stands at 60.
void Belegerfassung::summieren(const QString &seite, Currency betrag, int zeile)
{
    // The first line of a group gives the group's side; a line entered while
    // no group is open begins one.
    if (!m_gruppeOffen || zeile == m_b) {
        if (!m_gruppeOffen)
            m_b = zeile;
        m_g = seite;
        m_gruppeOffen = true;
    }
    if (seite == m_g)
        m_s += betrag;
    else
        m_s -= betrag;
}

// Undoes what summieren added for a line, without touching m_g or m_b.
void Belegerfassung::herausnehmen(const QString &seite, Currency betrag)
{
    if (seite == m_g)
        m_s -= betrag;
    else
        m_s += betrag;
}

// Nothing is stored when pruefen refuses; m_aenderungNr 0 inserts, otherwise the changed row is
// updated by its Nr.
Result Belegerfassung::Zeile_uebernehmen(Belegeingabe &eingabe, int zeile)
{
    Zeilenwerte w;
    ZELO_TRY(pruefen(eingabe, w));
    w.zeile = zeile;
    if (m_aenderungGruppe) {
        // A line of a confirmed group: its sum line follows the change.
        TransactionGuard guard(m_db);
        // Update and rewritten sum line share one transaction, so the sum line never disagrees
        // with its lines; the control sum of the open group is not involved.
        ZELO_TRY(speichern(w, m_aenderungNr));
        // summenzeile 0 marks a line before the open group that no sum line holds, so there is
        // nothing to rewrite.
        if (m_aenderungGruppe->summenzeile != 0)
            ZELO_TRY(gruppensummeNeu(*m_aenderungGruppe));
        ZELO_TRY(guard.commit());
        // The change state is cleared only after the commit, so a failure leaves it in place for
        // another try or for Abbrechen.
        m_aenderungNr = 0;
        m_aenderungGruppe.reset();
        return Result::success();
    }
    ZELO_TRY(speichern(w, m_aenderungNr));
    m_aenderungNr = 0;
    // A changed line of the open group was taken out by Zeile_aendern_beginnen; adding it here
    // puts back its new side and amount.
    summieren(w.buchungstyp, w.betrag, zeile);
    return Result::success();
}

Result Belegerfassung::bestaetigteGruppe(int zeile, std::optional<BestaetigteGruppe> &gruppe)
{
    gruppe.reset();
    QSqlQuery q = m_db.prepare(
        QStringLiteral("SELECT v.Zeile, v.BeginnAS FROM VORBUCHUNG v JOIN KONTO g ON g.IKNr = v.Gegenkonto "
                       "WHERE v.Jahr = ? AND g.KNr = ? AND v.Belegnr = ? AND v.Zeile > ? AND v.Zeile < ? "
                       "ORDER BY v.Zeile LIMIT 1"));
    for (const QVariant &wert :
         {QVariant(m_jahr), QVariant(KontoGruppensumme), QVariant(Gruppensumme), QVariant(zeile), QVariant(m_b)})
        q.addBindValue(wert);
    ZELO_TRY(m_db.exec(q));
    // No sum line follows: the line's group was given up by a carry-forward
    // or left without confirmation, and no control sum holds it.
    if (!q.next())
        return Result::success();
    // A sum line that does not know where its group began (written before
    // groups kept their range) holds all lines before it.
    if (q.value(1).isNull())
        return Result::failure(GruppeBestaetigt);
    // A BeginnAS above zeile means the line lies before that group began, so it belongs to no
    // confirmed group.
    if (q.value(1).toInt() <= zeile)
        gruppe = BestaetigteGruppe{q.value(1).toInt(), q.value(0).toInt()};
    return Result::success();
}

// Sums the lines from beginn up to the sum line with the rule of summieren and takes date and
// Konto of the last of them, as Summe_bestaetigen does.
Result Belegerfassung::gruppensummeNeu(const BestaetigteGruppe &g)
{
    QSqlQuery q = m_db.prepare(QStringLiteral("SELECT Betrag, Buchungstyp, Datum, Konto FROM VORBUCHUNG WHERE Jahr = ? "
                                              "AND Zeile >= ? AND Zeile < ? ORDER BY Zeile"));
    q.addBindValue(m_jahr);
    q.addBindValue(g.beginn);
    q.addBindValue(g.summenzeile);
    ZELO_TRY(m_db.exec(q));
    QString seite;
    Currency summe;
    QString datum;
    qint64 konto = 0;
    while (q.next()) {
        const Currency betrag = Currency::fromVariant(q.value(0));
        if (seite.isEmpty())
            seite = q.value(1).toString();
        if (q.value(1).toString() == seite)
            summe += betrag;
        else
            summe -= betrag;
        datum = q.value(2).toString();
        konto = q.value(3).toLongLong();
    }
    // Frees the read before the next statement on the same database runs.
    q.finish();
    // A group without lines has nothing left to sum.
    if (seite.isEmpty())
        return m_db.exec(QStringLiteral("DELETE FROM VORBUCHUNG WHERE Jahr = ? AND Zeile = ?"),
                         {m_jahr, g.summenzeile});
    // The sum line takes the side the group nets to: s 100, h 40 is 60 and gives s 60; s 100, h
    // 120 is -20 and gives h 20.
    const QString summenseite =
        summe.isNegative() == (seite == QLatin1String("s")) ? QStringLiteral("h") : QStringLiteral("s");
    return m_db.exec(QStringLiteral("UPDATE VORBUCHUNG SET Betrag = ?, Buchungstyp = ?, Datum = ?, Konto = ? "
                                    "WHERE Jahr = ? AND Zeile = ?"),
                     {summe.abs().toVariant(), summenseite, datum, konto, m_jahr, g.summenzeile});
}

// Only the control sum is dropped; stored lines and m_b stay, and the next summieren opens a new
// group at its own line.
void Belegerfassung::Gruppe_verwerfen()
{
    m_s = Currency();
    m_gruppeOffen = false;
}

// After VortragKontoAnlegen for the booking year and kNr, reads the IKNr of that account.
Result Belegerfassung::vortragskonto(int kNr, qint64 &ikNr)
{
    ZELO_TRY(VortragKontoAnlegen(m_db, m_jahr, kNr));
    const Read<QVariant> r =
        m_db.read(QStringLiteral("SELECT IKNr FROM KONTO WHERE Jahr = ? AND KNr = ?"), {m_jahr, kNr});
    if (!r.ok())
        return r.result;
    ikNr = r.value.toLongLong();
    return Result::success();
}

Result Belegerfassung::Vortrag_buchen(Vortragseingabe &e)
{
    // Carry-forwards go only at the end of the lines, so they are refused while correction mode
    // runs.
    if (korrekturmodus())
        return Result::failure(QStringLiteral("Im Korrekturmodus ist kein Vortrag möglich!"));
    if (e.betrag.trimmed().isEmpty())
        return Result::failure(QStringLiteral("Bitte einen Betrag eingeben!"), QStringLiteral("Betrag"));
    Zeilenwerte w;
    ZELO_TRY(Buchungsbetrag_pruefen(e.betrag, w.betrag));
    if (e.konto.trimmed().isEmpty())
        return Result::failure(QStringLiteral("Bitte eine Kontonummer eingeben!"), QStringLiteral("Konto"));
    Kontoangabe konto;
    ZELO_TRY(kontoPruefen(e.konto, false, konto));
    // Any refusal of the date, including a failing check, gives the same message.
    if (e.datum.trimmed().isEmpty() || !Buchungsdatum_pruefen(e.datum, m_jahr, m_heute))
        return Result::failure(QStringLiteral("Ungültiges Buchungsdatum"), QStringLiteral("Datum"));
    if (e.buchungstyp != QLatin1String("s") && e.buchungstyp != QLatin1String("h"))
        return Result::failure(QStringLiteral("Bitte Soll oder Haben auswählen!"), QStringLiteral("Buchungstyp"));

    // Account lookup and insert share one transaction; the line number and the group state change
    // only after the commit.
    TransactionGuard guard(m_db);
    ZELO_TRY(vortragskonto(KontoVortrag, w.gegenkonto));
    // The carry-forward takes m_n directly instead of a number from Zeile_beginnen.
    w.zeile = m_n;
    w.jahr = m_jahr;
    w.konto = konto.ikNr;
    w.buchungstyp = e.buchungstyp;
    w.belegnr = Vortrag;
    w.datum = e.datum;
    w.text = Vortrag;
    ZELO_TRY(speichern(w, 0));
    ZELO_TRY(guard.commit());
    m_n += 100;
    m_b = w.zeile;
    m_g = w.buchungstyp;
    // The control sum is replaced, not added to, which is why an open group is given up first.
    m_s = w.betrag;
    m_gruppeOffen = true;
    return Result::success();
}

Result Belegerfassung::Summe_bestaetigen()
{
    if (korrekturmodus())
        return Result::failure(QStringLiteral("Im Korrekturmodus ist Summenbestätigung nicht möglich!"));
    // With no open group there is nothing to confirm, and the call succeeds without writing.
    if (!m_gruppeOffen)
        return Result::success();
    // The last line in [m_b, m_n) gives date, year and Konto of the sum line; with no line there
    // none is written, but the group is still closed.
    QSqlQuery q = m_db.prepare(QStringLiteral("SELECT Datum, Jahr, Konto FROM VORBUCHUNG WHERE Jahr = ? "
                                              "AND Zeile >= ? AND Zeile < ? ORDER BY Zeile DESC LIMIT 1"));
    q.addBindValue(m_jahr);
    q.addBindValue(m_b);
    q.addBindValue(m_n);
    if (!q.exec())
        return Result::failure(Database::errorText(q));
    if (q.next()) {
        Zeilenwerte w;
        w.datum = q.value(0).toString();
        w.jahr = q.value(1).toInt();
        w.konto = q.value(2).toLongLong();
        q.finish();
        w.zeile = m_n;
        // The sum line takes the side the group nets to, as in gruppensummeNeu.
        w.buchungstyp = m_s.isNegative() == (m_g == QLatin1String("s")) ? QStringLiteral("h") : QStringLiteral("s");
        w.betrag = m_s.abs();
        w.belegnr = Gruppensumme;
        w.text = Gruppensumme;
        w.beginnAS = m_b;
        w.endeAS = w.zeile;
        TransactionGuard guard(m_db);
        ZELO_TRY(vortragskonto(KontoGruppensumme, w.gegenkonto));
        ZELO_TRY(speichern(w, 0));
        ZELO_TRY(guard.commit());
        m_n += 100;
    }
    m_b = m_n;
    m_s = Currency();
    m_gruppeOffen = false;
    return Result::success();
}

Result Belegerfassung::Korrektur_beginnen()
{
    // A second call keeps the running correction and its first snapshot.
    if (m_korrektur)
        return Result::success();
    // The snapshot is taken before the guard opens so discarding returns to the state at entry.
    m_vorKorrektur = std::make_unique<Zustand>(Zustand{m_n, m_b, m_g, m_s, m_gruppeOffen});
    m_korrektur = std::make_unique<TransactionGuard>(m_db);
    return Result::success();
}

Result Belegerfassung::Korrektur_beenden()
{
    if (!m_korrektur)
        return Result::success();
    // A failed commit keeps correction mode and the snapshot, so the caller can try again or
    // discard.
    const Result r = m_korrektur->commit();
    if (!r)
        return r;
    m_korrektur.reset();
    m_vorKorrektur.reset();
    m_aenderungNr = 0;
    m_aenderungGruppe.reset();
    return r;
}

void Belegerfassung::Korrektur_verwerfen()
{
    if (!m_korrektur)
        return;
    // Dropping the guard uncommitted ends the transaction without its writes; the snapshot then
    // brings back numbering and group, so numbers handed out in correction are reused.
    m_korrektur.reset();
    const Zustand z = *m_vorKorrektur;
    m_vorKorrektur.reset();
    m_n = z.n;
    m_b = z.b;
    m_g = z.g;
    m_s = z.s;
    m_gruppeOffen = z.offen;
    m_aenderungNr = 0;
    m_aenderungGruppe.reset();
}

Result Belegerfassung::Einfuegezeile_pruefen(const QString &eingabe, int &zeile)
{
    bool zahl = false;
    const int z = eingabe.trimmed().toInt(&zahl);
    if (!zahl || z <= 0)
        return Result::failure(QStringLiteral("Kein gültiger Wert"), QStringLiteral("Zeile"));
    // Only numbers in [m_b, m_n) are taken: with m_b 300 and m_n 800, 250 and 800 are refused, 350
    // is accepted when free.
    if (z < m_b)
        return Result::failure(QStringLiteral("Eingaben nur ab Zeile %1 möglich.").arg(m_b), QStringLiteral("Zeile"));
    if (z >= m_n)
        return Result::failure(QStringLiteral("Eingaben nur bis Zeile %1 möglich.").arg(m_n), QStringLiteral("Zeile"));
    // The occupancy count covers every row with that Zeile, of every year.
    const Read<qint64> vorhanden = m_db.readCount(QStringLiteral("VORBUCHUNG"), QStringLiteral("Zeile = ?"), {z});
    if (!vorhanden.ok())
        return vorhanden.result;
    if (vorhanden.value > 0)
        return Result::failure(QStringLiteral("Zeilennummer bereits vorhanden!"), QStringLiteral("Zeile"));
    zeile = z;
    return Result::success();
}

Result Belegerfassung::Zeile_aendern_beginnen(qint64 nr, Belegeingabe &e, int &zeile)
{
    // The LEFT JOINs give 0 or an empty text for a side whose account row is gone.
    QSqlQuery q = m_db.prepare(QStringLiteral(
        "SELECT v.Zeile, v.Betrag, v.Buchungstyp, k.KNr, g.KNr, v.Belegnr, v.Datum, v.Text, v.Steuerschluessel "
        "FROM VORBUCHUNG v LEFT JOIN KONTO k ON k.IKNr = v.Konto LEFT JOIN KONTO g ON g.IKNr = v.Gegenkonto "
        "WHERE v.Nr = ?"));
    q.addBindValue(nr);
    if (!q.exec())
        return Result::failure(Database::errorText(q));
    if (!q.next())
        return Result::failure(QStringLiteral("Die Zeile ist nicht mehr vorhanden."));
    const int z = q.value(0).toInt();
    const Currency betrag = Currency::fromVariant(q.value(1));
    const QString seite = q.value(2).toString();
    const int gegenkonto = q.value(4).toInt();
    // Carry-forward and sum lines derive from other lines and are refused before anything changes.
    if (gegenkonto == KontoVortrag || gegenkonto == KontoGruppensumme)
        return Result::failure(QStringLiteral("Summenzeile, Änderung nicht möglich"));
    Belegeingabe gelesen;
    gelesen.betrag = betrag.toText();
    gelesen.buchungstyp = seite;
    gelesen.konto = q.value(3).toString();
    gelesen.gegenkonto = QString::number(gegenkonto);
    gelesen.belegnr = q.value(5).toString();
    gelesen.datum = q.value(6).toString();
    gelesen.text = q.value(7).toString();
    gelesen.steuerschluessel = q.value(8).toString();
    q.finish();
    // Before the transfer a line before the open group can still be
    // corrected; the sum line of its confirmed group is written anew when the
    // line is taken over.
    std::optional<BestaetigteGruppe> gruppe;
    // For a line before the open group an empty BestaetigteGruppe with summenzeile 0 still marks
    // it as not part of the control sum.
    if (z < m_b) {
        ZELO_TRY(bestaetigteGruppe(z, gruppe));
        if (!gruppe)
            gruppe = BestaetigteGruppe{};
    }
    // Inputs and change state are written only once every check has passed.
    e = gelesen;
    zeile = z;
    m_aenderungNr = nr;
    m_aenderungGruppe = gruppe;
    if (gruppe)
        return Result::success();
    // A line of the open group leaves the control sum now and comes back in Zeile_uebernehmen or
    // Zeile_aendern_abbrechen.
    herausnehmen(seite, betrag);
    m_aenderungSeite = seite;
    m_aenderungBetrag = betrag;
    return Result::success();
}

void Belegerfassung::Zeile_aendern_abbrechen()
{
    if (m_aenderungNr == 0)
        return;
    m_aenderungNr = 0;
    // A line of a confirmed group never left its sum.
    if (m_aenderungGruppe) {
        m_aenderungGruppe.reset();
        return;
    }
    // Adds the amount back with summieren's sign rule against the current group side.
    if (m_aenderungSeite == m_g)
        m_s += m_aenderungBetrag;
    else
        m_s -= m_aenderungBetrag;
}

// The line nr as deleting sees it: where it stands, what it adds to its
// group's sum and, for a line before the open group, the confirmed group
// it belongs to.
struct Belegerfassung::Loeschzeile
{
    int zeile = 0;
    Currency betrag;
    QString seite;
    // Set only for a line before the open group; summenzeile 0 there means no sum line holds it.
    std::optional<BestaetigteGruppe> gruppe;
};

Result Belegerfassung::loeschzeile(qint64 nr, Loeschzeile &l)
{
    QSqlQuery q = m_db.prepare(QStringLiteral("SELECT v.Zeile, v.Betrag, v.Buchungstyp, g.KNr FROM VORBUCHUNG v "
                                              "LEFT JOIN KONTO g ON g.IKNr = v.Gegenkonto WHERE v.Nr = ?"));
    q.addBindValue(nr);
    if (!q.exec())
        return Result::failure(Database::errorText(q));
    if (!q.next())
        return Result::failure(QStringLiteral("Die Zeile ist nicht mehr vorhanden."));
    l.zeile = q.value(0).toInt();
    l.betrag = Currency::fromVariant(q.value(1));
    l.seite = q.value(2).toString();
    const int gegenkonto = q.value(3).toInt();
    q.finish();
    // Lines of the open group, carry-forwards and sum lines included, may go without further
    // checks.
    if (l.zeile >= m_b)
        return Result::success();
    // Before the open group only voucher lines go; a sum line follows its
    // lines, and a carry-forward begins the group it belongs to.
    if (gegenkonto == KontoVortrag || gegenkonto == KontoGruppensumme)
        return Result::failure(QStringLiteral("Summenzeile, Löschen nicht möglich"));
    ZELO_TRY(bestaetigteGruppe(l.zeile, l.gruppe));
    if (!l.gruppe)
        l.gruppe = BestaetigteGruppe{};
    return Result::success();
}

// Runs the same checks as deleting, without writing anything.
Result Belegerfassung::Zeile_loeschen_pruefen(qint64 nr)
{
    Loeschzeile l;
    return loeschzeile(nr, l);
}

Result Belegerfassung::Zeile_loeschen(qint64 nr)
{
    Loeschzeile l;
    ZELO_TRY(loeschzeile(nr, l));

    TransactionGuard guard(m_db);
    ZELO_TRY(m_db.exec(QStringLiteral("DELETE FROM VORBUCHUNG WHERE Nr = ?"), {nr}));
    // A confirmed group's sum line is rewritten, or deleted by gruppensummeNeu when the group is
    // left without lines, in the same transaction.
    if (l.gruppe) {
        if (l.gruppe->summenzeile != 0)
            ZELO_TRY(gruppensummeNeu(*l.gruppe));
        return guard.commit();
    }
    int neuerBeginn = m_b;
    if (l.zeile == m_b) {
        const Read<QVariant> naechste = m_db.read(
            QStringLiteral("SELECT MIN(Zeile) FROM VORBUCHUNG WHERE Zeile > ? AND Zeile < ?"), {l.zeile, m_n});
        if (!naechste.ok())
            return naechste.result;
        neuerBeginn = naechste.value.isNull() ? m_n : naechste.value.toInt();
    }
    ZELO_TRY(guard.commit());
    // The amount leaves the control sum only after the commit, so a failed delete leaves the state
    // unchanged.
    herausnehmen(l.seite, l.betrag);
    m_b = neuerBeginn;
    // A group without lines has nothing left to confirm.
    if (m_b == m_n)
        Gruppe_verwerfen();
    return Result::success();
}

Result Belegerfassung::Schlussvortrag_loeschen(bool *geloescht)
{
    if (geloescht)
        *geloescht = false;
    QSqlQuery q = m_db.prepare(
        QStringLiteral("SELECT v.Nr, v.Belegnr, g.KNr FROM VORBUCHUNG v LEFT JOIN KONTO g ON g.IKNr = v.Gegenkonto "
                       "WHERE v.Jahr = ? ORDER BY v.Zeile DESC LIMIT 1"));
    q.addBindValue(m_jahr);
    if (!q.exec())
        return Result::failure(Database::errorText(q));
    // Only a last line with Belegnr "Vortrag" against 9800 counts; anything else returns success
    // with geloescht false.
    if (!q.next() || q.value(1).toString() != Vortrag || q.value(2).toInt() != KontoVortrag)
        return Result::success();
    const qint64 nr = q.value(0).toLongLong();
    q.finish();
    TransactionGuard guard(m_db);
    ZELO_TRY(m_db.exec(QStringLiteral("DELETE FROM VORBUCHUNG WHERE Nr = ?"), {nr}));
    ZELO_TRY(guard.commit());
    Gruppe_verwerfen();
    // m_n stays, so the deleted line's number is not handed out again.
    m_b = m_n;
    if (geloescht)
        *geloescht = true;
    return Result::success();
}

Result Belegerfassung::Erfasste_Belege_loeschen()
{
    TransactionGuard guard(m_db);
    ZELO_TRY(m_db.exec(QStringLiteral("DELETE FROM VORBUCHUNG")));
    ZELO_TRY(guard.commit());
    Gruppe_verwerfen();
    // With the table empty, oeffnen restarts numbering at 100.
    return oeffnen();
}

Read<qint64> Belegerfassung::Zeilenanzahl()
{
    // Unlike Erfasste_Belege_loeschen, counts only the booking year's lines.
    return m_db.readCount(QStringLiteral("VORBUCHUNG"), QStringLiteral("Jahr = ?"), {m_jahr});
}

Result Vorbuchungen_lesen(Database &db, int jahr, std::vector<Vorbuchungsanzeige> &zeilen)
{
    QSqlQuery q = db.prepare(QStringLiteral(
        "SELECT v.Nr, v.Zeile, k.KNr, v.Betrag, v.Buchungstyp, g.KNr, v.Belegnr, v.Datum, v.Text, s.Bezeichnung, "
        "t.Bezeichnung, v.Prozent, k.Bezeichnung, g.Bezeichnung FROM VORBUCHUNG v "
        "LEFT JOIN KONTO k ON k.IKNr = v.Konto LEFT JOIN KONTO g ON g.IKNr = v.Gegenkonto "
        "LEFT JOIN STEUERSCHLUESSEL s ON s.Kennzeichen = v.Steuerschluessel "
        "LEFT JOIN STEUER t ON t.Kennzeichen = s.Steuerart WHERE v.Jahr = ? ORDER BY v.Zeile"));
    q.addBindValue(jahr);
    if (!q.exec())
        return Result::failure(Database::errorText(q));
    // The vector is cleared only after the query has run, so a failed read leaves it as it was.
    zeilen.clear();
    while (q.next())
        zeilen.push_back({q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toInt(),
                          Currency::fromVariant(q.value(3)), q.value(4).toString(), q.value(5).toInt(),
                          q.value(6).toString(), q.value(7).toString(), q.value(8).toString(), q.value(9).toString(),
                          q.value(10).toString(), q.value(11).toDouble(), q.value(12).toString(),
                          q.value(13).toString()});
    return Result::success();
}

Result Steuerwahl_lesen(Database &db, const QString &steuerart, std::vector<Steuerwahl> &wahl)
{
    // "Keine" with key "0" always comes first, even when the query then fails.
    wahl = {{QStringLiteral("0"), QStringLiteral("Keine")}};
    QSqlQuery q = db.prepare(
        QStringLiteral("SELECT Kennzeichen, Prozent FROM STEUERSCHLUESSEL WHERE Steuerart = ? ORDER BY Kennzeichen"));
    q.addBindValue(steuerart);
    if (!q.exec())
        return Result::failure(Database::errorText(q));
    while (q.next())
        wahl.push_back(
            {q.value(0).toString(), QLocale(QLocale::German).toString(q.value(1).toDouble()) + QStringLiteral("%")});
    return Result::success();
}

} // namespace zelo::accounting
