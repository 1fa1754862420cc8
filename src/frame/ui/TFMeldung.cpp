/*
 * Implements the progress window on the UI thread: show sets caption and text, takes the wait
 * cursor and centres the window; startBar, row and finishBar move the bar in coarse steps;
 * offerCancel and cancelRequested let a run poll for Abbrechen; close hides the window and gives
 * back the cursor. Each visible change is painted at once by pumping events with user input held
 * back.
 */
#include "TFMeldung.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

namespace zelo::frame {

TFMeldung::TFMeldung(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("TFMeldung"));
    setModal(false);
    setMinimumWidth(380);

    m_labelText = new QLabel(this);
    m_labelText->setObjectName(QStringLiteral("LabelText"));
    m_labelText->setAlignment(Qt::AlignCenter);
    m_labelText->setWordWrap(true);

    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("ProgressBarM"));
    m_progressBar->setTextVisible(false);
    m_progressBar->hide();

    m_abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    m_abbrechen->setObjectName(QStringLiteral("BitBtnAbbrechen"));
    m_abbrechen->hide();
    // Only records the wish; the run sees it at its next cancelRequested and stops between
    // sections.
    connect(m_abbrechen, &QPushButton::clicked, this, [this] {
        m_cancelRequested = true;
        m_abbrechen->setEnabled(false);
        m_labelText->setText(QStringLiteral("Wird nach dem laufenden Abschnitt abgebrochen ..."));
    });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_labelText);
    layout->addWidget(m_progressBar);
    layout->addWidget(m_abbrechen, 0, Qt::AlignCenter);
}

TFMeldung::~TFMeldung()
{
    setWaitCursor(false);
}

void TFMeldung::show(const QString &caption, const QString &text)
{
    setWindowTitle(caption);
    m_labelText->setText(text);
    setWaitCursor(true);
    QDialog::show();
    centreOnScreen();
    raise();
    repaintNow();
}

void TFMeldung::setText(const QString &text)
{
    m_labelText->setText(text);
    repaintNow();
}

void TFMeldung::startBar(int rows)
{
    rows = std::max(rows, 0);
    // Example: 250 rows give a step of 25, so the bar moves every 25th row; 7 rows give a step of
    // 1.
    m_step = std::max(rows / 10, 1);
    m_rowsInStep = 0;
    // A maximum of 0 would turn the bar into a busy indicator.
    m_progressBar->setRange(0, std::max(rows, 1));
    m_progressBar->setValue(0);
    m_progressBar->show();
    repaintNow();
}

void TFMeldung::row()
{
    // The bar moves only after a full step of rows, so a large run repaints it about ten times.
    if (++m_rowsInStep < m_step)
        return;
    m_rowsInStep = 0;
    // Capped at the maximum, since row may be called more often than startBar announced.
    m_progressBar->setValue(std::min(m_progressBar->value() + m_step, m_progressBar->maximum()));
    if (isVisible())
        m_progressBar->repaint();
}

void TFMeldung::finishBar()
{
    m_progressBar->setValue(m_progressBar->maximum());
    m_progressBar->hide();
    repaintNow();
}

void TFMeldung::close()
{
    m_progressBar->hide();
    hide();
    setWaitCursor(false);
}

void TFMeldung::offerCancel(bool on)
{
    m_cancelOffered = on;
    // A new offer starts clean, so a cancel from an earlier run does not stop the next one.
    m_cancelRequested = false;
    m_abbrechen->setEnabled(true);
    m_abbrechen->setVisible(on);
    // Modality only changes while the window is hidden.
    if (!isVisible())
        setWindowModality(on ? Qt::ApplicationModal : Qt::NonModal);
}

bool TFMeldung::cancelRequested()
{
    // Without an offer no events are pumped, so polling costs nothing.
    if (!m_cancelOffered)
        return false;
    // The window is modal, so the only user input delivered here is the one
    // to this window: the click on Abbrechen (or Escape).
    if (isVisible())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    return m_cancelRequested;
}

void TFMeldung::reject()
{
    if (m_cancelOffered && m_abbrechen->isEnabled())
        m_abbrechen->click();
}

void TFMeldung::repaintNow()
{
    if (!isVisible())
        return;
    // The run keeps the UI thread busy; without this the window would stay
    // blank until it ends. User input waits, so nothing else starts meanwhile.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    repaint();
}

void TFMeldung::centreOnScreen()
{
    adjustSize();
    QScreen *screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

void TFMeldung::setWaitCursor(bool on)
{
    // Tracks its own set so that the override-cursor stack gets exactly one restore per set,
    // however often close and the destructor run.
    if (on == m_waitCursor)
        return;
    m_waitCursor = on;
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

} // namespace zelo::frame
