#pragma once

#include "reports/Report.h"
#include "store/Database.h"
#include "store/Result.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

namespace zelo::master {

using store::Database;
using store::Read;
using store::Result;

// What the member data sheet shows of one person, read before the layout.
struct Stammblatt
{
    qint64 pnr = 0;
    QString name, vorname, mitgliedsnummer, kolonie, gbez;
    QString strasse, plz, ort, lkz;
    QString bankname, blz, kontonr, iban, bic, zahlungsart;
    QString telNrP, telNrG, telHandy1, telFax1, eMail1, beruf, gebDat;

    bool hatPartner = false;
    QString partnerUeberschrift; // "Partnerin:" or "Partner:"
    QString partnerName, partnerVorname, partnerGebDat;
    bool verheiratet = false;
    QString seit;
    bool partnerMitglied = false;
    QString partnerEintrittsdatum, partnerStatus;

    bool kinder = false;
    QStringList kinderzeilen; // "Name, Vorname", birth date and relationship

    bool garten = false;
    QString flaeche, wohnflaeche, grundflaeche, beschreibung, obmann;

    QString eintrittsdatum, status, auszeichnung, bDatum, bemerkung, text;
    bool bewerber() const { return status == QLatin1String("Bewerber"); }
};

// The data sheets of the persons marked for printing (PERSON.RNr > 0, not
// deleted), in RNr order.
Read<std::vector<Stammblatt>> Stammblaetter_lesen(Database &db);

// The sheet of one person as the member screen prints it: the person is
// marked with RNr 1 while the sheet is read and unmarked afterwards.
Read<std::vector<Stammblatt>> Stammblatt_der_Person(Database &db, qint64 pnr);

// The member data sheet, one page per person, under the association's name;
// each page ends with lines for place, date and the member's signature.
class StammblattDruck
{
public:
    static inline const QString Title = QStringLiteral("Stammblatt");
    static reports::Report build(const std::vector<Stammblatt> &blaetter, const QString &verein,
                                 const QDateTime &printDate);
    static Result create(Database &db, qint64 pnr, const QDateTime &printDate, reports::Report &report);
};

} // namespace zelo::master
