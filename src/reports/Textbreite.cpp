#include "Textbreite.h"

#include <QFont>

namespace zelo::reports {

namespace {

// Measured at a large size and scaled: the advance of unhinted glyphs grows
// with the size, so this is the width at any zoom.
constexpr int Messgroesse = 1000;

QFont messschrift(const Font &font)
{
    QFont f(font.family());
    f.setStyleHint(font.mono ? QFont::Monospace : QFont::SansSerif);
    f.setPixelSize(Messgroesse);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

} // namespace

Textbreite::Textbreite(const Font &font)
    : m_metrics(messschrift(font)), m_faktor(font.size * 25.4 / 72.0 / Messgroesse)
{
}

qreal Textbreite::mm(const QString &text) const
{
    return m_metrics.horizontalAdvance(text) * m_faktor;
}

qreal textWidthMm(const QString &text, const Font &font)
{
    return Textbreite(font).mm(text);
}

} // namespace zelo::reports
