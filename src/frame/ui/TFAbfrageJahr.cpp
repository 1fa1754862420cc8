/*
 * Builds the year dialog on Eingabedialog and keeps ctx.enteredYear as its only output: FormShow
 * prefills the current year and clears it, jahrUebernehmen parses and range-checks the typed text
 * when the field is left (pruefenBeimVerlassen) and on OK (speichern), and reject clears it again.
 * frage runs the dialog modally and returns that field, with 0 meaning no year.
 */
#include "TFAbfrageJahr.h"

#include "frame/AppContext.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelo::frame {

TFAbfrageJahr::TFAbfrageJahr(AppContext &ctx, QWidget *parent)
    : Eingabedialog(ctx, QStringLiteral("TFAbfrageJahr"), QStringLiteral("Jahr"), QString(), parent, QSize(360, 110))
{
    m_labelFrage = new QLabel(this);
    m_labelFrage->setObjectName(QStringLiteral("LabelFrage"));
    m_maskEditJahr = new QLineEdit(this);
    m_maskEditJahr->setObjectName(QStringLiteral("MaskEditJahr"));
    m_maskEditJahr->setInputMask(QStringLiteral("9999"));
    m_maskEditJahr->setMaximumWidth(80);
    m_maskEditJahr->setAccessibleName(QStringLiteral("Jahr"));
    m_labelFrage->setBuddy(m_maskEditJahr);
    setFehlerfeld(m_maskEditJahr);
    pruefenBeimVerlassen(m_maskEditJahr, [this] { return jahrUebernehmen(); });

    auto *question = new QHBoxLayout;
    question->addWidget(m_labelFrage);
    question->addWidget(m_maskEditJahr);
    inhalt()->addLayout(question);
}

int TFAbfrageJahr::frage(AppContext &ctx, const QString &question, QWidget *parent)
{
    TFAbfrageJahr dialog(ctx, parent);
    dialog.setFrage(question);
    // Anything but Accepted, Abbrechen included, yields 0 whatever was typed.
    if (ctx.dialogs.exec(dialog) != QDialog::Accepted)
        return 0;
    return ctx.enteredYear;
}

void TFAbfrageJahr::setFrage(const QString &question)
{
    m_labelFrage->setText(question);
    m_maskEditJahr->setAccessibleName(ohneKuerzel(question));
}

void TFAbfrageJahr::FormShow()
{
    m_maskEditJahr->setText(QString::number(m_ctx.today().year()));
    fokussieren(m_maskEditJahr);
    m_ctx.enteredYear = 0;
}

store::Result TFAbfrageJahr::jahrUebernehmen()
{
    QString typed = m_maskEditJahr->text();
    // Drops the mask's blanks, so a partly filled "20" reads as 20 and fails the range check
    // rather than the number check, while an empty field gives "", which toInt refuses.
    typed.remove(QLatin1Char(' '));
    // Cleared before parsing so that a failed attempt never leaves an earlier valid year behind.
    m_ctx.enteredYear = 0;
    bool isNumber = false;
    const int year = typed.toInt(&isNumber);
    if (!isNumber)
        return store::Result::failure(QStringLiteral("'") + typed + QStringLiteral("' ist kein gültiger Integerwert."));
    if (year < KleinstesJahr || year > GroesstesJahr)
        return store::Result::failure(QStringLiteral("Bitte geben Sie eine vierstellige Jahreszahl grösser 1900 ein."));
    m_ctx.enteredYear = year;
    return store::Result::success();
}

bool TFAbfrageJahr::MaskEditJahrExit()
{
    const store::Result r = jahrUebernehmen();
    if (!r)
        fehlerZeigen(r, m_maskEditJahr);
    return r.ok;
}

void TFAbfrageJahr::reject()
{
    m_ctx.enteredYear = 0;
    Eingabedialog::reject();
}

} // namespace zelo::frame
