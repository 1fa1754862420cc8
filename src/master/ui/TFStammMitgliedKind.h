#pragma once

#include "frame/ui/Eingabedialog.h"
#include "frame/ui/Liste.h"
#include "master/Kinder.h"

namespace zelo::master {

// "Stammdaten: Kind zuordnen": the children not yet related to the person,
// ordered by name or (a click on the column title) by first name, searched by
// surname. "Neu anlegen" closes with NeuAnlegen for a new child instead.
class TFStammMitgliedKind : public frame::Eingabedialog
{
    Q_OBJECT

public:
    static constexpr int NeuAnlegen = 2;

    TFStammMitgliedKind(frame::AppContext &ctx, qint64 pnr, QWidget *parent = nullptr);

    qint64 gewaehlt() const { return m_gewaehlt.kindNr; }
    const Kinddaten &gewaehltesKind() const { return m_gewaehlt; }
    frame::Listenansicht *grid() const { return m_grid; }
    void ordnen(bool nachVorname);

private:
    store::Result speichern() override;
    void suchen(const QString &text);

    qint64 m_pnr;
    bool m_nachVorname = false;
    Kinddaten m_gewaehlt;
    frame::Listenmodell<Kinddaten> *m_modell;
    frame::Listenansicht *m_grid;
};

// "Beziehung vom Kind zu": asks the relationship text and relates the chosen
// child to the person.
class TFStammMitgliedKindBez : public frame::Eingabedialog
{
    Q_OBJECT

public:
    TFStammMitgliedKindBez(frame::AppContext &ctx, qint64 pnr, const QString &personText, qint64 kindNr,
                           QWidget *parent = nullptr);

private:
    store::Result speichern() override;

    qint64 m_pnr;
    qint64 m_kindNr;
    QLineEdit *m_bezeichnung;
};

} // namespace zelo::master
