#pragma once

#include "accounting/Kontenplan.h"

#include "frame/ui/Eingabedialog.h"

namespace zelo::accounting {

class SteuerAuswahl;

// "Steuerabzug": the tax key and automatic split of an account being opened
// from a definition whose group carries tax. The caller takes the choice on OK.
class TFBuchStammKPlanSteuer : public frame::Eingabedialog
{
    Q_OBJECT

public:
    TFBuchStammKPlanSteuer(frame::AppContext &ctx, const Kontendefinition &definition, QWidget *parent = nullptr);

    SteuerAuswahl *steuerAuswahl() const { return m_steuer; }
    QString steuerschluessel() const;
    bool automatisch() const;

private:
    store::Result speichern() override { return store::Result::success(); }

    SteuerAuswahl *m_steuer = nullptr;
};

} // namespace zelo::accounting
