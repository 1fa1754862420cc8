#pragma once

#include "billing/Jahreszuordnung.h"
#include "billing/Mitgliederliste.h"
#include "frame/ui/Bildschirm.h"
#include "frame/ui/Liste.h"

#include <functional>

class QPushButton;

namespace zelo::billing {

// The choice of the insurances (levies) of the year that a person does not
// have yet; "Zuordnen" assigns the chosen one and the dialog stays open for
// the next.
class TFAbJahresZuordnungAuswahl : public frame::Bildschirm
{
    Q_OBJECT

public:
    // Asks the amount of the new assignment (tier, individual amount); false
    // when the user cancelled, and nothing is assigned.
    using Beitragswahl = std::function<bool(const Zuordnungswahl &, qint64 *staffelNr, Currency *betrag)>;

    TFAbJahresZuordnungAuswahl(frame::AppContext &ctx, const Zuordnungsart &art, const QString &name,
                               const QString &caption, int jahr, const Mitgliedzeile &person, Beitragswahl wahl,
                               QWidget *parent);

    void FormShow() override;
    void BitBtnZuordnenClick();

    frame::Listenansicht *liste() const { return m_liste; }
    QPushButton *bitBtnZuordnen() const { return m_zuordnen; }
    const std::vector<Zuordnungswahl> &zeilen() const { return m_modell->zeilen(); }

private:
    bool neuLaden();

    const Zuordnungsart &m_art;
    int m_jahr;
    Mitgliedzeile m_person;
    Beitragswahl m_wahl;
    frame::Listenmodell<Zuordnungswahl> *m_modell = nullptr;
    frame::Listenansicht *m_liste = nullptr;
    QPushButton *m_zuordnen = nullptr;
};

class TFAbJahresVersicherungAuswahl : public TFAbJahresZuordnungAuswahl
{
    Q_OBJECT

public:
    TFAbJahresVersicherungAuswahl(frame::AppContext &ctx, int jahr, const Mitgliedzeile &person, Beitragswahl wahl,
                                  QWidget *parent = nullptr)
        : TFAbJahresZuordnungAuswahl(ctx, Versicherungszuordnung, QStringLiteral("TFAbJahresVersicherungAuswahl"),
                                     QStringLiteral("Jahresrechung: Versicherung zuordnen"), jahr, person,
                                     std::move(wahl), parent)
    {
    }
};

class TFAbJahresUmlageAuswahl : public TFAbJahresZuordnungAuswahl
{
    Q_OBJECT

public:
    TFAbJahresUmlageAuswahl(frame::AppContext &ctx, int jahr, const Mitgliedzeile &person, QWidget *parent = nullptr)
        : TFAbJahresZuordnungAuswahl(ctx, Umlagenzuordnung, QStringLiteral("TFAbJahresUmlageAuswahl"),
                                     QStringLiteral("Jahresrechnung: Umlage zuordnen"), jahr, person, {}, parent)
    {
    }
};

} // namespace zelo::billing
