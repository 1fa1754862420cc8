#pragma once

#include "frame/ui/Eingabedialog.h"

class QLabel;
class QListWidget;

namespace zelo::frame {

// Choice of the main window's background: the standard picture or the coat of
// arms of the Landesbund Varnholm (from the work folder's picture folder).
class TFBildauswahl : public Eingabedialog
{
    Q_OBJECT
public:
    explicit TFBildauswahl(AppContext &ctx, QWidget *parent = nullptr);

    // The picture file chosen when the dialog ended with this result: the
    // standard picture unless the coat of arms was chosen and confirmed.
    QString gewaehlteDatei(int ergebnis) const;

private:
    void vorschauZeigen();
    store::Result speichern() override { return store::Result::success(); }

    QListWidget *m_liste = nullptr;
    QLabel *m_vorschau = nullptr;
};

} // namespace zelo::frame
