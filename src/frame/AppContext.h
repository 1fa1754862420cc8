#pragma once

#include "Dialogs.h"
#include "Progress.h"
#include "store/Database.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>

namespace zelo::frame {

// The folders the program works in. Relative file names (the picture choice
// file, the picture folder, protocol files) are taken from the work folder.
struct Folders
{
    QString work;   // the work folder (current folder of the process)
    QString data;   // the data folder: work + "/Daten"
    QString shared; // the shared folder of the installation mode
};

// Everything a screen or run needs from the program: the connection with its
// transaction, the message seam, the progress window, the folders, the currency
// symbol, today's date (injectable for tests) and the years the user entered.
class AppContext
{
public:
    AppContext(store::Database &database, Dialogs &dialogs, Progress &progress)
        : db(database), dialogs(dialogs), progress(progress)
    {}

    store::Database &db;
    Dialogs &dialogs;
    Progress &progress;
    Folders folders;

    // "DM" for years before 2002, "€" from 2002 on.
    QString currencySymbol = QStringLiteral("€");
    static QString currencyFor(int year) { return year < 2002 ? QStringLiteral("DM") : QStringLiteral("€"); }

    // The system clock unless a test sets another.
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
    QDate today() const { return clock().date(); }
    QDateTime now() const { return clock(); }

    // The year last entered in the year prompt (0 while none or an invalid one).
    int enteredYear = 0;
    // The booking year last chosen in the voucher screen's year prompt (0: none yet).
    int bookingYear = 0;
};

} // namespace zelo::frame
