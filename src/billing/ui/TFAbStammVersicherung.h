#pragma once

#include "TFAbStammBlock.h"
#include "billing/Versicherung.h"

class QButtonGroup;
class QRadioButton;

namespace zelo::billing {

// "Stammdaten Versicherungen": the year's insurances with their contribution
// kind; the rates are kept in TFAbStammVersicherungBeitrag.
class TFAbStammVersicherung : public TFAbStammBlock
{
    Q_OBJECT

public:
    explicit TFAbStammVersicherung(frame::AppContext &ctx, QWidget *parent = nullptr);

    void BitBtnBeitragssatzClick();
    // The kind chosen in the screen.
    QString gewaehlteArt() const;

protected:
    std::vector<Blockzeile> zeilenLesen() override;
    void detailZeigen(qint64 nr) override;
    void neuVorbelegen() override;
    store::Result anlegen(const QString &bezeichnung, const QString &kurz, qint64 *nr) override;
    store::Result aendern(qint64 nr, const QString &bezeichnung, const QString &kurz) override;
    bool vorDemAendern(qint64 nr) override;
    void nachDemSpeichern(qint64 nr, bool neu) override;
    store::Result loeschen(qint64 nr) override;
    void zustandAnzeigen() override;
    void uebersicht() override;

private:
    void artSetzen(const QString &art);
    void artGeklickt();
    void beitragssatzOeffnen(qint64 vnr);

    QButtonGroup *m_arten = nullptr;
    QPushButton *m_beitragssatz = nullptr;
    QLabel *m_beitrag = nullptr;
    QWidget *m_beitragZeile = nullptr;
    frame::Listenmodell<Staffel> *m_staffelModell = nullptr;
    frame::Listenansicht *m_staffeln = nullptr;
    QString m_art;       // the stored kind of the current row
    QString m_artVorher; // the kind before the last saved change
    bool m_zugeordnet = false;
};

} // namespace zelo::billing
