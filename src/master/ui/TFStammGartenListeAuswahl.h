#pragma once

#include "frame/ui/Eingabedialog.h"

class QRadioButton;

namespace zelo::master {

// "Übersicht ": all gardens or only the free ones; OK shows the garden list.
class TFStammGartenListeAuswahl : public frame::Eingabedialog
{
    Q_OBJECT

public:
    explicit TFStammGartenListeAuswahl(frame::AppContext &ctx, QWidget *parent = nullptr);
    QRadioButton *alle() const { return m_alle; }
    QRadioButton *freie() const { return m_freie; }

private:
    store::Result speichern() override;

    QRadioButton *m_alle;
    QRadioButton *m_freie;
};

} // namespace zelo::master
