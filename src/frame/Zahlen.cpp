/*
 * Reads numbers typed in German form. Zahl_zerlegen classifies a text and splits it into sign,
 * whole digits and decimals. Zahl_lesen turns that classification into a Result with a German
 * message, and its two wrappers convert the Zahl to a double or a Currency. Zahleingabe_pruefen
 * runs while the user types. It first refuses characters the field never takes, then uses
 * Zahl_zerlegen to tell a finished number from one still being typed.
 */
#include "Zahlen.h"

#include <QStringList>

namespace zelo::frame {

using store::Currency;
using store::Result;

namespace {

// Fourteen digits before the comma still fit an amount in ten-thousandths.
constexpr int HoechsteVorkommastellen = 14;

bool istZiffer(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool nurZiffern(QStringView s)
{
    for (QChar c : s)
        if (!istZiffer(c))
            return false;
    return true;
}

// The digits before the comma: plain, or a first group of one to three
// digits (not a lone or leading "0") and groups of exactly three.
bool vorkommaDeutsch(QStringView vor)
{
    // Without a point the digits stand plain. So "007" passes, and its zeros are dropped later; an
    // empty part, as in ",5", passes too.
    if (!vor.contains(QLatin1Char('.')))
        return nurZiffern(vor);
    const QList<QStringView> gruppen = vor.split(QLatin1Char('.'));
    const QStringView erste = gruppen.front();
    // For example, "0.123" is refused for its leading zero, and "1234.567" because its first group
    // has four digits.
    if (erste.isEmpty() || erste.size() > 3 || erste.front() == QLatin1Char('0') || !nurZiffern(erste))
        return false;
    // "350.5" fails here, because its second group has only one digit.
    for (qsizetype i = 1; i < gruppen.size(); ++i)
        if (gruppen[i].size() != 3 || !nurZiffern(gruppen[i]))
            return false;
    return true;
}

QString ohneFuehrendeNullen(const QString &ziffern)
{
    qsizetype i = 0;
    // The loop stops one character short of the end, so a run of zeros keeps one digit: "000"
    // gives "0", and "007" gives "7".
    while (i + 1 < ziffern.size() && ziffern.at(i) == QLatin1Char('0'))
        ++i;
    return ziffern.mid(i);
}

} // namespace

double Zahl::toDouble() const
{
    QString text = ganz;
    if (!nachkomma.isEmpty())
        text += QLatin1Char('.') + nachkomma;
    // QString reads the C form, so the decimal text gives its nearest double.
    const double betrag = text.toDouble();
    // "-0" and "-0,0" give 0.0 rather than -0.0.
    return negativ && betrag != 0.0 ? -betrag : betrag;
}

Currency Zahl::toCurrency() const
{
    // For "12,34567" the whole part gives 120000, the first four decimals add 3000+400+50+6, and
    // the fifth digit 7 raises the sum to 123457. The sign is applied last, so rounding goes away
    // from zero.
    qint64 wert = ganz.toLongLong() * 10000;
    qint64 stelle = 1000;
    for (qsizetype i = 0; i < nachkomma.size() && i < 4; ++i, stelle /= 10)
        wert += nachkomma.at(i).digitValue() * stelle;
    // Only the fifth decimal decides the rounding: "0,00004999" stays 0.
    if (nachkomma.size() > 4 && nachkomma.at(4).digitValue() >= 5)
        ++wert;
    return Currency::fromStored(negativ ? -wert : wert);
}

Zahlzerlegung Zahl_zerlegen(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    // Only one leading minus is taken. In "--1" the second minus stays in rest, and the loop
    // rejects it as no number.
    const bool negativ = t.startsWith(QLatin1Char('-'));
    const QStringView rest = QStringView(t).mid(negativ ? 1 : 0);
    bool ziffer = false;
    int kommas = 0;
    for (QChar c : rest) {
        if (istZiffer(c))
            ziffer = true;
        else if (c == QLatin1Char(','))
            ++kommas;
        else if (c != QLatin1Char('.'))
            return {Zahlbefund::KeineZahl, {}};
    }
    // A lone "-", ".", "," or a text like "1,2,3" ends up here as no number.
    if (!ziffer || kommas > 1)
        return {Zahlbefund::KeineZahl, {}};

    const qsizetype komma = rest.indexOf(QLatin1Char(','));
    const QStringView vor = komma < 0 ? rest : rest.left(komma);
    const QStringView nach = komma < 0 ? QStringView() : rest.mid(komma + 1);
    // "1,234.5" fails here because of the point after the comma.
    if (nach.contains(QLatin1Char('.')) || !vorkommaDeutsch(vor))
        return {Zahlbefund::NichtDeutsch, {}};

    Zahl z;
    z.negativ = negativ;
    z.ganz = vor.toString().remove(QLatin1Char('.'));
    // ",5" has no whole digits, so its whole part becomes "0".
    z.ganz = z.ganz.isEmpty() ? QStringLiteral("0") : ohneFuehrendeNullen(z.ganz);
    z.nachkomma = nach.toString();
    // The limit is checked after leading zeros are removed, so "000000000000000001" still counts
    // as one digit.
    if (z.ganz.size() > HoechsteVorkommastellen)
        return {Zahlbefund::ZuGross, {}};
    return {Zahlbefund::Zahl, z};
}

QString Eingabe_zitieren(const QString &text)
{
    constexpr int Laenge = 24;
    // For example, a 30-character text becomes its first 20 characters plus " …", 22 characters in
    // all.
    return text.size() <= Laenge ? text : text.left(Laenge - 4) + QStringLiteral(" …");
}

Result Zahl_lesen(const QString &text, const QString &feld, const QString &keineZahl, std::optional<Zahl> *zahl)
{
    // The message quotes the shortened text, while parsing uses the whole trimmed text.
    const QString t = Eingabe_zitieren(text.trimmed());
    const Zahlzerlegung z = Zahl_zerlegen(text.trimmed());
    *zahl = std::nullopt;
    switch (z.befund) {
    case Zahlbefund::Leer:
        return Result::success();
    case Zahlbefund::Zahl:
        *zahl = z.zahl;
        return Result::success();
    case Zahlbefund::NichtDeutsch:
        return Result::failure(QStringLiteral("\"%1\" ist keine Zahl im deutschen Format.\n%2 (Komma vor den "
                                              "Nachkommastellen, Punkt nur vor Dreiergruppen).")
                                   .arg(t, ZahlformatHinweis),
                               feld);
    case Zahlbefund::ZuGross:
        return Result::failure(QStringLiteral("Die Zahl \"%1\" ist zu groß.").arg(t), feld);
    case Zahlbefund::KeineZahl:
        break;
    }
    return Result::failure(keineZahl.contains(QLatin1String("%1")) ? keineZahl.arg(t) : keineZahl, feld);
}

Result Zahl_lesen(const QString &text, const QString &feld, const QString &keineZahl, std::optional<double> *wert)
{
    std::optional<Zahl> zahl;
    const Result r = Zahl_lesen(text, feld, keineZahl, &zahl);
    *wert = zahl ? std::optional<double>(zahl->toDouble()) : std::nullopt;
    return r;
}

Result Betrag_lesen(const QString &text, const QString &feld, const QString &keineZahl, std::optional<Currency> *betrag)
{
    std::optional<Zahl> zahl;
    const Result r = Zahl_lesen(text, feld, keineZahl, &zahl);
    *betrag = zahl ? std::optional<Currency>(zahl->toCurrency()) : std::nullopt;
    return r;
}

Zahleingabe Zahleingabe_pruefen(const QString &text, int vorkomma, int nachkomma)
{
    // An empty field counts as finished, so it may be left empty.
    if (text.isEmpty())
        return Zahleingabe::Fertig;
    qsizetype komma = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (istZiffer(c))
            continue;
        // A minus is taken only as the first character.
        if (c == QLatin1Char('-') && i == 0)
            continue;
        // Points may come anywhere before the comma here; Zahl_zerlegen below judges their
        // grouping.
        if (c == QLatin1Char('.') && komma < 0)
            continue;
        // A comma is taken only once, and only when the field has decimals.
        if (c == QLatin1Char(',') && komma < 0 && nachkomma > 0) {
            komma = i;
            continue;
        }
        return Zahleingabe::Unmoeglich;
    }
    // For example, with nachkomma 2, "1,234" is refused at its third decimal.
    if (komma >= 0 && text.size() - komma - 1 > nachkomma)
        return Zahleingabe::Unmoeglich;
    const Zahlzerlegung z = Zahl_zerlegen(text);
    switch (z.befund) {
    case Zahlbefund::Zahl: {
        // Leading zeros count as typed, as every digit the field shows.
        QString vor = komma < 0 ? text : text.left(komma);
        vor.remove(QLatin1Char('.')).remove(QLatin1Char('-'));
        // For example, with vorkomma 3, "-1.234" counts four digits and is refused.
        return vor.size() > vorkomma ? Zahleingabe::Unmoeglich : Zahleingabe::Fertig;
    }
    case Zahlbefund::ZuGross:
        return Zahleingabe::Unmoeglich;
    case Zahlbefund::Leer:
    case Zahlbefund::NichtDeutsch:
    case Zahlbefund::KeineZahl:
        break;
    }
    // For example, "1.23" may still become "1.234", and "-" may still get digits, so both stay
    // open.
    return Zahleingabe::Unfertig;
}

} // namespace zelo::frame
