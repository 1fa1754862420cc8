#pragma once

#include "store/Currency.h"

#include <QDateTime>
#include <QString>

namespace zelo::frame {

class AppContext;
class Dialogs;

// Date texts are always "TT.MM.JJJJ" (10 characters) once checked.

// Checks and normalises a typed date in place: "010108" and "1.1.08" become
// "01.01.2008"; two-digit years fall into the 50 years window ending 49 years
// after currentYear. An empty text is valid. An invalid text is reported with
// "'<text>'  ist kein gültiges Datum!" and, if it has the form "TT.MM.JJ",
// gets its four-digit year so that the user sees the year the program meant.
bool Datum_pruefen(QString &text, Dialogs &dialogs, int currentYear);
bool Datum_pruefen(AppContext &ctx, QString &text);

// Day, month and year of a checked date text; 0 for a text that is none.
int Datum_Tag(const QString &date);
int Datum_Monat(const QString &date);
int Datum_Jahr(const QString &date);

// Rounds as the program always has: the first 18 significant digits of the
// stored double are rounded half away from zero at the n-th decimal (at most
// 15 significant digits are kept). So Runden(0.125, 2) is 0.13, while
// Runden(1.005, 2) is 1.0 because 1.005 is stored just below the tie.
double Runden(double x, int n);
// Amounts are exact; they round half away from zero to n decimals (0 to 4).
store::Currency Runden(store::Currency amount, int n);

// "12,50 €": the amount's shortest text with a decimal comma, completed to at
// least two decimals, a blank and the unit.
QString Betragstext(const QString &unit, store::Currency amount);

// A number text with decimal comma gets two decimals: "12" → "12,00",
// "12,5" → "12,50"; other texts stay as they are.
void Nachkommastellen_ergaenzen(QString &text);

// Fixed-width columns: blanks appended up to width (a longer text is cut) or
// prepended (a longer text stays as it is).
void Auffuellen_rechts(QString &text, int width);
void Auffuellen_links(QString &text, int width);

// The empty text for a text of blanks only, else the text itself.
QString Leertext_bereinigen(const QString &text);

// Zeros prepended up to width; a longer text stays as it is.
QString Nullen_auffuellen(const QString &digits, int width);

// The amount in whole cents (half away from zero), zero-filled to width. A
// negative amount keeps its sign in front of the zeros.
QString Betrag_in_Cent(store::Currency amount, int width);

// Bank file texts: umlauts and ß spelled out, upper case, filled with "~" to
// width (a longer text stays as it is).
QString Bankdatei_Text(const QString &text, int width);

// "TT.MM.JJJJ" → "TTMMJJ".
QString Datum_sechsstellig(const QString &date);

// " TT.MM.JJJJ hh:mm:ss" and " hh:mm:ss" for protocol lines; callers pass ctx.now().
QString Zeitstempel(const QDateTime &when);
QString Uhrzeit(const QDateTime &when);

// Asks before a long run; true unless the user chose Cancel.
bool Dauer_bestaetigen(Dialogs &dialogs);

} // namespace zelo::frame
