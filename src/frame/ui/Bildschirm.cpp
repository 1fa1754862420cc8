/*
 * Implements the base screen. The constructor clamps the wished size to the largest allowed and
 * applies it. The first show restores the saved geometry and calls steuerzeichenAbweisen on the
 * screen, then queues the show-once hook so it runs after the show has been processed. Closing
 * through Abbrechen, Escape or the close button asks schliessenErlaubt first, and done saves the
 * geometry while the window is still visible.
 */
#include "Bildschirm.h"

#include "Fenstergeometrie.h"
#include "Steuerzeichen.h"

#include <QCloseEvent>
#include <QShowEvent>

namespace zelo::frame {

// The default size is bounded by groessteGroesse: 1200×800 becomes 1010×700, while 640×480 stays
// as it is.
Bildschirm::Bildschirm(AppContext &ctx, const QString &name, const QString &caption, QWidget *parent, QSize groesse)
    : QDialog(parent), m_ctx(ctx), m_vorgabe(groesse.boundedTo(groessteGroesse()))
{
    setObjectName(name);
    setWindowTitle(caption);
    resize(m_vorgabe);
}

void Bildschirm::showEvent(QShowEvent *event)
{
    // Geometry is loaded only on the first show, so a screen hidden and shown again keeps the
    // place the user left it at.
    if (!m_geometrieGeladen) {
        m_geometrieGeladen = true;
        geometrieLaden();
        steuerzeichenAbweisen(*this);
    }
    QDialog::showEvent(event);
    if (!m_formShowGeplant) {
        m_formShowGeplant = true;
        // The call is queued, so formShowEinmal runs from the event loop after this show event and
        // its layout are finished, not inside the event.
        QMetaObject::invokeMethod(this, &Bildschirm::formShowEinmal, Qt::QueuedConnection);
    }
}

void Bildschirm::formShowEinmal()
{
    // A screen hidden before the queued call arrives skips the hook, and the hook never runs
    // twice.
    if (m_formShowGelaufen || !isVisible())
        return;
    m_formShowGelaufen = true;
    FormShow();
}

void Bildschirm::reject()
{
    if (!schliessenErlaubt())
        return;
    QDialog::reject();
}

void Bildschirm::closeEvent(QCloseEvent *event)
{
    // The close button goes the way of Abbrechen; a screen that stays open
    // ignores the event.
    if (!schliessenErlaubt()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void Bildschirm::done(int result)
{
    // Only a visible window's geometry is saved; calling done on a screen that was never shown
    // leaves the stored entry untouched.
    if (isVisible())
        geometrieSpeichern();
    QDialog::done(result);
}

void Bildschirm::geometrieLaden()
{
    Fenstergeometrie::laden(this, m_vorgabe);
}

void Bildschirm::geometrieSpeichern()
{
    Fenstergeometrie::speichern(this);
}

} // namespace zelo::frame
