/*
 * Guards a data folder against a second copy of the program. sperren creates the folder and takes
 * a lock file inside its canonical path. lauschen opens a local server named after that path, and
 * andereAktivieren lets a later start reach that server. The lock decides who works on the folder;
 * the socket only carries the one-line request that makes the holder emit aktivieren. freigeben
 * closes the server and unlocks, and the destructor calls it.
 */
#include "Einzelinstanz.h"

#include "store/Database.h"
#include "store/Privat.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>

namespace zelo::frame {

namespace {

const QByteArray Anfrage = QByteArrayLiteral("ZELO aktivieren\n");

// Resolves links and "." parts so that every name of a folder gives one string; a folder that does
// not exist yet has no canonical path and falls back to the cleaned absolute path.
QString kanonisch(const QString &ordner)
{
    const QFileInfo info(ordner);
    const QString echt = info.canonicalFilePath();
    return echt.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : echt;
}

} // namespace

Einzelinstanz::Einzelinstanz(const QString &datenordner, QObject *parent) : QObject(parent), m_ordner(datenordner)
{
    // Lets only the same user connect to the socket.
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &Einzelinstanz::verbindungAnnehmen);
}

Einzelinstanz::~Einzelinstanz()
{
    freigeben();
}

void Einzelinstanz::freigeben()
{
    m_server.close();
    if (m_sperre)
        m_sperre->unlock();
}

Einzelinstanz::Sperre Einzelinstanz::sperren()
{
    // Calling again while the lock is held answers Erhalten without making a second lock file
    // object.
    if (m_sperre && m_sperre->isLocked())
        return Sperre::Erhalten;
    if (!store::Ordner_privat_anlegen(m_ordner))
        return Sperre::Fehler;
    const QString datei = QDir(kanonisch(m_ordner)).filePath(QString::fromLatin1(store::Database::LockName));
    m_sperre = std::make_unique<QLockFile>(datei);
    // A lock is never stale by age, only when the copy that holds it is gone.
    m_sperre->setStaleLockTime(0);
    // Zero means no waiting: a lock held by a live copy answers at once, and LockFailedError then
    // tells Belegt apart from a lock file that cannot be written.
    if (m_sperre->tryLock(0)) {
        store::Privat_machen(datei);
        return Sperre::Erhalten;
    }
    return m_sperre->error() == QLockFile::LockFailedError ? Sperre::Belegt : Sperre::Fehler;
}

QString Einzelinstanz::servername(const QString &datenordner)
{
    // 24 hex digits of the SHA-256 keep the name short; the same canonical path always gives the
    // same name.
    const QByteArray hash =
        QCryptographicHash::hash(kanonisch(datenordner).toUtf8(), QCryptographicHash::Sha256).toHex().left(24);
    const QString name = QStringLiteral("zelo40-") + QString::fromLatin1(hash);
    // Qt makes sure the runtime folder belongs to the user and is 0700.
    const QString privat = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return privat.isEmpty() ? name : QDir(privat).filePath(name);
}

bool Einzelinstanz::andereAktivieren(int wartezeitMs)
{
    QLocalSocket socket;
    socket.connectToServer(servername());
    if (!socket.waitForConnected(wartezeitMs))
        return false;
    socket.write(Anfrage);
    socket.waitForBytesWritten(wartezeitMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(wartezeitMs);
    return true;
}

bool Einzelinstanz::lauschen()
{
    const QString name = servername();
    if (m_server.listen(name))
        return true;
    if (m_server.serverError() != QAbstractSocket::AddressInUseError)
        return false;
    // This copy holds the lock, so whoever made the socket is gone.
    QLocalServer::removeServer(name);
    return m_server.listen(name);
}

void Einzelinstanz::verbindungAnnehmen()
{
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->canReadLine() && socket->readLine(256) == Anfrage)
                emit aktivieren();
        });
    }
}

} // namespace zelo::frame
