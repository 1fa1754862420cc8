#include "Einzelinstanz.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>

namespace zelo::frame {

namespace {

const QByteArray Anfrage = QByteArrayLiteral("ZELO aktivieren\n");

} // namespace

Einzelinstanz::Einzelinstanz(const QString &arbeitsordner, QObject *parent)
    : QObject(parent), m_name(servername(arbeitsordner))
{
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &Einzelinstanz::verbindungAnnehmen);
}

QString Einzelinstanz::servername(const QString &arbeitsordner)
{
    const QString pfad = QDir::cleanPath(QFileInfo(arbeitsordner).absoluteFilePath());
    const QByteArray hash = QCryptographicHash::hash(pfad.toUtf8(), QCryptographicHash::Sha256).toHex().left(24);
    return QStringLiteral("zelo40-") + QString::fromLatin1(hash);
}

bool Einzelinstanz::andereAktivieren(int wartezeitMs)
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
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
    if (m_server.listen(m_name))
        return true;
    if (m_server.serverError() != QAbstractSocket::AddressInUseError)
        return false;
    // Nobody answered before (see andereAktivieren), so the socket is stale.
    QLocalServer::removeServer(m_name);
    return m_server.listen(m_name);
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
