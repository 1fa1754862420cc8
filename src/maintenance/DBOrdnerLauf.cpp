/*
 * Runs the two data-folder maintenance procedures, a dated copy and an import that replaces the
 * database, as fixed step sequences. Each step drives a row of step lights, writes a protocol file
 * and asks a stop hook before the next step. vorbereiten must come first: it fixes the data and
 * protocol folders, collects folder errors, resets the lights and, for the import, closes the
 * connection and remembers its folder. abschliessen closes the protocol and reopens that folder.
 * Each ausfuehren ends through its ende, except after an abort, which returns at once; the import
 * restores its backup through gescheitert once the live files have been touched.
 */
#include "DBOrdnerLauf.h"

#include "frame/Allgemein.h"
#include "frame/AppContext.h"
#include "frame/Verzeichnis.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

namespace zelo::maintenance {

namespace {

// Joins the lines of multi-line dialog texts, as in Ueberschreiben below.
const QString LFCR = QStringLiteral("\n\r");
// Written as the first protocol line of each run, so the entries of one run can be told apart from
// those before it.
const QString Trennlinie = QStringLiteral(" ------------------------------------------------ ");
const QString Abgebrochen = QStringLiteral("WARNUNG: Datenordnerübernahme wurde vom Benutzer abgebrochen.");
const QString Existiert = QStringLiteral("WARNUNG: Das Sicherungsverzeichnis existiert bereits");
const QString Ueberschreiben = QStringLiteral("Das Sicherungsverzeichnis existiert bereits.") + LFCR +
                               QStringLiteral("Soll es überschrieben werden?");
// KopieNicht and UebernahmeNicht are shown as information after a run is refused or fails, after
// the error dialog that gives the reason.
const QString KopieNicht = QStringLiteral("Datenkopie nicht durchgeführt");
const QString UebernahmeNicht = QStringLiteral("Datenübernahme nicht durchgeführt");

QString dbName()
{
    // The one database file both runs copy. It is also the stem of the leftover files that the
    // import's step 3 deletes.
    return QString::fromLatin1(store::Database::FileName);
}

// The error of a failed step: its headline, then why.
QString mitGruenden(const QString &meldung, const QStringList &gruende)
{
    // For example, mitGruenden("X", {"a", "b"}) gives "X\na\nb". An empty list gives the headline
    // alone, with no trailing newline.
    return gruende.isEmpty() ? meldung : meldung + QLatin1Char('\n') + gruende.join(QLatin1Char('\n'));
}

} // namespace

// The light count is fixed here at one per name, all black. Later licht() indices must stay below
// lichtnamen.size().
DBOrdnerLauf::DBOrdnerLauf(frame::AppContext &ctx, const QStringList &lichtnamen, Verbindung waehrendDesLaufs)
    : m_ctx(ctx), m_protokoll(ctx.dialogs), m_namen(lichtnamen), m_verbindung(waehrendDesLaufs),
      m_lichter(lichtnamen.size(), Licht::Schwarz)
{
}

DBOrdnerLauf::~DBOrdnerLauf() = default;

// Read the folders again each time a screen opens, so a second run on the same object starts from
// fresh folders and black lights.
void DBOrdnerLauf::vorbereiten()
{
    const QString work = m_ctx.folders.work;
    m_ordnerfehler.clear();
    if (m_ctx.db.isOpen()) {
        // The folders are named by the data folder: a name leading out of the
        // work folder refuses the run, nothing takes its place.
        QString fehler;
        m_datenordner = frame::Verzeichnis_im_Arbeitsordner(m_ctx, QStringLiteral("Datenverzeichnis"), fehler);
        if (!fehler.isEmpty())
            m_ordnerfehler << fehler;
        const QString protokoll =
            frame::Verzeichnis_im_Arbeitsordner(m_ctx, QStringLiteral("Protokollverzeichnis"), fehler);
        if (!fehler.isEmpty())
            m_ordnerfehler << fehler;
        // An empty protocol-folder name falls back to the work folder.
        m_protokollordner = protokoll.isEmpty() ? work : protokoll;
        // Only the import remembers the open connection's folder. abschliessen reopens it after
        // the close at the end of this method.
        if (m_verbindung == Verbindung::Geschlossen)
            m_wiederOeffnen = m_ctx.db.dataFolder();
    } else {
        // A data folder the program could not open can still be copied over
        // by an import; it is the one the program tried to open.
        m_datenordner = m_ctx.folders.data;
        // With no open database, no folder lookup runs, so m_ordnerfehler stays empty and the run
        // is never refused on folder grounds.
        m_protokollordner = work;
    }
    // Start-up makes the protocol folder; a work folder brought from elsewhere
    // may lack it.
    if (m_ordnerfehler.isEmpty() && !QFileInfo::exists(m_protokollordner))
        Ordner_anlegen(m_protokollordner);
    // A missing check file is reported but does not stop the preparation.
    const store::Result r = Pruefdatei_bereitstellen(work);
    if (!r)
        m_ctx.dialogs.error(r.message);
    m_lichter.fill(Licht::Schwarz);
    // The screen is told once after the reset, not once for each light.
    if (lichtGeaendert)
        lichtGeaendert();
    // The close comes last, so the folder lookups above still run against an open connection.
    if (m_verbindung == Verbindung::Geschlossen)
        m_ctx.db.close();
}

store::Result DBOrdnerLauf::abschliessen()
{
    // Also closes a protocol left open by a run that returned Abgebrochen, because those returns
    // skip ende.
    m_protokoll.Protokolldatei_schliessen();
    // Nothing to reopen for the copy, for which m_wiederOeffnen stays empty, or when the
    // connection is already open. A failed reopen is returned for the screen to report.
    if (m_wiederOeffnen.isEmpty() || m_ctx.db.isOpen())
        return store::Result::success();
    return m_ctx.db.open(m_wiederOeffnen);
}

QString DBOrdnerLauf::pruefdatei() const
{
    // The check file always lies in the work folder, whatever the data folder is.
    return QDir(m_ctx.folders.work).filePath(DBOrdnerNamen::pruefdatei());
}

void DBOrdnerLauf::licht(int nummer, Licht farbe)
{
    // QVector's operator[] does not check the index. nummer must be 0–4 for the copy and 0–6 for
    // the import, matching the names passed to the constructor.
    m_lichter[nummer] = farbe;
    if (lichtGeaendert)
        lichtGeaendert();
}

void DBOrdnerLauf::prot(const QString &line)
{
    m_protokoll.Protokollzeile(line);
}

QString DBOrdnerLauf::zeitstempel() const
{
    return frame::Zeitstempel(m_ctx.now());
}

Eingriff DBOrdnerLauf::anhalten(const QString &schritt)
{
    // The name is recorded before the hook is asked, so schritte() also lists the point at which a
    // run was stopped. With no hook set, every point answers Weiter.
    m_schritte << schritt;
    return halt ? halt(schritt) : Eingriff::Weiter;
}

Haltepunkt DBOrdnerLauf::haltWeitergeben()
{
    // Lets helpers such as Datenbank_kopieren ask the same hook at their own inner points, which
    // are then recorded in m_schritte too. The lambda captures this, so it must not outlive the
    // run.
    return [this](const QString &schritt) { return anhalten(schritt); };
}

bool DBOrdnerLauf::ordnerVerweigert(int licht, const QString &nichtDurchgefuehrt)
{
    // This runs before the protocol opens, so a refusal leaves no protocol entry.
    if (m_ordnerfehler.isEmpty())
        return false;
    m_ctx.dialogs.error(m_ordnerfehler.join(QLatin1Char('\n')));
    // this-> is needed because the parameter licht hides the member function of the same name.
    this->licht(0, Licht::Rot);
    this->licht(licht, Licht::Rot);
    m_ctx.dialogs.information(nichtDurchgefuehrt);
    return true;
}

bool DBOrdnerLauf::protokollOeffnen(const QString &name)
{
    const QString file = QDir(m_protokollordner).filePath(name);
    // On failure no light changes, and the callers return NichtGestartet so the screen can try
    // again.
    if (!m_protokoll.Protokolldatei_oeffnen(file)) {
        m_ctx.dialogs.error(QStringLiteral("Fehler beim Öffnen der Protokolldatei!"));
        return false;
    }
    Datei_privat(file);
    return true;
}

void DBOrdnerLauf::protokollSchliessen()
{
    m_protokoll.Protokolldatei_schliessen();
}

// ---------------------------------------------------------------- copy

DBOrdnerKopie::DBOrdnerKopie(frame::AppContext &ctx)
    : DBOrdnerLauf(ctx,
                   {QStringLiteral("Start"), QStringLiteral("Zielverzeichnis suchen"),
                    QStringLiteral("Datenordner prüfen"), QStringLiteral("Datenordner kopieren"),
                    QStringLiteral("Ende")},
                   Verbindung::Offen)
{
}

QString DBOrdnerKopie::kopieordner() const
{
    // A const getter with a side effect: it creates the folder when missing. The path is returned
    // even if creating it failed.
    const QString ordner = QDir(m_ctx.folders.work).filePath(DBOrdnerNamen::kopieordner());
    if (!QFileInfo(ordner).isDir())
        Ordner_anlegen(ordner);
    return ordner;
}

Ausgang DBOrdnerKopie::ende(bool ok)
{
    // Light 4 is the copy's "Ende".
    licht(4, ok ? Licht::Gruen : Licht::Rot);
    prot((ok ? QStringLiteral("Datenordnerkopie ohne Fehler beendet: ")
             : QStringLiteral("Datenordnerkopie nicht durchgeführt: ")) +
         zeitstempel());
    protokollSchliessen();
    return ok ? Ausgang::Erfolg : Ausgang::Fehlschlag;
}

Ausgang DBOrdnerKopie::ausfuehren(const QString &zielpfad)
{
    frame::Dialogs &d = m_ctx.dialogs;
    // 4 is the "Ende" light of the copy run. A refusal returns Fehlschlag without ever touching
    // the protocol.
    if (ordnerVerweigert(4, KopieNicht))
        return Ausgang::Fehlschlag;
    if (!protokollOeffnen(DBOrdnerNamen::protokollKopie()))
        return Ausgang::NichtGestartet;
    prot(Trennlinie);
    prot(QStringLiteral("**** Datenordnerkopie Version ") + DBOrdnerNamen::version() + QLatin1Char(' ') +
         zeitstempel());
    licht(0, Licht::Gruen);
    licht(1, Licht::Gelb);

    // For example, " /x/y/ " becomes "/x/y". The empty test uses the trimmed input, so blank input
    // is rejected before any folder test.
    const QString pfad = QDir::cleanPath(zielpfad.trimmed());
    prot(QStringLiteral("Zielverzeichnis Datenordner:"));
    prot(QStringLiteral("     ") + pfad);
    if (zielpfad.trimmed().isEmpty() || !QFileInfo(pfad).isDir()) {
        licht(1, Licht::Rot);
        prot(QStringLiteral("FEHLER: Verzeichnis nicht vorhanden"));
        d.error(QStringLiteral("Verzeichnis") + LFCR + pfad + LFCR + QStringLiteral("nicht vorhanden."));
        return ende(false);
    }
    // An abort leaves the lights as they are and the protocol open until abschliessen.
    if (anhalten(QStringLiteral("Zielverzeichnis gefunden")) == Eingriff::Abbruch)
        return Ausgang::Abgebrochen;

    licht(1, Licht::Gruen);
    licht(2, Licht::Gelb);
    // The live data folder is checked, not the target. The check's own lines go into this protocol
    // through the lambda.
    const Ordnerbefund befund = Datenordner_pruefen(
        d, datenordner(), pruefdatei(), m_ctx.folders.work, [this](const QString &z) { prot(z); }, zeitstempel(),
        protokollordner());
    if (!befund.vollstaendig) {
        licht(2, Licht::Rot);
        prot(QStringLiteral("FEHLER: Datendateien nicht vollständig"));
        prot(QStringLiteral("HINWEIS: Prüfprotokoll = ") +
             QDir(protokollordner()).filePath(DBOrdnerNamen::protokollPruefung()));
        d.error(mitGruenden(QStringLiteral("Datendateien nicht vollständig vorhanden!"), befund.gruende));
        return ende(false);
    }
    if (anhalten(QStringLiteral("Datenordner geprüft")) == Eingriff::Abbruch)
        return Ausgang::Abgebrochen;

    licht(2, Licht::Gruen);
    licht(3, Licht::Gelb);
    // The folder name comes from the current time. A second run with the same stamp finds the
    // folder and takes the overwrite branch below.
    m_ziel = QDir(pfad).filePath(DBOrdnerNamen::kopiePraefix() + Kopiestempel(m_ctx.now()));
    prot(QStringLiteral("Kopierverzeichnis: ") + m_ziel);
    if (QFileInfo::exists(m_ziel)) {
        prot(Existiert);
        if (!d.askOverwrite(Ueberschreiben)) {
            licht(3, Licht::Rot);
            prot(Abgebrochen);
            d.information(UebernahmeNicht);
            return ende(false);
        }
        if (!Ordner_leeren(d, m_ziel, true)) {
            d.error(QStringLiteral("Das Sicherungsverzeichnis ") + m_ziel +
                    QStringLiteral(" kann nicht gelöscht werden.") + LFCR +
                    QStringLiteral("Bitte prüfen und löschen Sie das Verzeichnis."));
            licht(3, Licht::Rot);
            prot(QStringLiteral("FEHLER: Das Sicherungsverzeichnis kann nicht gelöscht werden."));
            prot(QStringLiteral("HINWEIS: Sicherungsverzeichnis prüfen und löschen"));
            d.information(KopieNicht);
            return ende(false);
        }
    }
    if (!Ordner_anlegen(m_ziel)) {
        prot(QStringLiteral("FEHLER: Das Sicherungsverzeichnis kann nicht angelegt werden."));
        d.error(QStringLiteral("Das Sicherungsverzeichnis ") + m_ziel + QStringLiteral(" kann nicht angelegt werden."));
        licht(3, Licht::Rot);
        d.information(KopieNicht);
        return ende(false);
    }
    // Runs after the target folder was created, so this failure leaves that empty folder behind.
    if (datenordner().isEmpty()) {
        prot(QStringLiteral("FEHLER: Das Datenbankverzeichnis ist nicht bekannt"));
        d.error(QStringLiteral("Das Datenbankverzeichnis ist nicht bekannt."));
        licht(3, Licht::Rot);
        d.information(KopieNicht);
        return ende(false);
    }
    if (anhalten(QStringLiteral("Kopierverzeichnis angelegt")) == Eingriff::Abbruch)
        return Ausgang::Abgebrochen;

    // The progress window is shown only around the byte copy and is closed before any outcome is
    // handled, an abort included.
    m_ctx.progress.show(QStringLiteral("Datenordner kopieren"), QStringLiteral("Datenordner kopieren"));
    bool abgebrochen = false;
    // Copies only the database file named by dbName(). The hook is passed along, and an abort
    // inside the helper is reported through abgebrochen.
    const store::Result r = Datenbank_kopieren(QDir(datenordner()).filePath(dbName()), QDir(m_ziel).filePath(dbName()),
                                               haltWeitergeben(), &abgebrochen);
    m_ctx.progress.close();
    // Abort is tested before the result, so an aborted copy returns neither an error dialog nor
    // ende.
    if (abgebrochen)
        return Ausgang::Abgebrochen;
    if (!r) {
        prot(QStringLiteral("FEHLER: Fehler beim Kopieren der Datenbankdateien"));
        prot(QStringLiteral("        ") + r.message);
        d.error(mitGruenden(QStringLiteral("Fehler beim Kopieren der Datenbankdateien."), {r.message}));
        licht(3, Licht::Rot);
        d.information(KopieNicht);
        // An empty copy folder is no copy; it would only mislead.
        QDir().rmdir(m_ziel);
        return ende(false);
    }
    prot(QStringLiteral("  OK: Die Kopie ist geprüft und vollständig."));
    licht(3, Licht::Gruen);
    return ende(true);
}

// ---------------------------------------------------------------- import

DBOrdnerEinspielen::DBOrdnerEinspielen(frame::AppContext &ctx)
    : DBOrdnerLauf(ctx,
                   {QStringLiteral("Start"), QStringLiteral("Datenordner suchen und prüfen"),
                    QStringLiteral("Bisherigen Datenordner sichern"), QStringLiteral("Bisherigen Datenordner löschen"),
                    QStringLiteral("Datenordner kopieren"), QStringLiteral("Datenbankupdate"), QStringLiteral("Ende")},
                   Verbindung::Geschlossen)
{
}

// The same path as DBOrdnerKopie::kopieordner, but this one does not create it.
QString DBOrdnerEinspielen::vorschlag() const
{
    return QDir(m_ctx.folders.work).filePath(DBOrdnerNamen::kopieordner());
}

QString DBOrdnerEinspielen::sicherungsordner() const
{
    return QDir(m_ctx.folders.work).filePath(DBOrdnerNamen::sicherungsordner());
}

// Light 6 is the import's "Ende".
Ausgang DBOrdnerEinspielen::ende(bool ok)
{
    prot((ok ? QStringLiteral("Datenordnerübername ohne Fehler beendet: ")
             : QStringLiteral("Datenordnerübername nicht durchgeführt: ")) +
         zeitstempel());
    licht(6, ok ? Licht::Gruen : Licht::Rot);
    protokollSchliessen();
    return ok ? Ausgang::Erfolg : Ausgang::Fehlschlag;
}

// The connection is closed first, because step 5 may have opened it on the imported database. The
// error dialog is left out when the restore was aborted.
bool DBOrdnerEinspielen::wiederherstellen(bool &abgebrochen)
{
    m_ctx.db.close();
    m_ctx.progress.show(QStringLiteral("Datenordner einspielen"), QStringLiteral("Datenordner wiederherstellen"));
    const bool ok = Datenordner_wiederherstellen(
        m_ctx.dialogs, datenordner(), sicherungsordner(), [this](const QString &z) { prot(z); }, haltWeitergeben(),
        &abgebrochen);
    if (!ok && !abgebrochen) {
        prot(QStringLiteral("FEHLER: Das Datenverzeichnis konnte nicht wiederhergestellt werden."));
        prot(QStringLiteral("HINWEIS: Bitte spielen Sie eine Datensicherung ein!"));
        m_ctx.dialogs.error(QStringLiteral("Fehler bei der Datenübernahme.") + LFCR +
                            QStringLiteral("Das Datenverzeichnis konnte nicht einwandfrei wiederhergestellt werden.") +
                            LFCR + QStringLiteral("Bitte spielen Sie eine Datensicherung ein!"));
    }
    m_ctx.progress.close();
    return ok;
}

// The red light always comes first. An abort during the restore returns Abgebrochen and skips
// ende. A failed restore has already shown its own error and still ends with the not-done
// information and ende(false).
Ausgang DBOrdnerEinspielen::gescheitert(int lichtNummer, bool wiederherstellenNoetig)
{
    licht(lichtNummer, Licht::Rot);
    if (wiederherstellenNoetig) {
        bool abgebrochen = false;
        wiederherstellen(abgebrochen);
        if (abgebrochen)
            return Ausgang::Abgebrochen;
    }
    m_ctx.dialogs.information(UebernahmeNicht);
    return ende(false);
}

Ausgang DBOrdnerEinspielen::ausfuehren(const QString &quellpfad)
{
    frame::Dialogs &d = m_ctx.dialogs;
    // 6 is the import's "Ende" light.
    if (ordnerVerweigert(6, UebernahmeNicht))
        return Ausgang::Fehlschlag;
    if (!protokollOeffnen(DBOrdnerNamen::protokollEinspielen()))
        return Ausgang::NichtGestartet;
    prot(Trennlinie);
    prot(QStringLiteral("**** Datenordnerübernahme auf Version ") + DBOrdnerNamen::version() + QLatin1Char(' ') +
         zeitstempel());
    licht(0, Licht::Gruen);

    bool oeffnenFehler = false;
    // An open error is only reported. Whether to go on depends solely on leer, and only a folder
    // that still holds data asks the user.
    const bool leer = Datenordner_leer(datenordner(), oeffnenFehler);
    if (oeffnenFehler) {
        d.error(QStringLiteral("Fehler beim Öffnen der Datenbank!"));
        prot(QStringLiteral("FEHLER: Fehler beim Öffnen der Datenbank."));
    }
    if (!leer) {
        prot(QStringLiteral("WARNUNG: Aktueller Datenordner enthält Daten!"));
        if (!d.askOverwrite(QStringLiteral("Achtung: Der Datenordner enthält Daten!") + LFCR +
                                QStringLiteral("Wollen Sie trotzdem fortfahren?"),
                            frame::Dialogs::Kind::Warning)) {
            prot(Abgebrochen);
            // A declined warning only ends the run: no light turns red and no not-done information
            // is shown.
            return ende(false);
        }
    }

    // 1: find and check the source completely before anything is touched.
    licht(1, Licht::Gelb);
    const QString quelle = QDir::cleanPath(quellpfad.trimmed());
    prot(QStringLiteral("Verzeichnis Datenordner:"));
    prot(QStringLiteral("   ") + quelle);
    if (quellpfad.trimmed().isEmpty() || !QFileInfo(quelle).isDir()) {
        licht(1, Licht::Rot);
        prot(QStringLiteral("FEHLER: Verzeichnis nicht vorhanden"));
        d.error(QStringLiteral("Verzeichnis") + LFCR + quelle + LFCR + QStringLiteral("nicht vorhanden."));
        return ende(false);
    }
    // The backup folder is emptied below; a source inside it would be lost.
    if (QFileInfo(quelle).canonicalFilePath() == QFileInfo(sicherungsordner()).canonicalFilePath()) {
        licht(1, Licht::Rot);
        prot(QStringLiteral("FEHLER: Der Datenordner liegt im Sicherungsverzeichnis"));
        d.error(QStringLiteral("Der Datenordner kann nicht aus dem Sicherungsverzeichnis ") +
                DBOrdnerNamen::sicherungsordner() + QStringLiteral(" eingespielt werden.") + LFCR +
                QStringLiteral("Bitte kopieren Sie ihn zuerst in ein anderes Verzeichnis."));
        d.information(UebernahmeNicht);
        return ende(false);
    }
    // The same check as the copy run, now on the source. Its versionPasst and speicherversion are
    // used further down.
    const Ordnerbefund befund = Datenordner_pruefen(
        d, quelle, pruefdatei(), m_ctx.folders.work, [this](const QString &z) { prot(z); }, zeitstempel(),
        protokollordner());
    if (!befund.vollstaendig) {
        licht(1, Licht::Rot);
        prot(QStringLiteral("FEHLER: Datendateien nicht vollständig"));
        prot(QStringLiteral("HINWEIS: Prüfprotokoll = ") +
             QDir(protokollordner()).filePath(DBOrdnerNamen::protokollPruefung()));
        d.error(mitGruenden(QStringLiteral("Datendateien nicht vollständig vorhanden!"), befund.gruende));
        return ende(false);
    }
    if (!befund.versionPasst) {
        prot(befund.versionsfehler);
        d.error(befund.gruende.join(QLatin1Char('\n')));
        // Nothing has been touched yet, so no restore: gescheitert(1, false) only turns the light
        // red and informs.
        return gescheitert(1, false);
    }
    // Eingriff::Fehler makes this step fail as if its work had failed. Weiter goes on.
    switch (anhalten(QStringLiteral("Datenordner geprüft"))) {
    case Eingriff::Abbruch:
        return Ausgang::Abgebrochen;
    case Eingriff::Fehler:
        return gescheitert(1, false);
    case Eingriff::Weiter:
        break;
    }
    licht(1, Licht::Gruen);

    // 2: keep the current data folder as it is in the backup folder.
    licht(2, Licht::Gelb);
    const QString sicherung = sicherungsordner();
    prot(QStringLiteral("Sicherungsverzeichnis: ") + DBOrdnerNamen::sicherungsordner());
    if (QFileInfo::exists(sicherung)) {
        prot(Existiert);
        if (!d.askOverwrite(Ueberschreiben)) {
            licht(2, Licht::Rot);
            prot(Abgebrochen);
            d.information(UebernahmeNicht);
            return ende(false);
        }
        if (!Ordner_leeren(d, sicherung, true)) {
            d.error(QStringLiteral("Das Sicherungsverzeichnis ") + DBOrdnerNamen::sicherungsordner() +
                    QStringLiteral(" kann nicht gelöscht werden.") + LFCR +
                    QStringLiteral("Bitte prüfen und löschen Sie das Verzeichnis."));
            licht(2, Licht::Rot);
            prot(QStringLiteral("FEHLER: Das Sicherungsverzeichnis kann nicht gelöscht werden."));
            prot(QStringLiteral("HINWEIS: Sicherungsverzeichnis prüfen und löschen"));
            d.information(UebernahmeNicht);
            return ende(false);
        }
    }
    // Steps 1 and 2 leave the live files untouched, so their failures pass false and restore
    // nothing.
    if (!Ordner_anlegen(sicherung)) {
        prot(QStringLiteral("FEHLER: Das Sicherungsverzeichnis kann nicht angelegt werden."));
        d.error(QStringLiteral("Das Sicherungsverzeichnis ") + DBOrdnerNamen::sicherungsordner() +
                QStringLiteral(" kann nicht angelegt werden."));
        return gescheitert(2, false);
    }
    if (datenordner().isEmpty()) {
        prot(QStringLiteral("FEHLER: Das Datenbankverzeichnis ist nicht bekannt"));
        d.error(QStringLiteral("Das Datenbankverzeichnis ist nicht bekannt."));
        return gescheitert(2, false);
    }
    // The connection is closed: the files are the whole database, and a byte
    // copy keeps even a damaged one exactly as it was.
    m_ctx.progress.show(QStringLiteral("Datenordner einspielen"), QStringLiteral("Datenordner sichern"));
    QStringList sicherungsfehler;
    // The copy helper fills sicherungsfehler with its reasons. They are listed in the protocol and
    // in the dialog below.
    bool ok = Ordner_kopieren(d, datenordner(), sicherung, &sicherungsfehler);
    m_ctx.progress.close();
    if (ok) {
        // The stop point is asked only after a successful backup. Fehler sets ok to false and
        // reuses the error branch, then with whatever reasons the copy left.
        const Eingriff e = anhalten(QStringLiteral("Datenordner gesichert"));
        if (e == Eingriff::Abbruch)
            return Ausgang::Abgebrochen;
        ok = e == Eingriff::Weiter;
    }
    if (!ok) {
        prot(QStringLiteral("FEHLER: Fehler beim Sichern der Datenbankdateien"));
        for (const QString &g : sicherungsfehler)
            prot(QStringLiteral("        ") + g);
        d.error(mitGruenden(QStringLiteral("Fehler beim Sichern der Datenbankdateien."), sicherungsfehler));
        return gescheitert(2, false);
    }
    prot(QStringLiteral("  OK: Bisheriger Datenordner gesichert."));
    licht(2, Licht::Gruen);

    // 3: the old database's journal files and what an interrupted run left
    // go; the database itself is replaced in one step below, so the data
    // folder is never without one.
    licht(3, Licht::Gelb);
    // These are SQLite's write-ahead log, shared-memory and rollback journal files, plus the two
    // ".teil" leftovers. For example, the first is dbName() + "-wal". Missing files are skipped,
    // and a failed removal marks the step failed without stopping the loop, so every leftover is
    // tried.
    ok = true;
    for (const QString &rest : {QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal"),
                                QStringLiteral(".teil"), QStringLiteral(".teil-journal")}) {
        const QString datei = QDir(datenordner()).filePath(dbName() + rest);
        if (QFileInfo::exists(datei) && !QFile::remove(datei))
            ok = false;
    }
    if (ok) {
        const Eingriff e = anhalten(QStringLiteral("Bisheriger Datenordner geleert"));
        if (e == Eingriff::Abbruch)
            return Ausgang::Abgebrochen;
        ok = e == Eingriff::Weiter;
    }
    if (!ok) {
        prot(QStringLiteral("FEHLER: Das bisherige Datenverzeichnis"));
        prot(QStringLiteral("        ") + datenordner());
        prot(QStringLiteral("        kann nicht gelöscht werden"));
        prot(QStringLiteral("HINWEIS: Bitte prüfen und restaurieren Sie das Datenverzeichnis"));
        d.error(QStringLiteral("Das bisherige Datenverzeichnis ") + datenordner() + LFCR +
                QStringLiteral(" kann nicht gelöscht werden.") + LFCR +
                QStringLiteral("Bitte prüfen und restaurieren Sie das Verzeichnis."));
        // From here on the live folder has changed, so failures pass true and put the backup back.
        return gescheitert(3, true);
    }
    licht(3, Licht::Gruen);

    // 4: the checked copy of the source replaces the database in one step.
    licht(4, Licht::Gelb);
    m_ctx.progress.show(QStringLiteral("Datenordner einspielen"), QStringLiteral("Kopieren Datenordner ") + quelle);
    bool abgebrochen = false;
    // Copies the source's database file over the live one. An abort inside the copy returns at
    // once, without a restore.
    store::Result kopie = Datenbank_kopieren(QDir(quelle).filePath(dbName()), QDir(datenordner()).filePath(dbName()),
                                             haltWeitergeben(), &abgebrochen);
    m_ctx.progress.close();
    if (abgebrochen)
        return Ausgang::Abgebrochen;
    if (kopie) {
        const Eingriff e = anhalten(QStringLiteral("Datenordner kopiert"));
        if (e == Eingriff::Abbruch)
            return Ausgang::Abgebrochen;
        if (e == Eingriff::Fehler)
            kopie = store::Result::failure(QStringLiteral("Fehler"));
    }
    if (!kopie) {
        prot(QStringLiteral("FEHLER: Kopieren der Datenbankdateien nicht möglich"));
        prot(QStringLiteral("        ") + kopie.message);
        d.error(mitGruenden(QStringLiteral("Fehler beim Kopieren der Datenbankdateien."), {kopie.message}));
        return gescheitert(4, true);
    }

    prot(QStringLiteral("  OK: Datenordner eingespielt und geprüft."));

    // 5: the program's connection opens the result (a store layout this
    // program upgrades is upgraded there) and reads its version.
    store::Result offen = m_ctx.db.open(datenordner());
    // A file opened for reading only (damaged, or with parts of its own) is
    // no database the program can work with.
    if (offen && m_ctx.db.damaged()) {
        offen = store::Result::failure(m_ctx.db.damageMessage());
        m_ctx.db.close();
    }
    if (offen) {
        const Eingriff e = anhalten(QStringLiteral("Datenbankverbindung geöffnet"));
        if (e == Eingriff::Abbruch)
            return Ausgang::Abgebrochen;
        if (e == Eingriff::Fehler)
            offen = store::Result::failure(QStringLiteral("Fehler"));
    }
    if (!offen) {
        prot(QStringLiteral("FEHLER: Keine Datenbankverbindung möglich"));
        prot(QStringLiteral("        ") + offen.message);
        d.error(QStringLiteral("Der eingespielte Datenordner kann nicht geöffnet werden.\n") + offen.message);
        return gescheitert(4, true);
    }
    // Two ways to fail: ok() false means the entry could not be read, and value false means a
    // different version. The protocol and the dialog word each case differently.
    store::Read<bool> version = Version_lesbar(m_ctx.db.handle());
    if (version.ok() && version.value) {
        const Eingriff e = anhalten(QStringLiteral("Version geprüft"));
        if (e == Eingriff::Abbruch)
            return Ausgang::Abgebrochen;
        if (e == Eingriff::Fehler)
            version = store::Read<bool>::of(false);
    }
    if (!version.ok() || !version.value) {
        prot(version.ok() ? QStringLiteral("FEHLER: Version Datenordner nicht ") + DBOrdnerNamen::version()
                          : QStringLiteral("FEHLER: Lesen Versionseintrag"));
        d.error(
            version.ok()
                ? QStringLiteral("Der eingespielte Datenordner hat nicht die Version %1.").arg(DBOrdnerNamen::version())
                : QStringLiteral("Der Versionseintrag des eingespielten Datenordners kann nicht "
                                 "gelesen werden."));
        // Closed before gescheitert, which closes again before restoring.
        m_ctx.db.close();
        return gescheitert(4, true);
    }
    prot(QStringLiteral("  OK: Version Datenordner geprüft."));
    licht(4, Licht::Gruen);
    // A user_version above the source's speicherversion means opening upgraded the layout, so
    // light 5 "Datenbankupdate" turns green. For example, a source at 3 that now reads 4 turns it
    // green. Otherwise the light stays black.
    const store::Read<QVariant> jetzt = m_ctx.db.read(QStringLiteral("PRAGMA user_version"));
    if (jetzt.ok() && jetzt.value.toInt() > befund.speicherversion)
        licht(5, Licht::Gruen);
    // Closed even on success; abschliessen reopens the folder remembered in vorbereiten.
    m_ctx.db.close();
    return ende(true);
}

} // namespace zelo::maintenance
