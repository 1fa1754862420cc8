#include "shell/Startup.h"

#include <QApplication>
#include <QLocale>
#include <QStandardPaths>
#include <gtest/gtest.h>

// Every test program runs with a QApplication (widgets offscreen) and German
// locale, as the program does.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QApplication app(argc, argv);
    // Remembered window sizes go to a folder of the tests, not the user's.
    QStandardPaths::setTestModeEnabled(true);
    // As at program start: data folders of older layouts are upgraded when
    // they are opened.
    zelo::frame::Aufruestschritte_anmelden();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
