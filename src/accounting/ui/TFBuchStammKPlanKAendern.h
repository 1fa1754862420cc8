#pragma once

#include "frame/ui/Eingabedialog.h"

class QLineEdit;

namespace zelo::accounting {

class SteuerAuswahl;

// "Kontendefinition ändern": name of an account of a maintainable range and,
// when its group carries tax, its tax key and automatic split. OK stores and
// commits; Abbrechen changes nothing.
class TFBuchStammKPlanKAendern : public frame::Eingabedialog
{
    Q_OBJECT

public:
    TFBuchStammKPlanKAendern(frame::AppContext &ctx, qint64 ikNr, QWidget *parent = nullptr);

    QLineEdit *dbEditBezeichnung() const { return m_dbEditBezeichnung; }
    SteuerAuswahl *steuerAuswahl() const { return m_steuer; }

private:
    store::Result speichern() override;

    qint64 m_ikNr;
    QLineEdit *m_dbEditBezeichnung = nullptr;
    SteuerAuswahl *m_steuer = nullptr;
};

} // namespace zelo::accounting
