#pragma once

#include "frame/ui/Eingabedialog.h"

class QLineEdit;

namespace zelo::accounting {

// "Kontenplan: Kontenbeschriftung ändern": only the name of an account of a
// fixed definition. OK stores and commits; Abbrechen changes nothing.
class TFBuchStammKPlanTextAendern : public frame::Eingabedialog
{
    Q_OBJECT

public:
    TFBuchStammKPlanTextAendern(frame::AppContext &ctx, qint64 ikNr, QWidget *parent = nullptr);

    QLineEdit *dbEditBezeichnung() const { return m_dbEditBezeichnung; }

private:
    store::Result speichern() override;

    qint64 m_ikNr;
    QLineEdit *m_dbEditBezeichnung = nullptr;
};

} // namespace zelo::accounting
