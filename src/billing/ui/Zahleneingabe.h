#pragma once

#include "frame/Zahlen.h"
#include "store/Currency.h"
#include "store/Result.h"

#include <QLocale>
#include <QString>
#include <optional>

namespace zelo::billing {

inline const QString KeineGueltigeZahl = QStringLiteral("'%1' ist keine gültige Zahl!");
inline const QString KeinGueltigerBetrag = QStringLiteral("'%1' ist kein gültiger Betrag!");

// A typed number in German form ("12,5", "1.234,5"); nothing for an empty
// text. A text that is no number fails with keineZahl, one in another form
// ("12.5") with the message that shows the German form.
inline store::Result zahlLesen(const QString &text, const QString &feld, std::optional<double> *wert,
                               const QString &keineZahl = KeineGueltigeZahl)
{
    return frame::Zahl_lesen(text, feld, keineZahl, wert);
}

inline QString zahlText(double v, int stellen = 2)
{
    return QLocale(QLocale::German, QLocale::Germany).toString(v, 'f', stellen);
}

// An amount typed in German form; an empty text is zero.
inline store::Result betragLesen(const QString &text, const QString &feld, store::Currency *betrag)
{
    std::optional<store::Currency> c;
    ZELO_TRY(frame::Betrag_lesen(text, feld, KeinGueltigerBetrag, &c));
    *betrag = c.value_or(store::Currency());
    return store::Result::success();
}

} // namespace zelo::billing
