#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

namespace zelo::frame {
class AppContext;
}

namespace zelo::test {

// What a screen test does with a window's controls, found by object name; a
// missing one fails the test.
struct Bedienung
{
    template <class W = QWidget> static W *kind(QWidget &w, const char *name)
    {
        W *k = w.findChild<W *>(QString::fromLatin1(name));
        EXPECT_NE(k, nullptr) << name;
        return k;
    }
    // Types into a field as a user does (the edit signals the change).
    static void tippen(QWidget &w, const char *feld, const QString &text)
    {
        auto *e = kind<QLineEdit>(w, feld);
        e->setText(text);
        emit e->textEdited(text);
    }
    static void klick(QWidget &w, const char *knopf) { kind<QPushButton>(w, knopf)->click(); }
};

// Shows a window as the program does and lets its show-once hook run.
void zeigen(QWidget &fenster);

// Opens what the main-menu entry of that name opens, as a click on it would.
// Fails the test for an entry no area has registered.
void menuePunkt(frame::AppContext &ctx, const QString &menuName, QWidget *eltern = nullptr);

// The mnemonic letters that more than one shown widget of the window answers
// to (labels with a buddy, buttons, boxes), each as "x: Name1, Name2".
QStringList doppelteKuerzel(QWidget &fenster);

} // namespace zelo::test
