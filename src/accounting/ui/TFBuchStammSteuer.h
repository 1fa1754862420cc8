#pragma once

#include "frame/ui/Eingabedialog.h"

class QLineEdit;

namespace zelo::accounting {

// "Buchhaltung: Steuersätze": the two tax rates. OK stores the changed rates
// with the names of their tax accounts in one transaction.
class TFBuchStammSteuer : public frame::Eingabedialog
{
    Q_OBJECT

public:
    explicit TFBuchStammSteuer(frame::AppContext &ctx, QWidget *parent = nullptr);

    QLineEdit *dbEditSatz1() const { return m_dbEditSatz1; }
    QLineEdit *dbEditSatz2() const { return m_dbEditSatz2; }

private:
    store::Result speichern() override;

    QLineEdit *m_dbEditSatz1 = nullptr;
    QLineEdit *m_dbEditSatz2 = nullptr;
};

} // namespace zelo::accounting
