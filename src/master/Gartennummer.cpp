#include "Gartennummer.h"

namespace zelo::master {

Gartenschluessel GNr_normieren(const QString &eingabe, GNrVariante variante)
{
    // Blanks in front are never part of a number; they would only shift the
    // digits out of their places in the key.
    QString text = eingabe.trimmed();
    if (text.isEmpty())
        return {};
    const QChar ab = variante == GNrVariante::Mitglied ? QLatin1Char('a') : QLatin1Char('A');
    const auto buchstabe = [ab](QChar c) { return c >= ab; };
    if (buchstabe(text.back())) {
        while (text.size() > 1 && buchstabe(text.at(text.size() - 2)))
            text.chop(1);
    } else {
        text += QLatin1Char(' ');
    }
    Gartenschluessel s;
    s.gbez = text;
    if (text.size() < 10)
        text.prepend(QString(10 - text.size(), QLatin1Char('0')));
    s.gnr = text;
    while (s.gbez.endsWith(QLatin1Char(' ')))
        s.gbez.chop(1);
    while (s.gnr.endsWith(QLatin1Char(' ')))
        s.gnr.chop(1);
    return s;
}

} // namespace zelo::master
