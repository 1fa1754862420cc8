#pragma once

#include "frame/ui/Eingabedialog.h"
#include "master/Kolonie.h"

class QComboBox;

namespace zelo::master {

// "Stammdaten Kolonie: Obmann ändern": the warden of one colony, chosen
// among the members. OK stores the choice.
class TFStammObmannAendern : public frame::Eingabedialog
{
    Q_OBJECT

public:
    TFStammObmannAendern(frame::AppContext &ctx, const Kolonie &kolonie, QWidget *parent = nullptr);
    QComboBox *auswahl() const { return m_obmann; }

private:
    store::Result speichern() override;

    int m_nr;
    QComboBox *m_obmann;
};

} // namespace zelo::master
