#pragma once

#include "Eingabedialog.h"

class QLabel;
class QLineEdit;

namespace zelo::frame {

// The year prompt: a question (LabelFrage, filled by the caller) and a
// four-digit year. The year is taken into ctx.enteredYear when the input is
// left or on OK; it stays 0 while no valid year (1900 to 2200) was entered,
// and OK closes only with a valid one.
class TFAbfrageJahr : public Eingabedialog
{
    Q_OBJECT

public:
    static constexpr int KleinstesJahr = 1900;
    static constexpr int GroesstesJahr = 2200;

    TFAbfrageJahr(AppContext &ctx, QWidget *parent = nullptr);

    // Asks the question and returns the year entered, or 0 on Abbrechen.
    static int frage(AppContext &ctx, const QString &question, QWidget *parent = nullptr);

    void setFrage(const QString &question);

    QLabel *labelFrage() const { return m_labelFrage; }
    QLineEdit *maskEditJahr() const { return m_maskEditJahr; }

    void FormShow() override;
    // Takes the typed year; false (with the message shown and the focus back
    // in the input) when it is none.
    bool MaskEditJahrExit();
    // Abbrechen and Escape: no year.
    void reject() override;

private:
    store::Result jahrUebernehmen();
    store::Result speichern() override { return jahrUebernehmen(); }

    QLabel *m_labelFrage = nullptr;
    QLineEdit *m_maskEditJahr = nullptr;
};

} // namespace zelo::frame
