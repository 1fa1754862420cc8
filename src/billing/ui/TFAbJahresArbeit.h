#pragma once

#include "Mitgliedbearbeitung.h"
#include "billing/Gemeinschaftsarbeit.h"
#include "frame/ui/Formular.h"

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zelo::billing {

// "Jahresrechnung: " + the association's word for community work: per member
// the share owed ("Anteil ") and the credit for work done ("Guthaben ") of
// the business year, and "Anteile zuweisen" for many members at once. Rows
// left with both amounts 0 are removed, in every year, when the screen closes.
class TFAbJahresArbeit : public Mitgliedbearbeitung
{
    Q_OBJECT

public:
    explicit TFAbJahresArbeit(frame::AppContext &ctx, QWidget *parent = nullptr);
    ~TFAbJahresArbeit() override;

    void BitBtnAnteileZuweisenClick();
    void done(int result) override;

    QLineEdit *anteil() const { return m_anteil; }
    QLineEdit *geleistet() const { return m_geleistet; }
    QLabel *status() const { return m_status; }
    QPushButton *bitBtnAnteileZuweisen() const { return m_zuweisen; }

protected:
    void zeigen(qint64 pnr) override;
    store::Result sichern(qint64 pnr) override;
    void zustandSetzen() override;

private:
    QString m_text; // VEREIN.TextGemArbeit
    std::unique_ptr<frame::Formular> m_form;
    QLabel *m_status = nullptr;
    QLineEdit *m_anteil = nullptr;
    QLineEdit *m_geleistet = nullptr;
    QPushButton *m_zuweisen = nullptr;
};

} // namespace zelo::billing
