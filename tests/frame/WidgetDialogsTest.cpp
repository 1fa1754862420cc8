#include "frame/ui/WidgetDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

// The program's own message boxes, shown for real (offscreen) and answered the
// way a user does: a click on each button, Enter and Escape.

using zelo::frame::Dialogs;
using zelo::frame::WidgetDialogs;
using Answer = Dialogs::Answer;
using Buttons = Dialogs::Buttons;
using Kind = Dialogs::Kind;

namespace {

enum class Press { Button, Enter, Escape };

struct Shown
{
    QString text;
    QStringList buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Waits until the box is on screen, notes what it shows, then answers it.
// Gives up (and closes whatever is open) after two seconds, so a box that
// ignores the key fails the test instead of hanging it.
Answer answer(Kind kind, Buttons buttons, Press press, const QString &buttonText, Shown *shown)
{
    QTimer poll;
    int ticks = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) {
            if (++ticks > 200)
                poll.stop();
            return;
        }
        poll.stop();
        shown->text = box->text();
        shown->icon = box->icon();
        for (QAbstractButton *b : box->buttons())
            shown->buttons << b->text();
        QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : box;
        switch (press) {
        case Press::Button:
            for (QAbstractButton *b : box->buttons())
                if (b->text() == buttonText)
                    b->click();
            break;
        case Press::Enter:
            QTest::keyClick(focus, Qt::Key_Return);
            break;
        case Press::Escape:
            QTest::keyClick(focus, Qt::Key_Escape);
            break;
        }
        // A box that did not close on the answer is closed, so the test ends.
        QTimer::singleShot(500, box, [box] {
            if (box->isVisible())
                box->done(-1);
        });
    });
    poll.start(10);
    WidgetDialogs dialogs;
    return dialogs.message(kind, QStringLiteral("Achtung: Der Datenordner enthält Daten!"), buttons);
}

struct Case
{
    Buttons buttons;
    Press press;
    QString button; // the button clicked, by its text
    Answer expected;
    const char *name;
};

} // namespace

TEST(WidgetDialogs, EveryButtonEnterAndEscapeGiveTheAnswerTheUserMeant)
{
    const QString ja = QStringLiteral("&Ja"), nein = QStringLiteral("&Nein"), ok = QStringLiteral("OK"),
                  abbrechen = QStringLiteral("Abbrechen");
    const std::vector<Case> cases = {
        {Buttons::Ok, Press::Button, ok, Answer::Ok, "OK: OK"},
        {Buttons::Ok, Press::Enter, {}, Answer::Ok, "OK: Enter"},
        {Buttons::Ok, Press::Escape, {}, Answer::Ok, "OK: Escape"},

        {Buttons::YesNo, Press::Button, ja, Answer::Yes, "Ja/Nein: Ja"},
        {Buttons::YesNo, Press::Button, nein, Answer::No, "Ja/Nein: Nein"},
        {Buttons::YesNo, Press::Enter, {}, Answer::Yes, "Ja/Nein: Enter"},
        {Buttons::YesNo, Press::Escape, {}, Answer::No, "Ja/Nein: Escape"},

        {Buttons::YesNoDefaultNo, Press::Button, ja, Answer::Yes, "Ja/Nein (Nein): Ja"},
        {Buttons::YesNoDefaultNo, Press::Button, nein, Answer::No, "Ja/Nein (Nein): Nein"},
        {Buttons::YesNoDefaultNo, Press::Enter, {}, Answer::No, "Ja/Nein (Nein): Enter"},
        {Buttons::YesNoDefaultNo, Press::Escape, {}, Answer::No, "Ja/Nein (Nein): Escape"},

        {Buttons::OkCancel, Press::Button, ok, Answer::Ok, "OK/Abbrechen: OK"},
        {Buttons::OkCancel, Press::Button, abbrechen, Answer::Cancel, "OK/Abbrechen: Abbrechen"},
        {Buttons::OkCancel, Press::Enter, {}, Answer::Ok, "OK/Abbrechen: Enter"},
        {Buttons::OkCancel, Press::Escape, {}, Answer::Cancel, "OK/Abbrechen: Escape"},

        {Buttons::OkCancelDefaultCancel, Press::Button, ok, Answer::Ok, "OK/Abbrechen (Abbrechen): OK"},
        {Buttons::OkCancelDefaultCancel, Press::Button, abbrechen, Answer::Cancel,
         "OK/Abbrechen (Abbrechen): Abbrechen"},
        {Buttons::OkCancelDefaultCancel, Press::Enter, {}, Answer::Cancel, "OK/Abbrechen (Abbrechen): Enter"},
        {Buttons::OkCancelDefaultCancel, Press::Escape, {}, Answer::Cancel, "OK/Abbrechen (Abbrechen): Escape"},
    };
    const std::vector<std::pair<Kind, QMessageBox::Icon>> kinds = {{Kind::Information, QMessageBox::Information},
                                                                   {Kind::Warning, QMessageBox::Warning},
                                                                   {Kind::Error, QMessageBox::Critical},
                                                                   {Kind::Confirmation, QMessageBox::Question}};
    for (const auto &[kind, icon] : kinds) {
        for (const Case &c : cases) {
            Shown shown;
            const Answer got = answer(kind, c.buttons, c.press, c.button, &shown);
            EXPECT_EQ(static_cast<int>(got), static_cast<int>(c.expected)) << c.name << ", Art " << int(kind);
            EXPECT_EQ(shown.text, QStringLiteral("Achtung: Der Datenordner enthält Daten!")) << c.name;
            EXPECT_EQ(shown.icon, icon) << c.name;
            if (c.press == Press::Button)
                EXPECT_TRUE(shown.buttons.contains(c.button)) << c.name << ": " << shown.buttons.join(u',').toStdString();
        }
    }
}

TEST(WidgetDialogs, TheHelpersAnswerTrueOnlyForTheConfirmingButton)
{
    struct Helper
    {
        std::function<bool(Dialogs &)> ask;
        QString confirm;
        QString refuse;
        const char *name;
    };
    const QString text = QStringLiteral("Frage");
    const std::vector<Helper> helpers = {
        {[&](Dialogs &d) { return d.askYesNo(text); }, QStringLiteral("&Ja"), QStringLiteral("&Nein"), "askYesNo"},
        {[&](Dialogs &d) { return d.askDelete(text); }, QStringLiteral("&Ja"), QStringLiteral("&Nein"), "askDelete"},
        {[&](Dialogs &d) { return d.askOkCancel(text); }, QStringLiteral("OK"), QStringLiteral("Abbrechen"),
         "askOkCancel"},
        {[&](Dialogs &d) { return d.askOverwrite(text); }, QStringLiteral("OK"), QStringLiteral("Abbrechen"),
         "askOverwrite"},
    };
    for (const Helper &h : helpers) {
        for (const bool confirm : {true, false}) {
            const QString button = confirm ? h.confirm : h.refuse;
            QTimer poll;
            QObject::connect(&poll, &QTimer::timeout, [&] {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                if (!box || !box->isVisible())
                    return;
                poll.stop();
                bool clicked = false;
                for (QAbstractButton *b : box->buttons())
                    if (b->text() == button) {
                        b->click();
                        clicked = true;
                    }
                if (!clicked)
                    box->done(-1);
            });
            poll.start(10);
            WidgetDialogs dialogs;
            EXPECT_EQ(h.ask(dialogs), confirm) << h.name << " mit " << button.toStdString();
        }
    }
}
