#pragma once

#include <QDialog>
#include <QSize>

namespace zelo::frame {

class AppContext;

// The base of every screen: a modal window with its name (the objectName that
// tests and the remembered geometry use) and caption. It fits a 1024×768
// screen, reopens at the size and place it was left at, closes with Escape
// like Abbrechen, and runs its show-once hook FormShow after it is shown and
// laid out, so that a message shown from there sits over a window of its
// proper size.
class Bildschirm : public QDialog
{
    Q_OBJECT

public:
    Bildschirm(AppContext &ctx, const QString &name, const QString &caption, QWidget *parent = nullptr,
               QSize groesse = QSize(640, 480));

    AppContext &ctx() const { return m_ctx; }

    // The show-once hook; runs after the first show, once.
    virtual void FormShow() {}
    bool formShowGelaufen() const { return m_formShowGelaufen; }

    // Asked before the screen closes through Abbrechen, Escape or the
    // window's close button; false keeps it open (for the question
    // "Wollen Sie die Änderungen speichern?" of screens with pending work).
    virtual bool schliessenErlaubt() { return true; }

    void done(int result) override;
    void reject() override;

    // The largest window that fits a 1024×768 screen with its frame and a
    // task bar.
    static QSize groessteGroesse() { return QSize(1010, 700); }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    AppContext &m_ctx;

private:
    void formShowEinmal();
    void geometrieLaden();
    void geometrieSpeichern();

    QSize m_vorgabe;
    bool m_geometrieGeladen = false;
    bool m_formShowGeplant = false;
    bool m_formShowGelaufen = false;
};

} // namespace zelo::frame
