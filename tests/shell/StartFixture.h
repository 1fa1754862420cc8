#pragma once

#include "shell/Programm.h"
#include "shell/Startup.h"
#include "support/Fixtures.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace zelo::test {

// A work folder whose data folder has been started before: the program status
// of 2008 exists, the one-time repair has run and the background picture has
// been chosen, so that a start on 15.03.2008 asks nothing. Tests take away
// what they need to see happen.
class StartFixture : public ::testing::Test
{
protected:
    TestDatabase t;
    Fixtures f{t.db()};

    void SetUp() override
    {
        t.setToday(QDate(2008, 3, 15));
        f.programStatus(2008, 2007, 2008, 2007, QStringLiteral("3.2"));
        bildwahlSchreiben(frame::Programm::standardbild());
    }

    frame::Startergebnis starten(std::function<QString()> bildauswahl = {})
    {
        frame::Startoptionen o;
        o.bildauswahl = std::move(bildauswahl);
        return frame::Startsequenz(t.context(), o);
    }

    QString bildwahldatei() const { return QDir(t.workFolder()).filePath(frame::Programm::bildwahldatei()); }
    void bildwahlSchreiben(const QString &zeile)
    {
        QFile datei(bildwahldatei());
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
        datei.write(zeile.toUtf8() + '\n');
    }

    QVariant wert(const QString &sql, const QVariantList &binds = {}) { return test::wert(t.db(), sql, binds); }
    void ausfuehren(const QString &sql, const QVariantList &binds = {})
    {
        const store::Result r = t.db().exec(sql, binds);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
    }
    // Kalenderjahr, Jahresabschluss, Jahresrechnung, JErstellung.
    QList<int> status()
    {
        QSqlQuery q = t.db().prepare(
            QStringLiteral("SELECT Kalenderjahr, Jahresabschluss, Jahresrechnung, JErstellung FROM PROGRAMMSTATUS"));
        if (!q.exec() || !q.next())
            return {};
        return {q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt()};
    }
};

} // namespace zelo::test

namespace zelo::frame {
inline void PrintTo(const Menuzustand &z, std::ostream *os)
{
    *os << "{Stammdaten " << z.stammdaten << ", Abrechnung " << z.abrechnung << ", Buchhaltung " << z.buchhaltung
        << ", Listen " << z.listen << ", Datenbank " << z.datenbank << "}";
}
} // namespace zelo::frame
