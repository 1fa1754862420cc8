#pragma once

#include "DBOrdnerFkt.h"
#include "frame/Protokoll.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace zelo::frame {
class AppContext;
}

namespace zelo::maintenance {

// The step lights of the maintenance screens: black = not started, yellow =
// running, green = done, red = failed.
enum class Licht { Schwarz, Gelb, Gruen, Rot };

// How a run ended. NichtGestartet: the protocol file could not be opened and
// the screen stays ready for another try; Abgebrochen: a test stopped it dead.
enum class Ausgang { NichtGestartet, Erfolg, Fehlschlag, Abgebrochen };

// What the two maintenance runs share: the folders determined when the screen
// opens, the program's connection (closed while the import screen is open),
// the lights, the maintenance protocol file and the stop points between the
// steps.
class DBOrdnerLauf
{
public:
    enum class Verbindung { Offen, Geschlossen };
    DBOrdnerLauf(frame::AppContext &ctx, const QStringList &lichtnamen, Verbindung waehrendDesLaufs);
    virtual ~DBOrdnerLauf();
    DBOrdnerLauf(const DBOrdnerLauf &) = delete;
    DBOrdnerLauf &operator=(const DBOrdnerLauf &) = delete;

    // When the screen opens: the data and protocol folders are read, the
    // check file is provided, all lights turn black and, for a run that
    // replaces the database, the program's connection is closed.
    void vorbereiten();
    // When the screen closes: a closed connection is opened again.
    store::Result abschliessen();

    const QStringList &lichtnamen() const { return m_namen; }
    const QVector<Licht> &lichter() const { return m_lichter; }
    QString datenordner() const { return m_datenordner; }
    QString protokollordner() const { return m_protokollordner; }
    QString pruefdatei() const;

    // Called whenever a light changes, so that the screen repaints at once.
    std::function<void()> lichtGeaendert;
    // Asked between every two steps (see Eingriff); the names of the points
    // passed are kept in schritte().
    Haltepunkt halt;
    const QStringList &schritte() const { return m_schritte; }

protected:
    void licht(int nummer, Licht farbe);
    void prot(const QString &line);
    QString zeitstempel() const;
    Eingriff anhalten(const QString &schritt);
    Haltepunkt haltWeitergeben();
    // A folder named by the data folder that leads out of the work folder
    // refuses the run before anything is opened: the error naming it, the
    // lights "Start" and licht red, the not-done information.
    bool ordnerVerweigert(int licht, const QString &nichtDurchgefuehrt);
    bool protokollOeffnen(const QString &name);
    void protokollSchliessen();

    frame::AppContext &m_ctx;
    frame::Protokolldatei m_protokoll;

private:
    QStringList m_namen;
    Verbindung m_verbindung;
    QVector<Licht> m_lichter;
    QString m_datenordner;
    QString m_protokollordner;
    QString m_wiederOeffnen;
    QStringList m_ordnerfehler;
    QStringList m_schritte;
};

// "Datenordner kopieren": a checked copy of the data folder in a new dated
// folder below the chosen target. The program's connection stays open: the
// copy is read by a connection of its own in one read transaction, so it holds
// what was committed when it began and nothing of a change the program has
// not committed yet; the work goes on afterwards.
class DBOrdnerKopie : public DBOrdnerLauf
{
public:
    explicit DBOrdnerKopie(frame::AppContext &ctx);

    // The folder the copy screen suggests: the work folder's "COPY", made
    // when missing.
    QString kopieordner() const;
    Ausgang ausfuehren(const QString &zielpfad);
    // The copy folder of the last run.
    QString ziel() const { return m_ziel; }

private:
    Ausgang ende(bool ok);
    QString m_ziel;
};

// "Datenordner 4.0 einspielen": replaces the data folder's database by the
// one of a checked source folder, keeping the replaced one in
// DATEN_UPDATE_BACKUP and putting it back when any step fails.
class DBOrdnerEinspielen : public DBOrdnerLauf
{
public:
    explicit DBOrdnerEinspielen(frame::AppContext &ctx);

    QString vorschlag() const;
    QString sicherungsordner() const;
    Ausgang ausfuehren(const QString &quellpfad);

private:
    Ausgang ende(bool ok);
    // Puts the backup back; false when even that failed.
    bool wiederherstellen(bool &abgebrochen);
    Ausgang gescheitert(int lichtNummer, bool wiederherstellenNoetig);
};

} // namespace zelo::maintenance
