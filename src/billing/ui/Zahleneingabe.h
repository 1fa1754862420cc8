#pragma once

#include "store/Currency.h"

#include <QLocale>
#include <QString>
#include <optional>

namespace zelo::billing {

// A typed number with decimal comma ("12,5", "1.234,5"); nothing for an empty
// text or one that is no number.
inline std::optional<double> zahlLesen(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double v = QLocale(QLocale::German, QLocale::Germany).toDouble(t, &ok);
    if (!ok)
        return std::nullopt;
    return v;
}

inline QString zahlText(double v, int stellen = 2)
{
    return QLocale(QLocale::German, QLocale::Germany).toString(v, 'f', stellen);
}

// An amount typed as text; an empty text is zero.
inline std::optional<store::Currency> betragLesen(const QString &text)
{
    if (text.trimmed().isEmpty())
        return store::Currency();
    bool ok = false;
    const store::Currency c = store::Currency::fromText(text, &ok);
    if (!ok)
        return std::nullopt;
    return c;
}

} // namespace zelo::billing
