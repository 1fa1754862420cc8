#pragma once

#include "frame/ui/Eingabedialog.h"
#include "master/Gartennummer.h"

class QLineEdit;

namespace zelo::master {

// "Neuer Garten": the number of the garden to create. OK forms its key.
class TFStammGartenNummer : public frame::Eingabedialog
{
    Q_OBJECT

public:
    explicit TFStammGartenNummer(frame::AppContext &ctx, QWidget *parent = nullptr);
    QLineEdit *dbEditGBez() const { return m_edit; }
    const Gartenschluessel &schluessel() const { return m_schluessel; }

private:
    store::Result speichern() override;

    QLineEdit *m_edit;
    Gartenschluessel m_schluessel;
};

} // namespace zelo::master
