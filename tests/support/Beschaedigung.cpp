/*
 * Damages SQLite database files on disk for tests: it overwrites one page with filler bytes,
 * optionally moves the header's change counter on, or cuts the file short. Both work on the file
 * directly, with no SQLite connection.
 */
#include "Beschaedigung.h"

#include <QFile>
#include <QtEndian>

namespace zelo::test {

namespace {

quint32 lesen32(const QByteArray &kopf, int stelle)
{
    return qFromBigEndian<quint32>(reinterpret_cast<const uchar *>(kopf.constData()) + stelle);
}

} // namespace

bool Seite_ueberschreiben(const QString &datei, int seite, bool andereSitzung)
{
    QFile f(datei);
    // Pages below 2 are refused, so the header page is never touched. Page n starts at size*(n-1);
    // with 4096-byte pages, page 3 starts at byte 8192.
    if (seite < 2 || !f.open(QIODevice::ReadWrite))
        return false;
    const QByteArray kopf = f.read(100);
    if (kopf.size() < 100)
        return false;
    // Bytes 16-17: the page size, where 1 stands for 65536.
    const int feld = (uchar(kopf[16]) << 8) | uchar(kopf[17]);
    const qint64 groesse = feld == 1 ? 65536 : feld;
    if (!f.seek(groesse * (seite - 1)) || f.write(QByteArray(int(groesse), '\x07')) != groesse)
        return false;
    if (andereSitzung) {
        // Bytes 24-27: the file change counter.
        uchar zaehler[4];
        qToBigEndian<quint32>(lesen32(kopf, 24) + 1, zaehler);
        if (!f.seek(24) || f.write(reinterpret_cast<const char *>(zaehler), 4) != 4)
            return false;
    }
    return f.flush();
}

bool Datei_kuerzen(const QString &datei, qint64 groesse)
{
    return QFile::resize(datei, groesse);
}

} // namespace zelo::test
