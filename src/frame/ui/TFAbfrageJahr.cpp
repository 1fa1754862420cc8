#include "TFAbfrageJahr.h"

#include "Feldpruefung.h"
#include "Knopfleiste.h"

#include "frame/AppContext.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelo::frame {

TFAbfrageJahr::TFAbfrageJahr(AppContext &ctx, QWidget *parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("TFAbfrageJahr"));
    setWindowTitle(QStringLiteral("Jahr"));

    m_labelFrage = new QLabel(this);
    m_labelFrage->setObjectName(QStringLiteral("LabelFrage"));

    m_maskEditJahr = new QLineEdit(this);
    m_maskEditJahr->setObjectName(QStringLiteral("MaskEditJahr"));
    m_maskEditJahr->setInputMask(QStringLiteral("9999"));
    m_maskEditJahr->setMaximumWidth(80);

    const Knopfleiste leiste = okAbbrechen(this);
    m_bitBtnOK = leiste.ok;
    m_bitBtnAbbrechen = leiste.abbrechen;

    connect(m_bitBtnOK, &QPushButton::clicked, this, &TFAbfrageJahr::BitBtnOKClick);
    m_feldpruefung = new Feldpruefung(this);
    m_feldpruefung->ausnehmen(m_bitBtnAbbrechen);
    m_feldpruefung->beobachten(m_maskEditJahr, [this] { return MaskEditJahrExit(); });

    auto *question = new QHBoxLayout;
    question->addWidget(m_labelFrage);
    question->addWidget(m_maskEditJahr);
    auto *buttons = leiste.zeile;
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(question);
    layout->addLayout(buttons);
}

int TFAbfrageJahr::frage(AppContext &ctx, const QString &question, QWidget *parent)
{
    TFAbfrageJahr dialog(ctx, parent);
    dialog.setFrage(question);
    if (ctx.dialogs.exec(dialog) != QDialog::Accepted)
        return 0;
    return ctx.enteredYear;
}

void TFAbfrageJahr::setFrage(const QString &question)
{
    m_labelFrage->setText(question);
}

void TFAbfrageJahr::FormShow()
{
    m_maskEditJahr->setText(QString::number(m_ctx.today().year()));
    m_maskEditJahr->selectAll();
    m_maskEditJahr->setFocus();
    m_ctx.enteredYear = 0;
    m_feldpruefung->zuruecksetzen();
}

bool TFAbfrageJahr::MaskEditJahrExit()
{
    QString typed = m_maskEditJahr->text();
    typed.remove(QLatin1Char(' '));
    bool isNumber = false;
    const int year = typed.toInt(&isNumber);
    if (!isNumber)
        return refuse(QStringLiteral("'") + typed + QStringLiteral("' ist kein gültiger Integerwert."));
    if (year < KleinstesJahr || year > GroesstesJahr)
        return refuse(QStringLiteral("Bitte geben Sie eine vierstellige Jahreszahl grösser 1900 ein."));
    m_ctx.enteredYear = year;
    return true;
}

bool TFAbfrageJahr::refuse(const QString &message)
{
    m_ctx.enteredYear = 0;
    m_ctx.dialogs.error(message);
    m_maskEditJahr->setFocus();
    return false;
}

void TFAbfrageJahr::BitBtnOKClick()
{
    // A mouse click on OK first leaves the input, which has already refused
    // the year; the click itself then only keeps the prompt open.
    if (m_feldpruefung->abgelehntZuruecknehmen()) {
        m_maskEditJahr->setFocus();
        return;
    }
    if (MaskEditJahrExit())
        accept();
}

void TFAbfrageJahr::reject()
{
    m_ctx.enteredYear = 0;
    QDialog::reject();
}

void TFAbfrageJahr::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

} // namespace zelo::frame
