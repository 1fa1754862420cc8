#pragma once

#include "DBOrdnerFenster.h"
#include "maintenance/DBOrdnerLauf.h"

namespace zelo::maintenance {

// "Datenordner 4.0 einspielen": replaces the data folder by a checked copy,
// keeping the replaced one in DATEN_UPDATE_BACKUP. However it closes, the
// program ends afterwards.
class TFDBOrdner : public DBOrdnerFenster
{
    Q_OBJECT

public:
    TFDBOrdner(frame::AppContext &ctx, QWidget *parent = nullptr);
    DBOrdnerEinspielen &lauf() { return static_cast<DBOrdnerEinspielen &>(*m_lauf); }

protected:
    QString vorschlag() override { return lauf().vorschlag(); }
    Ausgang ausfuehren(const QString &pfad) override { return lauf().ausfuehren(pfad); }
    void ausgefuehrt(Ausgang a) override;
    void geschlossen() override;
};

} // namespace zelo::maintenance
