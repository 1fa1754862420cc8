/*
 * Checks German bank details and SEPA identifiers as typed: BLZ, account number, IBAN, creditor
 * identifier, BIC and mandate reference each yield a Result whose failure names its field. IBAN,
 * creditor ID and BIC are first stripped of all whitespace and uppercased by IBAN_normieren, then
 * tested for shape and, for the first two, for their mod-97 check digits. IBAN_aus_Kontodaten
 * builds a German IBAN from BLZ and account number. When built with ktoblzcheck, Bank_nachschlagen
 * asks its bank directory for the bank name and checks the account against the bank's check-digit
 * rule.
 */
#include "Bankdaten.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <memory>
#include <mutex>

#ifdef ZELO_HAVE_KTOBLZCHECK
#include <ktoblzcheck.h>
#endif

namespace zelo::master {

namespace {

bool nurZiffern(const QString &text)
{
    // An empty text passes, so each caller decides about emptiness itself.
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// Lengths of the IBAN in the SEPA countries; others are checked by the
// check digits and the general limits only.
int ibanLaenge(const QString &land)
{
    static const QHash<QString, int> laengen{
        {"AD", 24}, {"AT", 20}, {"BE", 16}, {"BG", 22}, {"CH", 21}, {"CY", 28}, {"CZ", 24}, {"DE", 22},
        {"DK", 18}, {"EE", 20}, {"ES", 24}, {"FI", 18}, {"FR", 27}, {"GB", 22}, {"GI", 23}, {"GR", 27},
        {"HR", 21}, {"HU", 28}, {"IE", 22}, {"IS", 26}, {"IT", 27}, {"LI", 21}, {"LT", 20}, {"LU", 20},
        {"LV", 21}, {"MC", 27}, {"MT", 31}, {"NL", 18}, {"NO", 15}, {"PL", 28}, {"PT", 25}, {"RO", 24},
        {"SE", 24}, {"SI", 19}, {"SK", 24}, {"SM", 27}, {"VA", 22}};
    // Gives 0 for any country not in the table, which turns the length check off.
    return laengen.value(land, 0);
}

// The remainder modulo 97 of the number that the text spells when every
// letter stands for two digits (A = 10 ... Z = 35).
int rest97(const QString &text)
{
    // Works one character at a time so the number never outgrows an int: e.g. "A1" gives 10, then
    // 10 * 10 + 1 = 101, and 101 % 97 = 4.
    int rest = 0;
    for (const QChar c : text) {
        const int wert = c.isDigit() ? c.unicode() - '0' : c.unicode() - 'A' + 10;
        // A letter shifts by two decimal places, a digit by one.
        rest = (wert >= 10 ? rest * 100 : rest * 10) + wert;
        rest %= 97;
    }
    return rest;
}

const QString IbanFalsch = QStringLiteral("Die IBAN ist ungültig (Prüfziffer).");

} // namespace

Result BLZ_pruefen(const QString &blz)
{
    // An empty BLZ is accepted.
    if (blz.isEmpty() || (blz.size() == 8 && nurZiffern(blz)))
        return Result::success();
    return Result::failure(QStringLiteral("Die Bankleitzahl muss aus acht Ziffern bestehen."), QStringLiteral("BLZ"));
}

Result Kontonr_pruefen(const QString &kontonr)
{
    // An empty account number passes too, as zero digits.
    if (kontonr.size() <= 10 && nurZiffern(kontonr))
        return Result::success();
    return Result::failure(QStringLiteral("Die Kontonummer darf nur aus höchstens zehn Ziffern bestehen."),
                           QStringLiteral("Kontonr"));
}

QString IBAN_normieren(const QString &eingabe)
{
    QString iban;
    iban.reserve(eingabe.size());
    // Removes every whitespace character, inside the text as well: "de12 3456" becomes "DE123456".
    for (const QChar c : eingabe)
        if (!c.isSpace())
            iban += c.toUpper();
    return iban;
}

Result IBAN_pruefen(const QString &eingabe, QString *iban)
{
    const QString text = IBAN_normieren(eingabe);
    // The normalised text is handed back even when the check fails.
    if (iban)
        *iban = text;
    if (text.isEmpty())
        return Result::success();
    // Country, two check digits and 11 to 30 characters, so 15 to 34 in all.
    static const QRegularExpression aufbau(QStringLiteral("^[A-Z]{2}[0-9]{2}[A-Z0-9]{11,30}$"));
    if (!aufbau.match(text).hasMatch())
        return Result::failure(QStringLiteral("Die IBAN ist ungültig (Aufbau)."), QStringLiteral("IBAN"));
    const int laenge = ibanLaenge(text.left(2));
    if (laenge > 0 && text.size() != laenge)
        return Result::failure(QStringLiteral("Die IBAN ist ungültig (Länge)."), QStringLiteral("IBAN"));
    // The first four characters move to the end; a valid IBAN leaves the remainder 1.
    if (rest97(text.mid(4) + text.left(4)) != 1)
        return Result::failure(IbanFalsch, QStringLiteral("IBAN"));
    return Result::success();
}

Result GlaeubigerID_pruefen(const QString &eingabe, QString *id)
{
    const QString text = IBAN_normieren(eingabe);
    if (id)
        *id = text;
    if (text.isEmpty())
        return Result::success();
    // Country, check digits, a three-character business code and 1 to 28 national characters.
    static const QRegularExpression aufbau(QStringLiteral("^[A-Z]{2}[0-9]{2}[A-Z0-9]{3}[A-Z0-9]{1,28}$"));
    // The business code (places 5 to 7) may change without a new identifier,
    // so the check digits cover only the national part and the country.
    if (!aufbau.match(text).hasMatch() || rest97(text.mid(7) + text.left(4)) != 1)
        return Result::failure(QStringLiteral("Die Gläubiger-Identifikationsnummer ist ungültig."),
                               QStringLiteral("GlaeubigerID"));
    return Result::success();
}

QString IBAN_anzeigen(const QString &iban)
{
    const QString text = IBAN_normieren(iban);
    QString gruppen;
    // Groups of four from the left: a 22-character IBAN shows as five groups of four and one of
    // two.
    for (int i = 0; i < text.size(); i += 4) {
        if (i > 0)
            gruppen += QLatin1Char(' ');
        gruppen += text.mid(i, 4);
    }
    return gruppen;
}

QString IBAN_aus_Kontodaten(const QString &blz, const QString &kontonr)
{
    // Needs an eight-digit BLZ and one to ten account digits; anything else gives an empty string.
    if (blz.size() != 8 || !nurZiffern(blz) || kontonr.isEmpty() || kontonr.size() > 10 || !nurZiffern(kontonr))
        return {};
    // The account number is padded to ten digits: BLZ 12345678 with account 123 gives the 18
    // digits 123456780000000123.
    const QString bban = blz + QString(10 - kontonr.size(), QLatin1Char('0')) + kontonr;
    // The check digits are 98 minus the remainder of the BBAN followed by "DE00", so they lie
    // between 2 and 98.
    const int pruefziffer = 98 - rest97(bban + QStringLiteral("DE00"));
    // Padded to two digits, so a value of 5 is written "05".
    return QStringLiteral("DE%1").arg(pruefziffer, 2, 10, QLatin1Char('0')) + bban;
}

namespace {

// The ISO 3166 country codes (and Kosovo's "XK", which the banks use), the
// country part of every BIC.
bool istLaenderkennzeichen(const QString &land)
{
    // Built once, on first use, by splitting the list at spaces.
    static const QSet<QString> laender = [] {
        const char *const codes =
            "AD AE AF AG AI AL AM AO AQ AR AS AT AU AW AX AZ BA BB BD BE BF BG BH BI BJ BL BM BN BO BQ BR BS BT BV BW "
            "BY BZ CA CC CD CF CG CH CI CK CL CM CN CO CR CU CV CW CX CY CZ DE DJ DK DM DO DZ EC EE EG EH ER ES ET FI "
            "FJ FK FM FO FR GA GB GD GE GF GG GH GI GL GM GN GP GQ GR GS GT GU GW GY HK HM HN HR HT HU ID IE IL IM IN "
            "IO IQ IR IS IT JE JM JO JP KE KG KH KI KM KN KP KR KW KY KZ LA LB LC LI LK LR LS LT LU LV LY MA MC MD ME "
            "MF MG MH MK ML MM MN MO MP MQ MR MS MT MU MV MW MX MY MZ NA NC NE NF NG NI NL NO NP NR NU NZ OM PA PE PF "
            "PG PH PK PL PM PN PR PS PT PW PY QA RE RO RS RU RW SA SB SC SD SE SG SH SI SJ SK SL SM SN SO SR SS ST SV "
            "SX SY SZ TC TD TF TG TH TJ TK TL TM TN TO TR TT TV TW TZ UA UG UM US UY UZ VA VC VE VG VI VN VU WF WS XK "
            "YE YT ZA ZM ZW";
        QSet<QString> s;
        for (const QString &c : QString::fromLatin1(codes).split(QLatin1Char(' ')))
            s.insert(c);
        return s;
    }();
    return laender.contains(land);
}

} // namespace

Result BIC_pruefen(const QString &eingabe, QString *bic)
{
    const QString text = IBAN_normieren(eingabe);
    if (bic)
        *bic = text;
    // Bank (four letters), country, location (two characters: not "0" or "1"
    // first, not the letter "O" second) and an optional branch.
    static const QRegularExpression aufbau(
        QStringLiteral("^[A-Z]{4}([A-Z]{2})[A-Z2-9][A-NP-Z0-9]([A-Z0-9]{3})?$"));
    const QRegularExpressionMatch m = aufbau.match(text);
    // An empty BIC passes; otherwise the captured country must be in the set, so a well-formed
    // code with country "ZZ" fails.
    if (text.isEmpty() || (m.hasMatch() && istLaenderkennzeichen(m.captured(1))))
        return Result::success();
    return Result::failure(QStringLiteral("Der BIC ist ungültig (8 oder 11 Zeichen: Bank, Land, Ort, Filiale)."),
                           QStringLiteral("BIC"));
}

Result Mandatsreferenz_pruefen(const QString &referenz)
{
    // Empty is allowed; at most 35 characters, with letters in either case.
    static const QRegularExpression zeichen(QStringLiteral("^[A-Za-z0-9+?/:().,'-]{0,35}$"));
    if (zeichen.match(referenz).hasMatch())
        return Result::success();
    return Result::failure(QStringLiteral("Die Mandatsreferenz darf höchstens 35 Zeichen lang sein und nur "
                                          "Buchstaben, Ziffern und + ? / - : ( ) . , ' enthalten."),
                           QStringLiteral("Mandatsreferenz"));
}

#ifdef ZELO_HAVE_KTOBLZCHECK
namespace {

// The directory is read once; reading it takes longer than a keystroke.
AccountNumberCheck *verzeichnis()
{
    static std::once_flag geladen;
    static AccountNumberCheck *pruefer = nullptr;
    // call_once loads the directory once, even across threads. A directory without any bank is
    // discarded; since the flag is then spent, every later call gets null too.
    std::call_once(geladen, [] {
        pruefer = AccountNumberCheck_new();
        if (pruefer && AccountNumberCheck_bankCount(pruefer) == 0) {
            AccountNumberCheck_delete(pruefer);
            pruefer = nullptr;
        }
    });
    return pruefer;
}

QString bibliothekstext(const char *text)
{
    if (!text)
        return {};
    // The library names its own string encoding; anything starting with "UTF" is decoded as UTF-8,
    // everything else as Latin-1.
    const QByteArray kodierung(AccountNumberCheck_stringEncoding());
    if (kodierung.toUpper().startsWith("UTF"))
        return QString::fromUtf8(text).trimmed();
    return QString::fromLatin1(text).trimmed();
}

} // namespace
#endif

// Without ktoblzcheck, for a BLZ that is not eight digits, or with no usable directory, the
// default Bankauskunft comes back unchanged.
Bankauskunft Bank_nachschlagen(const QString &blz, const QString &kontonr)
{
    Bankauskunft a;
#ifdef ZELO_HAVE_KTOBLZCHECK
    if (blz.size() != 8 || !nurZiffern(blz))
        return a;
    AccountNumberCheck *pruefer = verzeichnis();
    if (!pruefer)
        return a;
    // From here on the caller can tell that the directory was consulted.
    a.verzeichnisVorhanden = true;
    const QByteArray bankId = blz.toLatin1();
    const AccountNumberCheck_Record *bank = AccountNumberCheck_findBank(pruefer, bankId.constData());
    if (!bank) {
        a.warnung = QStringLiteral("Die Bankleitzahl %1 ist im Bankverzeichnis nicht bekannt.\n\r"
                                   "Bitte prüfen Sie sie; das Verzeichnis kennt neuere Banken nicht.")
                        .arg(blz);
        return a;
    }
    a.bankBekannt = true;
    a.bankname = bibliothekstext(AccountNumberCheck_Record_bankName(bank));
    // Without a usable account number, only the bank is reported.
    if (kontonr.isEmpty() || kontonr.size() > 10 || !nurZiffern(kontonr))
        return a;
    const QByteArray konto = kontonr.toLatin1();
    const AccountNumberCheck_Result r = AccountNumberCheck_check(pruefer, bankId.constData(), konto.constData());
    // OK marks the account as checked; a result other than OK or ERROR leaves both account flags
    // at their defaults.
    if (r == AccountNumberCheck::OK) {
        a.kontoGeprueft = true;
    } else if (r == AccountNumberCheck::ERROR) {
        a.kontoGeprueft = true;
        a.kontoGueltig = false;
        a.warnung =
            QStringLiteral("Die Kontonummer %1 passt nicht zur Prüfziffernregel der Bank %2.").arg(kontonr, a.bankname);
    }
#else
    Q_UNUSED(blz)
    Q_UNUSED(kontonr)
#endif
    return a;
}

} // namespace zelo::master
