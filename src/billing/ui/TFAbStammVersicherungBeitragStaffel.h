#pragma once

#include "frame/ui/Eingabedialog.h"

namespace zelo::billing {

// "Beitragssatz gestaffelt": name and yearly amount of one tier; a new tier
// for enr 0.
class TFAbStammVersicherungBeitragStaffel : public frame::Eingabedialog
{
    Q_OBJECT

public:
    TFAbStammVersicherungBeitragStaffel(frame::AppContext &ctx, qint64 vnr, qint64 enr, QWidget *parent = nullptr);

    qint64 enr() const { return m_enr; }

protected:
    store::Result speichern() override;

private:
    qint64 m_vnr;
    qint64 m_enr;
    QLineEdit *m_bezeichnung = nullptr;
    QLineEdit *m_betrag = nullptr;
};

} // namespace zelo::billing
