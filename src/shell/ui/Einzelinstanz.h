#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

namespace zelo::frame {

// Only one copy of the program works on a work folder. The first copy listens
// on a local socket whose name derives from the work folder; a later start
// connects to it, which asks the first copy to bring its window to the front,
// and ends.
class Einzelinstanz : public QObject
{
    Q_OBJECT
public:
    explicit Einzelinstanz(const QString &arbeitsordner, QObject *parent = nullptr);

    static QString servername(const QString &arbeitsordner);
    QString servername() const { return m_name; }

    // True when another copy runs for this work folder; it has been told to
    // come to the front.
    bool andereAktivieren(int wartezeitMs = 2000);
    // Starts listening for later starts. A socket left behind by a copy that
    // ended abnormally is replaced.
    bool lauschen();

signals:
    void aktivieren();

private:
    void verbindungAnnehmen();

    QString m_name;
    QLocalServer m_server;
};

} // namespace zelo::frame
