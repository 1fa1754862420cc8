#pragma once

#include "maintenance/DBOrdnerFkt.h"
#include "store/Database.h"
#include "support/Fixtures.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>
#include <gtest/gtest.h>

namespace zelo::test {

// A work folder whose data folder holds the member "Alt"; sources for an
// import hold "Neu" instead.
struct DBOrdnerUmgebung
{
    TestDatabase t;

    DBOrdnerUmgebung()
    {
        Fixtures(t.db()).member(QStringLiteral("Alt"), QStringLiteral("Anna"));
        t.context().clock = [] { return QDateTime(QDate(2026, 12, 12), QTime(14, 30, 5)); };
    }

    QString work() const { return t.workFolder(); }
    QString daten() const { return t.dataFolder(); }
    QString datei(const QString &folder) const
    {
        return QDir(folder).filePath(QString::fromLatin1(store::Database::FileName));
    }

    // A data folder below the work folder that holds the member "Neu".
    QString quelle(const QString &name = QStringLiteral("Quelle"), const QString &nachname = QStringLiteral("Neu"))
    {
        const QString folder = QDir(work()).filePath(name);
        QDir().mkpath(folder);
        QFile::copy(TestDatabase::templateFile(), datei(folder));
        QFile::setPermissions(datei(folder), QFile::ReadOwner | QFile::WriteOwner);
        store::Database db;
        EXPECT_TRUE(db.open(folder).ok);
        Fixtures(db).member(nachname, QStringLiteral("Berta"));
        db.close();
        return folder;
    }

    // The names of the persons of a database file, read without writing;
    // "kaputt" when it is no sound ZELO database.
    static QString inhalt(const QString &file)
    {
        if (!maintenance::Datenbank_pruefen(file, [](const QString &) {}).ok())
            return QStringLiteral("kaputt");
        const QString name = QUuid::createUuid().toString();
        QString namen;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(file);
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            if (db.open()) {
                QSqlQuery q(db);
                q.exec(QStringLiteral("SELECT Name FROM PERSON ORDER BY PNr"));
                QStringList l;
                while (q.next())
                    l << q.value(0).toString();
                namen = l.join(QLatin1Char(','));
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
        return namen;
    }

    static void ueberschreiben(const QString &file, qint64 offset, const QByteArray &bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(offset);
        f.write(bytes);
    }

    // Overwrites the page that holds PERSON's rows with garbage.
    static void seiteZerstoeren(const QString &file)
    {
        int seite = 0, groesse = 4096;
        const QString name = QUuid::createUuid().toString();
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(file);
            db.open();
            QSqlQuery q(db);
            q.exec(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'PERSON'"));
            if (q.next())
                seite = q.value(0).toInt();
            q.exec(QStringLiteral("PRAGMA page_size"));
            if (q.next())
                groesse = q.value(0).toInt();
            q.finish();
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
        ASSERT_GT(seite, 1);
        QByteArray muell(groesse, '\0');
        for (int i = 0; i < groesse; ++i)
            muell[i] = char((i * 7919 + 13) % 251);
        ueberschreiben(file, qint64(seite - 1) * groesse, muell);
    }

    static QByteArray bytes(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

} // namespace zelo::test
