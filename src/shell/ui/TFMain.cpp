/*
 * Main window that ties start-up, menu enabling and the status bar together. The constructor
 * builds the menu bar, wires the fixed actions and every area's screens, and hands the database a
 * damage callback. FormShow runs the start-up sequence once, and its ending, kept in m_start,
 * decides which menus are enabled. Afterwards, window activation (changeEvent to FormActivate),
 * the return from each screen (nachBildschirm) and a damage report (schadenMelden) either refresh
 * captions and the status line or cut the menus down to "Datenbank". m_gestartet keeps all of
 * these idle until start-up has finished; closing saves the geometry and closes the database.
 */
#include "TFMain.h"

#include "HintergrundBild.h"
#include "TFBildauswahl.h"
#include "TFDBInfo.h"
#include "TFInfo.h"
#include "accounting/ui/Menue.h"
#include "accounting/ui/TFBuchStammKPlanAbschluss.h"
#include "billing/ui/Menue.h"
#include "frame/Programmstatus.h"
#include "frame/ui/Fenstergeometrie.h"
#include "frame/ui/Menueregister.h"
#include "lists/ui/Menue.h"
#include "maintenance/ui/Menue.h"
#include "master/ui/Menue.h"
#include "shell/Menuetext.h"
#include "shell/Programm.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

namespace zelo::frame {

namespace {

// What the status bar says while start-up has left menus blocked.
QString sperrgrund(Startende ende)
{
    // A completed start gives an empty text; every blocking ending maps to its own fixed sentence,
    // and the final return covers any value outside the listed cases.
    switch (ende) {
    case Startende::Abgeschlossen:
        return {};
    case Startende::DatenordnerAbgelehnt:
        return QStringLiteral("Kein Datenordner geöffnet");
    case Startende::VersionVeraltet:
        return QStringLiteral("Datenordner veraltet: bitte zuerst die Updateprozedur durchführen");
    case Startende::DatenverzeichnisUngueltig:
        return QStringLiteral("ZELO-Datenverzeichnis ungültig");
    case Startende::JahrNichtBestaetigt:
        return QStringLiteral("Programminitialisierung nicht durchgeführt");
    case Startende::JahreswechselAbgelehnt:
        return QStringLiteral("Jahreswechsel steht noch aus");
    case Startende::Datenbankfehler:
        return QStringLiteral("Start wegen eines Datenbankfehlers abgebrochen");
    }
    return {};
}

} // namespace

TFMain::TFMain(AppContext &ctx, QWidget *parent) : QMainWindow(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("TFMain"));
    setWindowTitle(Programm::fenstertitel());
    Fenstergeometrie::laden(this, QSize(1100, 720));

    m_hintergrund = new HintergrundBild(this);
    setCentralWidget(m_hintergrund);

    // m_menue keeps the action and menu pointers that later methods enable, rename and hide.
    m_menue = MainMenuFMain(menuBar());
    connect(m_menue.programmBeenden, &QAction::triggered, this, &QWidget::close);
    connect(m_menue.verzeichnisse, &QAction::triggered, this, &TFMain::Verzeichnisse);
    connect(m_menue.info, &QAction::triggered, this, &TFMain::Info);
    // The areas' entries are connected only after the menu bar exists, because the register
    // attaches them to menuBar().
    menueVerbinden();

    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    m_statusJahre = new QLabel(this);
    m_statusJahre->setObjectName(QStringLiteral("LabelJahre"));
    m_statusOrdner = new QLabel(this);
    m_statusOrdner->setObjectName(QStringLiteral("LabelArbeitsordner"));
    statusBar()->addWidget(m_statusJahre);
    // As a permanent widget, the folder label sits at the right and is not covered by temporary
    // status messages.
    statusBar()->addPermanentWidget(m_statusOrdner);
    statusBar()->setSizeGripEnabled(false);

    // The callback captures this; the destructor clears it so that the database never calls into a
    // destroyed window.
    m_ctx.db.setDamageHandler([this] { schadenMelden(); });
}

TFMain::~TFMain()
{
    m_ctx.db.setDamageHandler({});
}

void TFMain::FormShow()
{
    // Later show events return here, so the start-up sequence cannot run twice.
    if (m_gestartet)
        return;
    setWindowTitle(Programm::fenstertitel());
    m_menue.datenordnerEinspielen->setText(Programm::importMenuetext());
    m_menue.testoption->menuAction()->setVisible(false);
    // Hiding the test option alone would still leave its action able to trigger; disabling it as
    // well stops that.
    m_menue.testoption->menuAction()->setEnabled(false);

    Startoptionen optionen;
    // Start-up can ask the user for a background picture; it does so through this callback, which
    // opens TFBildauswahl modally.
    optionen.bildauswahl = [this] { return Bildauswahl(); };
    m_start = Startsequenz(m_ctx, optionen);
    // A null picture leaves the background that HintergrundBild already shows.
    if (!m_start.hintergrund.bild.isNull())
        m_hintergrund->setBild(m_start.hintergrund.bild);
    menuzustandSetzen(m_start.menus());
    // The flag must be set before FormActivate, which otherwise returns at once; from here on
    // schadenMelden also reacts.
    m_gestartet = true;
    FormActivate();
    // FormActivate refreshes the status line only when Stammdaten is enabled, so this call also
    // covers starts that ended blocked.
    statuszeileSetzen();
}

void TFMain::menuzustandSetzen(const Menuzustand &z)
{
    m_menue.stammdaten->menuAction()->setEnabled(z.stammdaten);
    m_menue.abrechnung->menuAction()->setEnabled(z.abrechnung);
    m_menue.buchhaltung->menuAction()->setEnabled(z.buchhaltung);
    m_menue.listen->menuAction()->setEnabled(z.listen);
    m_menue.datenbank->menuAction()->setEnabled(z.datenbank);
    // Info stays enabled in every menu state.
    m_menue.info->setEnabled(true);
}

