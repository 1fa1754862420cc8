#include "TFAbfrageJahr.h"

#include "frame/AppContext.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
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
    m_maskEditJahr->installEventFilter(this);

    m_bitBtnOK = new QPushButton(QStringLiteral("OK"), this);
    m_bitBtnOK->setObjectName(QStringLiteral("BitBtnOK"));
    m_bitBtnOK->setDefault(true);
    m_bitBtnAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    m_bitBtnAbbrechen->setObjectName(QStringLiteral("BitBtnAbbrechen"));

    connect(m_bitBtnOK, &QPushButton::clicked, this, &TFAbfrageJahr::BitBtnOKClick);
    connect(m_bitBtnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_maskEditJahr, &QLineEdit::textChanged, this, [this] { m_refusedOnExit = false; });

    auto *question = new QHBoxLayout;
    question->addWidget(m_labelFrage);
    question->addWidget(m_maskEditJahr);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_bitBtnOK);
    buttons->addWidget(m_bitBtnAbbrechen);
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
    m_refusedOnExit = false;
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
    if (m_refusedOnExit) {
        m_refusedOnExit = false;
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

bool TFAbfrageJahr::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_maskEditJahr) {
        if (event->type() == QEvent::KeyPress)
            m_refusedOnExit = false;
        if (event->type() == QEvent::FocusOut && leavesWithinPrompt(static_cast<QFocusEvent *>(event)->reason()))
            m_refusedOnExit = !MaskEditJahrExit();
    }
    return QDialog::eventFilter(watched, event);
}

// Only moving to another control of the prompt counts as leaving the input:
// not switching windows (a message box included), and not Abbrechen, which
// needs no valid year.
bool TFAbfrageJahr::leavesWithinPrompt(Qt::FocusReason reason) const
{
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason)
        return false;
    if (!isVisible())
        return false;
    QWidget *next = QApplication::focusWidget();
    return next != m_bitBtnAbbrechen && (!next || next->window() == this);
}

} // namespace zelo::frame
