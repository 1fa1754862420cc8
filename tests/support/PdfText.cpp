/*
 * Runs the external pdftotext tool on a file and captures its UTF-8 text from standard output.
 */
#include "PdfText.h"

#include <QProcess>
#include <QStandardPaths>

namespace zelo::test {

bool havePdfToText()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

QString pdfText(const QString &pdfFile)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdfFile, QStringLiteral("-")});
    // A run past 30 seconds, a crash or a nonzero exit code all yield an empty string.
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace zelo::test
