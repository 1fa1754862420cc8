#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

namespace zelo::frame {

// Only one copy of the program works on a data folder, however the folder is
// named (a symbolic link, "dir/./"). What decides is a lock file inside the
// data folder itself, so every name of the folder meets the same lock; a lock
// left by a copy that was killed is taken over. The local socket only lets a
// later start ask the running copy to bring its window to the front; it lies
// in the user's private runtime folder, where no other user can take its name.
class Einzelinstanz : public QObject
{
    Q_OBJECT
public:
    explicit Einzelinstanz(const QString &datenordner, QObject *parent = nullptr);
    ~Einzelinstanz() override;

    enum class Sperre {
        Erhalten, // this copy works on the data folder
        Belegt,   // another copy does
        Fehler,   // the folder or its lock file cannot be created
    };
    // Creates the data folder (private) if needed and takes its lock.
    Sperre sperren();

    // The socket name: a path in the private runtime folder derived from the
    // data folder's canonical path.
    static QString servername(const QString &datenordner);
    QString servername() const { return servername(m_ordner); }

    // True when another copy runs for this data folder and has been told to
    // come to the front.
    bool andereAktivieren(int wartezeitMs = 2000);
    // Starts listening for later starts. Call only while holding the lock: a
    // socket left behind by a killed copy is then safely replaced.
    bool lauschen();
    // Stops listening and releases the lock, so that a copy started now finds
    // the data folder free.
    void freigeben();

signals:
    void aktivieren();

private:
    void verbindungAnnehmen();

    QString m_ordner;
    std::unique_ptr<QLockFile> m_sperre;
    QLocalServer m_server;
};

} // namespace zelo::frame
