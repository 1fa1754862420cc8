/*
 * Finds control characters by Unicode category Cc and refuses them in two ways: a validator blocks
 * typing or pasting them, and a scan when the screen stores reports the first editable field that
 * holds one.
 */
#include "Steuerzeichen.h"

#include <QLineEdit>
#include <QWidget>

namespace zelo::frame {

bool enthaeltSteuerzeichen(const QString &text)
{
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control)
            return true;
    return false;
}

QValidator::State OhneSteuerzeichen::validate(QString &input, int &) const
{
    return enthaeltSteuerzeichen(input) ? Invalid : Acceptable;
}

void steuerzeichenAbweisen(QWidget &fenster)
{
    // Fields with a validator of their own keep it; each new one is parented to its field.
    for (QLineEdit *e : fenster.findChildren<QLineEdit *>())
        if (!e->validator())
            e->setValidator(new OhneSteuerzeichen(e));
}

store::Result Steuerzeichen_pruefen(QWidget &fenster)
{
    for (QLineEdit *e : fenster.findChildren<QLineEdit *>()) {
        if (e->isReadOnly() || !e->isEnabled() || !enthaeltSteuerzeichen(e->text()))
            continue;
        // Without an accessible name the message falls back to a generic label.
        const QString name = e->accessibleName().isEmpty() ? QStringLiteral("Eingabefeld") : e->accessibleName();
        return store::Result::failure(
            QStringLiteral("Das Feld „%1“ enthält ein Steuerzeichen (z. B. Tabulator oder Zeilenumbruch).\n"
                           "Bitte entfernen Sie es.")
                .arg(name),
            e->objectName());
    }
    return store::Result::success();
}

} // namespace zelo::frame
