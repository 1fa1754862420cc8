#pragma once

#include <QDialog>

class QLabel;
class QListWidget;

namespace zelo::frame {

// Choice of the main window's background: the standard picture or the coat of
// arms of the Landesbund Varnholm (from the work folder's picture folder).
class TFBildauswahl : public QDialog
{
    Q_OBJECT
public:
    explicit TFBildauswahl(const QString &arbeitsordner, QWidget *parent = nullptr);

    // The picture file chosen when the dialog ended with this result: the
    // standard picture unless the coat of arms was chosen and confirmed.
    QString gewaehlteDatei(int ergebnis) const;

private:
    void vorschauZeigen();

    QString m_arbeitsordner;
    QListWidget *m_liste = nullptr;
    QLabel *m_vorschau = nullptr;
};

} // namespace zelo::frame
