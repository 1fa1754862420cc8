/*
 * Keeps the run protocol in the PROTOKOLL table and copies it to text files. Protokoll wraps one
 * connection and prepares its insert once. The free functions each build a temporary Protokoll, so
 * each call prepares anew. Protokoll_in_Datei reads all lines in Nr order and appends them to a
 * file in one pass. Protokolldatei instead holds one unbuffered file open across many
 * Protokollzeile calls between Protokolldatei_oeffnen and Protokolldatei_schliessen. Failures are
 * shown through Dialogs and reported as false or as a failed Result.
 */
#include "Protokoll.h"

#include "AppContext.h"
#include "Dialogs.h"

#include <QSqlError>

namespace zelo::frame {

namespace {

const QString ZuweisenFehler = QStringLiteral("Fehler beim Zuweisen der Protokolldatei");
const QString OeffnenFehler = QStringLiteral("Fehler beim Öffnen der Protokolldatei");
const QString SchreibenFehler = QStringLiteral("Fehler beim Schreiben der Protokolldatei");
const QString SchliessenFehler = QStringLiteral("Fehler beim Schließen der Protokolldatei");

// Append keeps what the file already holds, and Text mode turns each written '\n' into the
// platform's line end.
constexpr QIODevice::OpenMode AppendMode = QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text;

bool writeLine(QFile &file, const QString &text)
{
    // The line is written as UTF-8, and a write that stores fewer bytes than the line has counts
    // as a failure.
    QByteArray line = text.toUtf8();
    line.append('\n');
    return file.write(line) == line.size();
}

} // namespace

store::Result Protokoll::loeschen()
{
    return m_db.exec(QStringLiteral("DELETE FROM PROTOKOLL"));
}

store::Result Protokoll::schreiben(const QString &text)
{
    if (!m_insert) {
        m_insert = m_db.prepare(QStringLiteral("INSERT INTO PROTOKOLL (Text) VALUES (?)"));
        // A failed prepare is not kept: the optional is reset so the next line tries to prepare
        // again, and the error text goes into the Result.
        if (m_insert->lastError().isValid()) {
            const store::Result failure = store::Result::failure(store::Database::errorText(*m_insert));
            m_insert.reset();
            return failure;
        }
    }
    // For example, a 130-character line is stored as its first 100 characters.
    m_insert->bindValue(0, text.left(TextLength));
    return m_db.exec(*m_insert);
}

store::Read<bool> Protokoll::leer() const
{
    // MIN over the key reads one index entry, however long the protocol is.
    const store::Read<QVariant> r = m_db.read(QStringLiteral("SELECT MIN(Nr) FROM PROTOKOLL"));
    if (!r.ok())
        return store::Read<bool>::failed(r.result);
    // MIN yields NULL only when the table has no row, so a null value means the protocol is empty.
    return store::Read<bool>::of(r.value.isNull());
}

store::Result Protokoll_loeschen(store::Database &db)
{
    return Protokoll(db).loeschen();
}

store::Result Protokoll_schreiben(store::Database &db, const QString &text)
{
    return Protokoll(db).schreiben(text);
}

store::Read<bool> Protokoll_leer(store::Database &db)
{
    return Protokoll(db).leer();
}

bool Protokoll_in_Datei(store::Database &db, Dialogs &dialogs, const QString &fileName)
{
    // A blank name is refused before any file is touched.
    if (fileName.trimmed().isEmpty()) {
        dialogs.error(ZuweisenFehler);
        return false;
    }
    QFile file(fileName);
    if (!file.open(AppendMode)) {
        dialogs.error(OeffnenFehler);
        return false;
    }
    // The file is already open, and created if it was missing, before this query runs.
    QSqlQuery lines = db.prepare(QStringLiteral("SELECT Text FROM PROTOKOLL ORDER BY Nr"));
    if (!lines.exec()) {
        dialogs.error(store::Database::errorText(lines));
        file.close();
        return false;
    }
    bool written = true;
    // Writing stops at the first short write, and the remaining lines are not tried.
    while (written && lines.next())
        written = writeLine(file, lines.value(0).toString());
    // Buffered lines reach the disk only here; a full disk shows up now.
    if (!written || !file.flush()) {
        dialogs.error(SchreibenFehler);
        file.close();
        return false;
    }
    file.close();
    // close() flushes whatever is left, so an error from that shows up here.
    if (file.error() != QFileDevice::NoError) {
        dialogs.error(SchliessenFehler);
        return false;
    }
    return true;
}

bool Protokoll_in_Datei(AppContext &ctx, const QString &fileName)
{
    return Protokoll_in_Datei(ctx.db, ctx.dialogs, fileName);
}

Protokolldatei::~Protokolldatei()
{
    m_file.close();
}

bool Protokolldatei::Protokolldatei_oeffnen(const QString &fileName)
{
    // Closing first means a failed open leaves no file open, and Protokollzeile then reports every
    // line.
    m_file.close();
    if (fileName.trimmed().isEmpty()) {
        m_dialogs.error(ZuweisenFehler);
        return false;
    }
    m_file.setFileName(fileName);
    // Unbuffered: each line reaches the disk at once, so the protocol of a
    // maintenance run that breaks off shows how far it came, and a line that
    // could not be written is not tried again when the file is closed.
    if (!m_file.open(AppendMode | QIODevice::Unbuffered)) {
        m_dialogs.error(OeffnenFehler + QStringLiteral("\n\r") + fileName + QLatin1Char('.'));
        return false;
    }
    return true;
}

bool Protokolldatei::Protokollzeile(const QString &text)
{
    // A file that was never opened, or whose open failed, is reported the same way as a failed
    // write.
    if (!m_file.isOpen() || !writeLine(m_file, text)) {
        m_dialogs.error(QStringLiteral("Fehler beim Schreiben Protokolldatei."));
        return false;
    }
    return true;
}

bool Protokolldatei::Protokolldatei_schliessen()
{
    // Closing with nothing open counts as success, so this call may safely follow a failed open.
    if (!m_file.isOpen())
        return true;
    m_file.close();
    if (m_file.error() != QFileDevice::NoError) {
        m_dialogs.error(SchliessenFehler);
        return false;
    }
    return true;
}

} // namespace zelo::frame
