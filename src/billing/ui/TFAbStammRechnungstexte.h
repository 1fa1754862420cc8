#pragma once

#include "Stammdatendialog.h"
#include "billing/Rechnungstexte.h"
#include "frame/ui/Liste.h"

#include <array>

class QLineEdit;

namespace zelo::billing {

// "Stammdaten Rechnungstexte": the texts for community work and the invoice
// text blocks of the business year, ten lines per kind. The lines typed for a
// kind are kept while the user moves through the kinds; OK stores all.
class TFAbStammRechnungstexte : public Stammdatendialog
{
    Q_OBJECT

public:
    explicit TFAbStammRechnungstexte(frame::AppContext &ctx, QWidget *parent = nullptr);

    const std::vector<Rechnungstext> &texte() const { return m_texte; }

protected:
    store::Result speichern() override;
    void nurLesenSetzen() override;

private:
    void textZeigen(int zeile);
    void textUebernehmen();

    std::vector<Rechnungstext> m_texte;
    frame::Listenmodell<Rechnungstext> *m_modell = nullptr;
    frame::Listenansicht *m_liste = nullptr;
    QLineEdit *m_textGemArbeit = nullptr;
    QLineEdit *m_kurztextGemArbeit = nullptr;
    std::array<QLineEdit *, RechnungstextZeilen> m_zeilen{};
    int m_gezeigt = -1;
};

} // namespace zelo::billing
