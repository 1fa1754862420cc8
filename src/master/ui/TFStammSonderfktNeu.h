#pragma once

#include "frame/ui/Eingabedialog.h"

class QLineEdit;

namespace zelo::master {

// "Sonderfunktion anlegen": the name of a new special function; OK stores it
// in the transaction of the special-function screen.
class TFStammSonderfktNeu : public frame::Eingabedialog
{
    Q_OBJECT

public:
    explicit TFStammSonderfktNeu(frame::AppContext &ctx, QWidget *parent = nullptr);
    QLineEdit *dbEditBezeichnung() const { return m_edit; }
    qint64 neueNr() const { return m_nr; }

private:
    store::Result speichern() override;

    QLineEdit *m_edit;
    qint64 m_nr = 0;
};

} // namespace zelo::master
