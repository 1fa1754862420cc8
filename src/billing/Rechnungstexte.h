#pragma once

#include "Jahreswechselschritte.h"

#include "store/Database.h"
#include "store/Result.h"

#include <QStringList>
#include <vector>

namespace zelo::billing {

using store::Database;
using store::Read;
using store::Result;

constexpr int RechnungstextZeilen = 10;
// The screen takes 80 characters per line although the field holds 100.
constexpr int RechnungstextZeilenlaenge = 80;

// One text block of a year (RECHNUNGSTEXT): kind and its ten lines.
struct Rechnungstext
{
    QString kennzeichen;
    QString bezeichnung;
    QStringList zeilen; // always ten
};

// The texts for community work (VEREIN).
struct Gemeinschaftsarbeitstexte
{
    QString text;     // TextGemArbeit, the invoice text
    QString kurztext; // KurztextGemArbeit, the charge list's heading
};

// Rechnungstexte_anlegen (the four kinds with empty lines when the year has
// no text yet) is the year change's own step, declared there.
// The year's texts in the order of their kinds (a, u, l, z, others).
Read<std::vector<Rechnungstext>> Rechnungstexte_lesen(Database &db, int jahr);
Read<Gemeinschaftsarbeitstexte> Gemeinschaftsarbeitstexte_lesen(Database &db);

Result Gemeinschaftsarbeitstext_pruefen(const QString &text);
Result Gemeinschaftsarbeitskurztext_pruefen(const QString &kurztext);

// Stores the texts for community work and the year's text blocks in one
// transaction; a line of blanks only is stored empty.
Result Rechnungstexte_speichern(Database &db, int jahr, const Gemeinschaftsarbeitstexte &gemArbeit,
                                const std::vector<Rechnungstext> &texte);

} // namespace zelo::billing
