#pragma once

#include "accounting/Kontenplan.h"

#include <QDialog>

class QPushButton;

namespace zelo::frame {
class AppContext;
}

namespace zelo::accounting {

class SteuerAuswahl;

// "Steuerabzug": the tax key and automatic split of an account being opened
// from a definition whose group carries tax. The caller takes the choice on OK.
class TFBuchStammKPlanSteuer : public QDialog
{
    Q_OBJECT

public:
    TFBuchStammKPlanSteuer(frame::AppContext &ctx, const Kontendefinition &definition, QWidget *parent = nullptr);

    SteuerAuswahl *steuerAuswahl() const { return m_steuer; }
    QString steuerschluessel() const;
    bool automatisch() const;

private:
    SteuerAuswahl *m_steuer = nullptr;
    QPushButton *m_bitBtnOK = nullptr;
    QPushButton *m_bitBtnAbbrechen = nullptr;
};

} // namespace zelo::accounting
