#pragma once

#include "frame/ui/Eingabedialog.h"
#include "frame/ui/Liste.h"

namespace zelo::accounting {

// "Auswahl Konto": picks an account of the booking year by number and name.
// The counter-account choice is the same dialog under its own name.
class TFBuchBuchVorlaufKonto : public frame::Eingabedialog
{
    Q_OBJECT

public:
    TFBuchBuchVorlaufKonto(frame::AppContext &ctx, int jahr, QWidget *parent = nullptr)
        : TFBuchBuchVorlaufKonto(ctx, jahr, QStringLiteral("TFBuchBuchVorlaufKonto"), QStringLiteral("Auswahl Konto"),
                                 parent)
    {
    }

    // The chosen account number, 0 while none is chosen.
    int kNr() const { return m_kNr; }
    frame::Listenansicht *liste() const { return m_liste; }

protected:
    TFBuchBuchVorlaufKonto(frame::AppContext &ctx, int jahr, const QString &name, const QString &caption,
                           QWidget *parent);

private:
    struct Konto
    {
        int kNr = 0;
        QString bezeichnung;
    };
    store::Result speichern() override;

    frame::Listenmodell<Konto> *m_modell;
    frame::Listenansicht *m_liste;
    int m_kNr = 0;
};

class TFBuchBuchVorlaufGegenKonto : public TFBuchBuchVorlaufKonto
{
    Q_OBJECT

public:
    TFBuchBuchVorlaufGegenKonto(frame::AppContext &ctx, int jahr, QWidget *parent = nullptr)
        : TFBuchBuchVorlaufKonto(ctx, jahr, QStringLiteral("TFBuchBuchVorlaufGegenKonto"),
                                 QStringLiteral("Auswahl Gegenkonto"), parent)
    {
    }
};

} // namespace zelo::accounting
