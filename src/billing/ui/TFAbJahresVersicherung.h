#pragma once

#include "TFAbJahresZuordnung.h"

namespace zelo::billing {

// "Jahresrechnung: Versicherungen zuordnen": the members' insurances of the
// business year; a new assignment takes the uniform rate, a tier chosen in
// TFAbJahresVersicherungBeitragStaffel or an amount typed in
// TFAbJahresVersicherungBeitragInd.
class TFAbJahresVersicherung : public TFAbJahresZuordnung
{
    Q_OBJECT

public:
    explicit TFAbJahresVersicherung(frame::AppContext &ctx, QWidget *parent = nullptr);

    void MenuBeitraegeClick() override;

protected:
    std::unique_ptr<TFAbJahresZuordnungAuswahl> auswahlDialog(const Mitgliedzeile &person) override;
    std::unique_ptr<frame::Bildschirm> zuordnenDialog() override;
};

// "Jahresrechnung: Umlagen zuordnen": the members' levies of the business
// year; the member pays the levy's amount.
class TFAbJahresUmlage : public TFAbJahresZuordnung
{
    Q_OBJECT

public:
    explicit TFAbJahresUmlage(frame::AppContext &ctx, QWidget *parent = nullptr);

protected:
    std::unique_ptr<TFAbJahresZuordnungAuswahl> auswahlDialog(const Mitgliedzeile &person) override;
    std::unique_ptr<frame::Bildschirm> zuordnenDialog() override;
};

} // namespace zelo::billing
