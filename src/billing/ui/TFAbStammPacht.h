#pragma once

#include "Stammdatendialog.h"

#include <array>

class QLineEdit;

namespace zelo::billing {

// "Stammdaten Gartenpacht": the association's lease, residential-fee and
// public-charges prices per square metre.
class TFAbStammPacht : public Stammdatendialog
{
    Q_OBJECT

public:
    explicit TFAbStammPacht(frame::AppContext &ctx, QWidget *parent = nullptr);

protected:
    store::Result speichern() override;

private:
    std::array<QLineEdit *, 4> m_pacht{};
    QLineEdit *m_wohnpreis = nullptr;
    QLineEdit *m_grundsteuerpreis = nullptr;
};

} // namespace zelo::billing
