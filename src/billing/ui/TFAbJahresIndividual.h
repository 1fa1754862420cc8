#pragma once

#include "Mitgliedbearbeitung.h"

#include <array>

class QLineEdit;

namespace zelo::billing {

// "Jahresrechnung: Individualbeträge": the five individual amounts of a
// member with their texts (MITGLIED); they stay until changed.
class TFAbJahresIndividual : public Mitgliedbearbeitung
{
    Q_OBJECT

public:
    explicit TFAbJahresIndividual(frame::AppContext &ctx, QWidget *parent = nullptr);

    QLineEdit *text(int i) const { return m_texte[i]; }
    QLineEdit *betrag(int i) const { return m_betraege[i]; }

protected:
    void zeigen(qint64 pnr) override;
    store::Result sichern(qint64 pnr) override;
    void zustandSetzen() override;

private:
    std::array<QLineEdit *, 5> m_texte{};
    std::array<QLineEdit *, 5> m_betraege{};
};

} // namespace zelo::billing