void TFMain::schadenMelden()
{
    // During start-up the sequence tells it and ends with the menus blocked.
    if (!m_gestartet)
        return;
    nurDatenbank();
    m_ctx.dialogs.error(m_ctx.db.damageMessage());
}

void TFMain::nachBildschirm()
{
    // This is the callback the menu register runs after every screen closes.
    if (!m_ctx.db.isOpen() || m_ctx.db.damaged()) {
        nurDatenbank();
        return;
    }
    Menuetext();
}

void TFMain::nurDatenbank()
{
    // Reuses the menu state of a start that was aborted by a database error.
    menuzustandSetzen(Menuzustand_nach(Startende::Datenbankfehler));
    statuszeileSetzen();
}

void TFMain::FormActivate()
{
    // An enabled Stammdaten menu stands for a usable data folder; after a blocked start or after
    // damage, activation changes nothing.
    if (!m_gestartet || !m_menue.stammdaten->menuAction()->isEnabled())
        return;
    Menuetext();
    const Programmstatus status = Programmstatus_lesen(m_ctx.db);
    // Without a program status row, the previous currency symbol stays in place.
    if (status.vorhanden)
        m_ctx.currencySymbol = AppContext::currencyFor(status.kalenderjahr);
    statuszeileSetzen();
}

void TFMain::Menuetext()
{
    const Menuetexte t = Menuetext_lesen(m_ctx.db);
    // If the captions could not be read, the menu keeps its current texts.
    if (!t.gelesen)
        return;
    m_menue.guvAufbau->setText(t.guvAufbau);
    m_menue.bilanzAufbau->setText(t.bilanzAufbau);
    m_menue.gemArbeit->setText(t.gemArbeit);
}

bool TFMain::Abschlussform_OK()
{
    return accounting::Abschlussform_OK(m_ctx, this);
}

void TFMain::statuszeileSetzen()
{
    m_statusOrdner->setText(QStringLiteral("Arbeitsordner: ") + QDir::toNativeSeparators(m_ctx.folders.work));
    // The checks run in order: a completed start with a damaged file shows read-only; a completed
    // start whose database was closed later shows the same reason as a refused folder; a blocked
    // start shows its own reason; only otherwise are the three years read.
    if (m_start.ende == Startende::Abgeschlossen && m_ctx.db.damaged()) {
        m_statusJahre->setText(QStringLiteral("Datenordner nur zum Lesen geöffnet"));
        return;
    }
    if (m_start.ende == Startende::Abgeschlossen && !m_ctx.db.isOpen()) {
        m_statusJahre->setText(sperrgrund(Startende::DatenordnerAbgelehnt));
        return;
    }
    if (m_start.ende != Startende::Abgeschlossen) {
        m_statusJahre->setText(sperrgrund(m_start.ende));
        return;
    }
    const Programmstatus s = Programmstatus_lesen(m_ctx.db);
    // Without a program status row, the years label stays empty.
    m_statusJahre->setText(s.vorhanden
                               ? QStringLiteral("Rechnungsjahr %1   ·   offenes Buchungsjahr %2   ·   Kalenderjahr %3")
                                     .arg(s.jahresrechnung)
                                     .arg(s.jahresabschluss)
                                     .arg(s.kalenderjahr)
                               : QString());
}

QString TFMain::Bildauswahl()
{
    TFBildauswahl dialog(m_ctx, this);
    const int ergebnis = m_ctx.dialogs.exec(dialog);
    // The exec result goes back to the dialog, which turns it into the chosen file name.
    return dialog.gewaehlteDatei(ergebnis);
}

// Every area registers the screens its menu entries open; captions that
// follow the data are read again after each screen.
void TFMain::menueVerbinden()
{
    Menueregister r;
    master::menueEintragen(r);
    billing::menueEintragen(r);
    accounting::menueEintragen(r);
    lists::menueEintragen(r);
    maintenance::menueEintragen(r);
    // verbinden returns the names of entries it could not connect; the assertion lists them, in
    // debug builds only.
    const QStringList fehlend = r.verbinden(menuBar(), m_ctx, this, [this] { nachBildschirm(); });
    Q_ASSERT_X(fehlend.isEmpty(), "TFMain", qPrintable(fehlend.join(QLatin1Char(' '))));
}

template <typename Screen, typename... Args> int TFMain::oeffnen(Args &&...args)
{
    // The hourglass covers only the screen's construction and is restored before exec, so the
    // modal screen itself shows the normal pointer.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Screen screen(std::forward<Args>(args)...);
    QApplication::restoreOverrideCursor();
    return m_ctx.dialogs.exec(screen);
}

void TFMain::Verzeichnisse()
{
    oeffnen<TFDBInfo>(m_ctx.folders, this);
}

void TFMain::Info()
{
    oeffnen<TFInfo>(this);
}

void TFMain::aktivieren()
{
    // Only the minimized bit is cleared, so a maximized window stays maximized.
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

void TFMain::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Reacts only when the window gains activation, not when it loses it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TFMain::FormClose()
{
    // Work left uncommitted by an interrupted screen is not kept; closing
    // leaves the data folder as the one database file.
    const store::Result r = m_ctx.db.close();
    // A failed close is reported, but the window still closes, because closeEvent accepts
    // regardless.
    if (!r)
        m_ctx.dialogs.error(r.message);
}

void TFMain::closeEvent(QCloseEvent *event)
{
    // Geometry is saved before the database closes, so an error dialog from FormClose does not
    // affect what is stored.
    Fenstergeometrie::speichern(this);
    FormClose();
    event->accept();
}

} // namespace zelo::frame
