#pragma once

#include "store/Database.h"

#include <QFile>
#include <QSqlQuery>
#include <QString>
#include <optional>

namespace zelo::frame {

class AppContext;
class Dialogs;

// The protocol of the last run that wrote one: PROTOKOLL holds its lines in
// the order of writing (Nr). A run empties it, appends its lines and then
// shows it (TFProtDruck) or appends it to a text file.
//
// The lines are written through the shared connection, so inside an open
// transaction they are committed or rolled back with it; outside one every
// line is a commit of its own, so runs that write a line per row do so within
// their transaction portions.
class Protokoll
{
public:
    // Lines longer than the Text field are cut to it.
    static constexpr int TextLength = 100;

    explicit Protokoll(store::Database &db) : m_db(db) {}

    store::Result loeschen();
    // The insert is prepared on the first line and reused for every further
    // one, so a run may write tens of thousands of lines.
    store::Result schreiben(const QString &text);
    store::Read<bool> leer() const;

private:
    store::Database &m_db;
    std::optional<QSqlQuery> m_insert;
};

store::Result Protokoll_loeschen(store::Database &db);
// One line; a run that writes many keeps one Protokoll and calls schreiben().
store::Result Protokoll_schreiben(store::Database &db, const QString &text);
store::Read<bool> Protokoll_leer(store::Database &db);

// Appends every protocol line, in Nr order, to the text file (created if
// missing). Failures are shown ("Fehler beim Zuweisen/Öffnen/Schreiben/
// Schließen der Protokolldatei"); the result tells whether all went well.
bool Protokoll_in_Datei(store::Database &db, Dialogs &dialogs, const QString &fileName);
bool Protokoll_in_Datei(AppContext &ctx, const QString &fileName);

// The one open protocol file of the data-folder maintenance: opened for
// appending, one line per call, closed at the end of the maintenance run.
// Opening another file closes the one still open.
class Protokolldatei
{
public:
    explicit Protokolldatei(Dialogs &dialogs) : m_dialogs(dialogs) {}
    ~Protokolldatei();
    Protokolldatei(const Protokolldatei &) = delete;
    Protokolldatei &operator=(const Protokolldatei &) = delete;

    bool Protokolldatei_oeffnen(const QString &fileName);
    // An empty text writes an empty line. A failed line is reported and the
    // caller goes on.
    bool Protokollzeile(const QString &text);
    bool Protokolldatei_schliessen();

    bool isOpen() const { return m_file.isOpen(); }

private:
    Dialogs &m_dialogs;
    QFile m_file;
};

} // namespace zelo::frame
