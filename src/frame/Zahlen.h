#pragma once

#include "store/Currency.h"
#include "store/Result.h"

#include <QString>
#include <optional>

namespace zelo::frame {

// Every amount, price, area and reading the user types is read by one rule,
// the German one, which the input fields' validator shares:
//   - an optional "-" in front,
//   - the digits before the comma, either without points ("1234") or in
//     groups of three after a first group of one to three digits, each group
//     behind a point ("1.234", "12.345.678"); a first group of "0" takes no
//     groups,
//   - optionally a comma and the decimals ("1.234,56", "0,5", ",5", "12,").
// A point is never a decimal sign: "1.234" is 1234, and a point before one,
// two or four digits ("350.5", "1.23") is refused with a message, because
// the program cannot tell which number was meant. So a typed number never
// silently becomes ten or a thousand times what the user meant.

// A typed text as a message quotes it: a long one cut to its beginning, so
// that a message box never repeats a whole pasted paragraph.
QString Eingabe_zitieren(const QString &text);
inline const QString ZahlformatHinweis = QStringLiteral("Bitte die Zahl im deutschen Format eingeben, z. B. 1.234,56");

// A number as typed: its sign and its digits, exactly.
struct Zahl
{
    bool negativ = false;
    QString ganz;      // the digits before the comma, without thousands points, never empty
    QString nachkomma; // the digits after the comma

    // The nearest double to the decimal number.
    double toDouble() const;
    // The amount; decimals beyond the fourth round half away from zero.
    store::Currency toCurrency() const;
};

// What a typed text is by the rule.
enum class Zahlbefund {
    Leer,         // empty or blanks only
    Zahl,         // a number in German form
    NichtDeutsch, // digits with points and commas, but not in German form ("350.5", "1,234.5")
    KeineZahl,    // anything else ("abc", "12x", "1,2,3", "-")
    ZuGross,      // more than fourteen digits before the comma
};

struct Zahlzerlegung
{
    Zahlbefund befund = Zahlbefund::Leer;
    Zahl zahl; // only for Zahlbefund::Zahl
};

// Splits a typed text (blanks around it are ignored) by the rule.
Zahlzerlegung Zahl_zerlegen(const QString &text);

// The one reader of typed numbers: an empty text gives no number; a number
// in German form gives it; anything else fails with a German message naming
// feld. keineZahl is the caller's message for a text that is no number at
// all, "%1" standing for the text; a number in another form gets the
// message that shows the German one.
store::Result Zahl_lesen(const QString &text, const QString &feld, const QString &keineZahl, std::optional<Zahl> *zahl);

// The same for areas, prices and readings (nullopt for an empty text).
store::Result Zahl_lesen(const QString &text, const QString &feld, const QString &keineZahl,
                         std::optional<double> *wert);
// The same for amounts (nullopt for an empty text), exact to the ten-thousandth.
store::Result Betrag_lesen(const QString &text, const QString &feld, const QString &keineZahl,
                           std::optional<store::Currency> *betrag);

// How far a text in an input field is from a number of the field's form:
// vorkomma digits before the comma at most, nachkomma after it (0: no comma).
enum class Zahleingabe {
    Fertig,     // a number of the field's form (or empty)
    Unfertig,   // may still become one, or is refused with a message when read
    Unmoeglich, // a character or digit the field never takes: the keystroke is refused
};
Zahleingabe Zahleingabe_pruefen(const QString &text, int vorkomma, int nachkomma);

} // namespace zelo::frame
