#pragma once

#include "frame/Progress.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace zelo::frame {

// The progress window of long runs: a small window on top of the working
// screen with a caption, one text line (LabelText) and a bar (ProgressBarM)
// that is only visible while a caller counts rows. Runs work on the UI
// thread, so every change is painted at once; while the window is shown the
// pointer is the hourglass.
class TFMeldung : public QDialog, public Progress
{
    Q_OBJECT

public:
    explicit TFMeldung(QWidget *parent = nullptr);
    ~TFMeldung() override;

    using QDialog::show;
    void show(const QString &caption, const QString &text) override;
    void setText(const QString &text) override;
    // Maximum rows, step rows / 10 (at least one row, so that short runs
    // move the bar too).
    void startBar(int rows) override;
    void row() override;
    void finishBar() override;
    // Hides the window and gives the pointer back; QWidget::close() is hidden
    // on purpose, the window is reused for the next run.
    void close() override;
    // While cancelling is offered the window is application-modal, so that
    // the click on "Abbrechen" (BitBtnAbbrechen) is the only input it takes.
    void offerCancel(bool on) override;
    bool cancelRequested() override;
    // Escape asks to cancel when that is offered; the window never just hides.
    void reject() override;

    QLabel *labelText() const { return m_labelText; }
    QProgressBar *progressBar() const { return m_progressBar; }
    QPushButton *bitBtnAbbrechen() const { return m_abbrechen; }

private:
    void repaintNow();
    void centreOnScreen();
    void setWaitCursor(bool on);

    QLabel *m_labelText = nullptr;
    QProgressBar *m_progressBar = nullptr;
    QPushButton *m_abbrechen = nullptr;
    bool m_cancelOffered = false;
    bool m_cancelRequested = false;
    int m_step = 1;
    int m_rowsInStep = 0;
    bool m_waitCursor = false;
};

} // namespace zelo::frame
