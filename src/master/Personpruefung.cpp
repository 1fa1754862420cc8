/*
 * Checks the member screen's fields one at a time, each returning a Result that names the refused
 * field. Date fields share one helper: blank text is cleared and passes, otherwise the frame's
 * date check normalises the text in place and its message is caught rather than shown, and then a
 * date later than today is refused unless the field allows it. Meldungsart then chooses the box
 * for any refusal by matching the start of its message against a fixed list of notes.
 */
#include "Personpruefung.h"

#include "frame/Allgemein.h"

#include <QRegularExpression>

namespace zelo::master {

namespace {

// Datum_pruefen reports an invalid date through a message box; the checks
// here report it as their result instead, so the message is caught.
class Meldungsfaenger : public frame::Dialogs
{
public:
    // Keeps the text and answers Ok, so Datum_pruefen runs on as if the user had confirmed the
    // box.
    Answer message(Kind, const QString &text, Buttons) override
    {
        meldung = text;
        return Answer::Ok;
    }
    // The other dialog entry points return zero or an empty string without showing anything.
    int exec(QDialog &) override { return 0; }
    QString saveFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString openFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString existingFolder(const QString &, const QString &) override { return {}; }
    QString meldung;
};

// The future test parses the text only after Datum_pruefen has normalised it to "dd.MM.yyyy".
// Example with today 15.03.2024: "16.03.2024" is refused, and "15.03.2024" passes because only a
// strictly later day is refused.
Result datum(QString &text, const QDate &heute, const QString &feld, bool zukunftErlaubt)
{
    if (text.trimmed().isEmpty()) {
        text.clear();
        return Result::success();
    }
    // Each call gets its own catcher, so a message from an earlier check cannot carry over.
    Meldungsfaenger faenger;
    if (!frame::Datum_pruefen(text, faenger, heute.year()))
        return Result::failure(faenger.meldung, feld);
    if (!zukunftErlaubt && QDate::fromString(text, QStringLiteral("dd.MM.yyyy")) > heute)
        return Result::failure(ZukunftMeldung(), feld);
    return Result::success();
}

// Only ASCII 0 to 9 count. An empty string returns true, so callers must handle the empty case
// themselves.
bool nurZiffern(const QString &text)
{
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

QString ZukunftMeldung()
{
    return QStringLiteral("Bitte kein Datum in der Zukunft eingeben.");
}

Result Name_pruefen(const QString &name)
{
    if (name.trimmed().isEmpty())
        return Result::failure(QStringLiteral("Bitte Namen eingeben!"), QStringLiteral("Name"));
    return Result::success();
}

Result Vorname_pruefen(const QString &vorname)
{
    if (vorname.trimmed().isEmpty())
        return Result::failure(QStringLiteral("Bitte Vornamen eingeben!"), QStringLiteral("Vorname"));
    return Result::success();
}

Result Geburtsdatum_pruefen(QString &gebDat, const QDate &heute)
{
    // Any refusal from datum returns here. After this step gebDat is either empty or normalised.
    // Example with today 15.03.2024: the limit is 15.03.1904, so "14.03.1904" is refused and
    // "15.03.1904" passes.
    ZELO_TRY(datum(gebDat, heute, QStringLiteral("GebDat"), false));
    // A typing slip such as "01.01.0001" or "1.1.1" would otherwise stand.
    if (!gebDat.isEmpty() &&
        QDate::fromString(gebDat, QStringLiteral("dd.MM.yyyy")) < heute.addYears(-HoechstesAlter))
        return Result::failure(
            QStringLiteral("Das Geburtsdatum liegt mehr als %1 Jahre zurück. Bitte prüfen.").arg(HoechstesAlter),
            QStringLiteral("GebDat"));
    return Result::success();
}

Result EMail_pruefen(const QString &eMail)
{
    static const QRegularExpression aufbau(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    const QString text = eMail.trimmed();
    if (text.isEmpty() || aufbau.match(text).hasMatch())
        return Result::success();
    return Result::failure(QStringLiteral("Bitte eine gültige E-Mail-Adresse eingeben (z. B. name@beispiel.de)."),
                           QStringLiteral("EMail1"));
}

Result Eintrittsdatum_pruefen(QString &text, const QDate &heute)
{
    // Unlike the other date fields, empty is refused here. The message is listed in Meldungsart,
    // so it appears as information.
    if (text.trimmed().isEmpty())
        return Result::failure(QStringLiteral("Bitte zuerst Eintrittsdatum erfassen."),
                               QStringLiteral("Eintrittsdatum"));
    return datum(text, heute, QStringLiteral("Eintrittsdatum"), false);
}

Result Bewerbungsdatum_pruefen(QString &bDatum, const QDate &heute)
{
    return datum(bDatum, heute, QStringLiteral("BDatum"), false);
}

Result Partnerschaftsdatum_pruefen(QString &text, const QDate &heute)
{
    // This is the only date check that lets a future date pass.
    return datum(text, heute, QStringLiteral("Datum"), true);
}

Result Mandatsdatum_pruefen(QString &text, const QDate &heute)
{
    return datum(text, heute, QStringLiteral("Mandatsdatum"), false);
}

Result PLZ_pruefen(const QString &plz, const QString &lkz)
{
    if (plz.isEmpty())
        return Result::success();
    // A country code of "d", " de " or blank counts as German after trimming and upper-casing.
    const QString land = lkz.trimmed().toUpper();
    const bool deutsch = land.isEmpty() || land == QLatin1String("D") || land == QLatin1String("DE");
    // This applies to every country. The postcode is not trimmed, so a leading space fails.
    // Example: LKZ "A" with "1010" passes, but a blank LKZ with "1010" gets the five-digit
    // refusal.
    if (!nurZiffern(plz) || plz.size() > 5)
        return Result::failure(QStringLiteral("Die Postleitzahl darf nur aus Ziffern bestehen."),
                               QStringLiteral("PLZ"));
    if (deutsch && plz.size() != 5)
        return Result::failure(QStringLiteral("Eine deutsche Postleitzahl hat fünf Ziffern."), QStringLiteral("PLZ"));
    return Result::success();
}

Result Mitgliedsnummer_pruefen(const QString &text)
{
    // Empty passes, since its size is 0 and it holds no non-digit. "123456" is refused.
    if (text.size() <= 5 && nurZiffern(text))
        return Result::success();
    return Result::failure(QStringLiteral("Die Mitgliedsnummer hat höchstens fünf Ziffern."),
                           QStringLiteral("Mitgliedsnummer"));
}

frame::Dialogs::Kind Meldungsart(const Result &r)
{
    static const QStringList hinweise{QStringLiteral("Bitte zuerst Eintrittsdatum erfassen."),
                                      QStringLiteral("Löschen nicht möglich"),
                                      QStringLiteral("Dem Mitglied ist keine Auszeichnung zugeordnet."),
                                      QStringLiteral("Es sind noch keine Gärten eingerichtet!"),
                                      QStringLiteral("Es ist kein Garten mehr frei!"),
                                      QStringLiteral("Gartennummer existiert nicht!"),
                                      QStringLiteral("Garten bereits an Paechter "),
                                      QStringLiteral("Bitte zuerst Eingaben bestätigen!")};
    // The match is on the prefix, so a message that starts with a listed note and carries more
    // text, such as one beginning "Garten bereits an Paechter ", is still information. Every other
    // message, including an empty one, is an error.
    for (const QString &h : hinweise)
        if (r.message.startsWith(h))
            return frame::Dialogs::Kind::Information;
    return frame::Dialogs::Kind::Error;
}

} // namespace zelo::master
