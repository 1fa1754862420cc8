#pragma once

#include "frame/Dialogs.h"
#include "store/Result.h"

#include <QDate>
#include <QString>

namespace zelo::master {

using store::Result;

// The checks of the member screen's fields. Each names the field it refuses
// (the table's field name), so that the screen puts the cursor back there.
// Date checks normalise the text in place ("1.2.80" becomes "01.02.1980").

Result Name_pruefen(const QString &name);       // "Bitte Namen eingeben!"
Result Vorname_pruefen(const QString &vorname); // "Bitte Vornamen eingeben!"
// A valid date, not after today; empty is allowed.
Result Geburtsdatum_pruefen(QString &gebDat, const QDate &heute);
// The oldest a person can plausibly be, in years.
constexpr int HoechstesAlter = 120;
// Empty, or an address with one "@" and a dotted domain.
Result EMail_pruefen(const QString &eMail);
// Required for a member; a valid date, not after today.
Result Eintrittsdatum_pruefen(QString &datum, const QDate &heute);
// Date of the application; empty is allowed, else valid and not after today.
Result Bewerbungsdatum_pruefen(QString &bDatum, const QDate &heute);
// Partnership "seit": a valid date (a future one too) or empty.
Result Partnerschaftsdatum_pruefen(QString &datum, const QDate &heute);
// Date the direct-debit mandate was signed: empty, or valid and not after today.
Result Mandatsdatum_pruefen(QString &datum, const QDate &heute);
// Postcode: five digits for a German address (country code empty or "D"),
// else up to five digits; empty is allowed.
Result PLZ_pruefen(const QString &plz, const QString &lkz);
// Membership number: empty or up to five digits.
Result Mitgliedsnummer_pruefen(const QString &text);

// The kind of box a refusal of this area is shown in: most are errors, the
// notes on missing entries and on refused deletions are information.
frame::Dialogs::Kind Meldungsart(const Result &r);

// The future-date refusal shared by the date fields.
QString ZukunftMeldung();

} // namespace zelo::master
