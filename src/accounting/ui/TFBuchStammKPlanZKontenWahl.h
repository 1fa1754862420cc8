#pragma once

#include "accounting/Zahlungskonten.h"
#include "frame/ui/Eingabedialog.h"
#include "frame/ui/Liste.h"

#include <vector>

class QLabel;

namespace zelo::accounting {

// "Zahlungskonto auswählen": picks one of the offered payment accounts for
// one payment way ("Bank 1" ... "Kasse 2").
class TFBuchStammKPlanZKontenWahl : public frame::Eingabedialog
{
    Q_OBJECT

public:
    TFBuchStammKPlanZKontenWahl(frame::AppContext &ctx, const std::vector<Zahlungskonto> &konten,
                                const QString &zahlungsweg, int aktuell, QWidget *parent = nullptr);

    frame::Listenansicht *dbGridKonten() const { return m_grid; }
    QLabel *labelKonto() const { return m_labelKonto; }
    // The chosen account number, 0 if none.
    int gewaehlt() const;
    bool waehle(int kNr);

private:
    store::Result speichern() override { return store::Result::success(); }

    QLabel *m_labelKonto = nullptr;
    frame::Listenansicht *m_grid = nullptr;
    frame::Listenmodell<Zahlungskonto> *m_model = nullptr;
};

} // namespace zelo::accounting
