#pragma once

#include "TFAbStammBlock.h"
#include "store/Currency.h"

namespace zelo::billing {

// "Stammdaten Umlagen": the year's levies, each with one amount that every
// assigned member pays.
class TFAbStammUmlage : public TFAbStammBlock
{
    Q_OBJECT

public:
    explicit TFAbStammUmlage(frame::AppContext &ctx, QWidget *parent = nullptr);

protected:
    std::vector<Blockzeile> zeilenLesen() override;
    void detailZeigen(qint64 nr) override;
    void neuVorbelegen() override;
    store::Result anlegen(const QString &bezeichnung, const QString &kurz, qint64 *nr) override;
    store::Result aendern(qint64 nr, const QString &bezeichnung, const QString &kurz) override;
    store::Result loeschen(qint64 nr) override;
    void uebersicht() override;

private:
    store::Result betragLesen(store::Currency *betrag) const;
    QLineEdit *m_betrag = nullptr;
};

} // namespace zelo::billing
