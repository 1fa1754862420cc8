#pragma once

#include "frame/ui/Eingabedialog.h"
#include "frame/ui/Liste.h"
#include "master/Kinder.h"

class QRadioButton;

namespace zelo::master {

// The fields of a child and of its relationship, shared by the dialogs for a
// new child and for a child's data.
class Kindfelder
{
public:
    Kindfelder(frame::Eingabedialog &dialog);
    void zeigen(const Kinddaten &kind, const QString &bezeichnung);
    Kinddaten kind(qint64 kindNr) const;
    QString bezeichnung() const;

private:
    QLineEdit *m_name, *m_vorname, *m_gebDat, *m_text, *m_bezeichnung;
    QRadioButton *m_maedchen, *m_junge;
};

// "Kind: Neuen Datensatz anlegen": a new child related to the person.
class TFStammMitgliedKindNeu : public frame::Eingabedialog
{
    Q_OBJECT

public:
    TFStammMitgliedKindNeu(frame::AppContext &ctx, qint64 pnr, const QString &personText, QWidget *parent = nullptr);

private:
    store::Result speichern() override;

    qint64 m_pnr;
    Kindfelder m_felder;
};

// "Stammdaten Kind": the child's data and the relationship text, with the
// other persons related to the same child.
class TFStammMitgliedKindPflegen : public frame::Eingabedialog
{
    Q_OBJECT

public:
    TFStammMitgliedKindPflegen(frame::AppContext &ctx, const Kindbeziehung &beziehung, QWidget *parent = nullptr);
    frame::Listenansicht *weitere() const { return m_weitere; }

private:
    store::Result speichern() override;

    Kindbeziehung m_beziehung;
    Kindfelder m_felder;
    frame::Listenansicht *m_weitere;
};

} // namespace zelo::master
