#pragma once

#include "Stammdatendialog.h"

class QLineEdit;

namespace zelo::billing {

// "Stammdaten Beiträge Bezeichnungen": the names of the two free
// contributions and their headings in the charge list.
class TFAbStammBeitraegeText : public Stammdatendialog
{
    Q_OBJECT

public:
    explicit TFAbStammBeitraegeText(frame::AppContext &ctx, QWidget *parent = nullptr);

protected:
    store::Result speichern() override;

private:
    QLineEdit *m_text1 = nullptr;
    QLineEdit *m_kurz1 = nullptr;
    QLineEdit *m_text2 = nullptr;
    QLineEdit *m_kurz2 = nullptr;
};

} // namespace zelo::billing
