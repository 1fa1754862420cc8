/*
 * Helpers for screen tests: showing a window and letting pending events run, finding keyboard
 * mnemonics that clash within one window, and opening a screen by its main-menu name.
 * doppelteKuerzel gathers the mnemonic of each shown widget through kuerzelIn and reports every
 * letter claimed more than once. menuePunkt fills a fresh Menueregister from each area and opens
 * the entry with the given name.
 */
#include "Bildschirme.h"

#include <QAction>
#include <QMenuBar>

#include "accounting/ui/Menue.h"
#include "billing/ui/Menue.h"
#include "frame/ui/Menueregister.h"
#include "lists/ui/Menue.h"
#include "maintenance/ui/Menue.h"
#include "master/ui/Menue.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QWidget>
#include <gtest/gtest.h>

namespace zelo::test {

void zeigen(QWidget &fenster)
{
    fenster.show();
    QCoreApplication::processEvents();
}

namespace {

// Returns the lower-cased letter after the first single '&'; "&&" is a literal ampersand and is
// skipped. So "&&Co &Neu" gives 'n', while "A&&B" or a trailing '&' gives a null QChar.
QChar kuerzelIn(const QString &text)
{
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&'))
            continue;
        if (text.at(i + 1) != QLatin1Char('&'))
            return text.at(i + 1).toLower();
        ++i;
    }
    return {};
}

} // namespace

QStringList doppelteKuerzel(QWidget &fenster)
{
    QMap<QChar, QStringList> wer;
    for (QWidget *w : fenster.findChildren<QWidget *>()) {
        // Hidden widgets, and widgets that belong to another top-level window such as a child
        // dialog, do not compete for this window's shortcuts.
        if (!w->isVisible() || w->window() != &fenster)
            continue;
        QString text;
        // Labels count only with a buddy and group boxes only when checkable, since only then does
        // Qt bind their mnemonic to an action.
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            text = b->text();
        else if (auto *l = qobject_cast<QLabel *>(w); l && l->buddy())
            text = l->text();
        else if (auto *g = qobject_cast<QGroupBox *>(w); g && g->isCheckable())
            text = g->title();
        const QChar k = kuerzelIn(text);
        if (!k.isNull())
            wer[k] << (w->objectName().isEmpty() ? text : w->objectName());
        // The titles of a menu bar answer to Alt+letter as well.
        if (auto *leiste = qobject_cast<QMenuBar *>(w))
            for (QAction *a : leiste->actions())
                if (const QChar m = kuerzelIn(a->text()); !m.isNull() && a->isVisible())
                    wer[m] << a->text();
    }
    QStringList doppelt;
    for (auto it = wer.cbegin(); it != wer.cend(); ++it)
        if (it.value().size() > 1)
            doppelt << QStringLiteral("%1: %2").arg(it.key()).arg(it.value().join(QStringLiteral(", ")));
    return doppelt;
}

void menuePunkt(frame::AppContext &ctx, const QString &menuName, QWidget *eltern)
{
    frame::Menueregister r;
    master::menueEintragen(r);
    billing::menueEintragen(r);
    accounting::menueEintragen(r);
    lists::menueEintragen(r);
    maintenance::menueEintragen(r);
    // The first entry whose menuName matches is opened; no match fails the test without stopping
    // it.
    for (const frame::Menueregister::Eintrag &e : r.eintraege()) {
        if (e.menuName == menuName) {
            e.oeffnen(ctx, eltern);
            return;
        }
    }
    ADD_FAILURE() << "No screen registered for " << menuName.toStdString();
}

} // namespace zelo::test
