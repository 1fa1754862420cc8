#pragma once

#include "store/Result.h"

#include <QString>

namespace zelo::master {

using store::Result;

// Bank data of a person: the German bank code and account number of old, and
// the SEPA data (IBAN, BIC, mandate) that direct debits need since 2014.

// Bank code: empty or exactly eight digits.
Result BLZ_pruefen(const QString &blz);
// Account number: empty or up to ten digits.
Result Kontonr_pruefen(const QString &kontonr);

// The IBAN without blanks and in capitals, as it is stored.
QString IBAN_normieren(const QString &eingabe);
// Checks an IBAN by its ISO 13616 check digits (and, for the countries the
// program knows, by its length). Blanks and small letters are allowed in the
// input; iban receives the stored form. An empty text is valid.
Result IBAN_pruefen(const QString &eingabe, QString *iban = nullptr);
// The IBAN in groups of four for the eye: "DE89 3704 0044 0532 0130 00".
QString IBAN_anzeigen(const QString &iban);
// The German IBAN of a bank code and account number; empty when either is
// not in its digit format.
QString IBAN_aus_Kontodaten(const QString &blz, const QString &kontonr);

// BIC: empty, or 8 or 11 characters (bank, country, place, branch); bic
// receives the stored form without blanks and in capitals.
Result BIC_pruefen(const QString &eingabe, QString *bic = nullptr);
// Characters a BIC field takes: the eleven of the code and the blanks a user
// types between its parts ("COBA DE FF XXX"), removed before the check.
constexpr int BIC_Eingabelaenge = 20;
// The creditor identifier of an association that collects by direct debit
// ("DE98ZZZ09999999999"): country, two check digits by ISO 7064 MOD 97-10
// over the national part, a business code that the check leaves out, and
// the national identifier; at most 35 characters. Blanks and small letters
// are allowed in the input; id receives the stored form. Empty is valid.
Result GlaeubigerID_pruefen(const QString &eingabe, QString *id = nullptr);
// Mandate reference: up to 35 of the characters SEPA allows in it.
Result Mandatsreferenz_pruefen(const QString &referenz);

// What the bank directory says about a German bank code and account. The
// directory shipped with the system is dated, so an unknown bank code or a
// failed check is a warning the user may override, never a refusal.
struct Bankauskunft
{
    bool verzeichnisVorhanden = false; // false: no bank directory, nothing known
    bool bankBekannt = false;
    QString bankname;
    bool kontoGeprueft = false; // the bank's check method was applied
    bool kontoGueltig = true;
    // The warning to show, empty when all is well or nothing can be said.
    QString warnung;
};
Bankauskunft Bank_nachschlagen(const QString &blz, const QString &kontonr = {});

} // namespace zelo::master
