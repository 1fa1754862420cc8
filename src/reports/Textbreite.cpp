#include "Textbreite.h"

#include <QFont>
#include <QFontMetricsF>

namespace zelo::reports {

qreal textWidthMm(const QString &text, const Font &font)
{
    // Measured at a large size and scaled: the advance of unhinted glyphs
    // grows with the size, so this is the width at any zoom.
    constexpr int Messgroesse = 1000;
    QFont f(font.family());
    f.setStyleHint(font.mono ? QFont::Monospace : QFont::SansSerif);
    f.setPixelSize(Messgroesse);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setHintingPreference(QFont::PreferNoHinting);
    return QFontMetricsF(f).horizontalAdvance(text) / Messgroesse * font.size * 25.4 / 72.0;
}

} // namespace zelo::reports
