/*
 * Edits the invoice text of a meter kind. The text is read once when the dialog opens, cut to 240
 * characters while typing, and written back by speichern.
 */
#include "TFAbWasserAbText.h"

#include "billing/Einzelabrechnung.h"
#include "frame/AppContext.h"

#include <QPlainTextEdit>

namespace zelo::billing {

namespace {
constexpr int TextLaenge = 240; // VERBRAUCHSABRECHNUNG.Rechnungstext
}

TFAbWasserAbText::TFAbWasserAbText(frame::AppContext &ctx, const Zaehlerart &art, QWidget *parent)
    : Eingabedialog(ctx, art.bildschirm(QStringLiteral("AbText")),
                    art.wort + QStringLiteral(": Rechnungstext (Zwischenabrechnung und entkoppelte Jahresrechnung)"),
                    {}, parent, QSize(620, 300)),
      m_art(art)
{
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("DBMemoRechnungstext"));
    formular().zeile(QStringLiteral("&Rechnungstext:"), m_text, QStringLiteral("Rechnungstext"));
    const store::Read<QString> t = Rechnungstext_lesen(ctx.db, art);
    if (!t.ok())
        ctx.dialogs.error(t.result.message);
    m_text->setPlainText(t.value);
    // The field holds 240 characters; longer input is cut while typing.
    connect(m_text, &QPlainTextEdit::textChanged, this, [this] {
        if (m_text->toPlainText().size() > TextLaenge) {
            // Replacing the text fires textChanged again, and that second call finds 240
            // characters and stops. The cursor moves to the end, so pasting into the middle drops
            // the tail of the text.
            m_text->setPlainText(m_text->toPlainText().left(TextLaenge));
            m_text->moveCursor(QTextCursor::End);
        }
    });
}

store::Result TFAbWasserAbText::speichern()
{
    return Rechnungstext_speichern(m_ctx.db, m_art, m_text->toPlainText());
}

} // namespace zelo::billing
