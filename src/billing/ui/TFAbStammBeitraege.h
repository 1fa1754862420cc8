#pragma once

#include "Stammdatendialog.h"
#include "billing/Beitraege.h"
#include "frame/ui/Liste.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace zelo::billing {

// "Stammdaten Beiträge": the four yearly contributions of every contribution
// class. The amounts typed for a class are kept while the user moves through
// the list; OK stores all classes at once.
class TFAbStammBeitraege : public Stammdatendialog
{
    Q_OBJECT

public:
    explicit TFAbStammBeitraege(frame::AppContext &ctx, QWidget *parent = nullptr);

    void BitBtnBezeichnungenClick();
    const std::vector<Beitragsklasse> &klassen() const { return m_klassen; }

protected:
    store::Result speichern() override;
    void nurLesenSetzen() override;

private:
    void klasseZeigen(int zeile);
    // Takes the inputs into the class shown; false (with the message shown)
    // when an input is no valid amount.
    store::Result klasseUebernehmen();
    void beschriftungenSetzen();

    std::vector<Beitragsklasse> m_klassen;
    frame::Listenmodell<Beitragsklasse> *m_modell = nullptr;
    frame::Listenansicht *m_liste = nullptr;
    QLineEdit *m_verein = nullptr;
    QLineEdit *m_land = nullptr;
    QLineEdit *m_beitrag1 = nullptr;
    QLineEdit *m_beitrag2 = nullptr;
    QPushButton *m_bezeichnungen = nullptr;
    int m_gezeigt = -1;
};

} // namespace zelo::billing
