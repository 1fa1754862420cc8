#pragma once

#include "DBOrdnerFenster.h"
#include "maintenance/DBOrdnerLauf.h"

namespace zelo::maintenance {

// "Datenordner kopieren": a checked copy of the data folder into a new dated
// folder below the chosen one (the work folder's COPY by default). The work
// goes on afterwards; the screen names the folder it wrote.
class TFDBOrdnerCopy : public DBOrdnerFenster
{
    Q_OBJECT

public:
    TFDBOrdnerCopy(frame::AppContext &ctx, QWidget *parent = nullptr);
    DBOrdnerKopie &lauf() { return static_cast<DBOrdnerKopie &>(*m_lauf); }

protected:
    QString vorschlag() override { return lauf().kopieordner(); }
    Ausgang ausfuehren(const QString &pfad) override { return lauf().ausfuehren(pfad); }
    void ausgefuehrt(Ausgang a) override;
};

} // namespace zelo::maintenance
