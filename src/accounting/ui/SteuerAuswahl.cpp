/*
 * Combines the tax-key combo box with the "Automatisch" check box and keeps one rule: while key
 * "0" is chosen the box is hidden and unticked. setSteuerart refills the keys and resets to "0",
 * setAuswahl picks a stored key, and each change of key runs schluesselGewaehlt.
 */
#include "SteuerAuswahl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>

#include "frame/ui/Formular.h"

namespace zelo::accounting {

SteuerAuswahl::SteuerAuswahl(QWidget *parent) : QWidget(parent)
{
    m_comboBox = new QComboBox(this);
    m_comboBox->setObjectName(QStringLiteral("DBLookupComboBoxSteuerschluessel"));
    m_comboBox->setMinimumContentsLength(24);
    m_checkBox = new QCheckBox(frame::mitKuerzel(this, QStringLiteral("Automatisch")), this);
    m_checkBox->setObjectName(QStringLiteral("DBCheckBoxAutomatisch"));
    m_checkBox->setAccessibleName(QStringLiteral("Automatisch"));

    auto *layout = new QFormLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(frame::mitKuerzel(this, QStringLiteral("Steuerschlüssel:")), this);
    label->setBuddy(m_comboBox);
    m_comboBox->setAccessibleName(QStringLiteral("Steuerschlüssel"));
    layout->addRow(label, m_comboBox);
    layout->addRow(QString(), m_checkBox);

    connect(m_comboBox, &QComboBox::currentIndexChanged, this, &SteuerAuswahl::schluesselGewaehlt);
    connect(m_checkBox, &QCheckBox::toggled, this, &SteuerAuswahl::automatikGeklickt);
    // Hidden until a key other than "0" is chosen.
    m_checkBox->setVisible(false);
}

void SteuerAuswahl::setSteuerart(const Database &db, const QString &steuerart)
{
    // The blocker avoids one schluesselGewaehlt per item added; it runs once, explicitly, after
    // the fill.
    const QSignalBlocker blocker(m_comboBox);
    m_comboBox->clear();
    for (const Steuerschluessel &s : Steuerschluessel_fuer(db, steuerart).value)
        m_comboBox->addItem(Steuerschluessel_text(s), s.kennzeichen);
    // If "0" is not among the keys, findData gives -1 and nothing is current; steuerschluessel
    // then still reports "0", because the empty data falls back to it.
    m_comboBox->setCurrentIndex(m_comboBox->findData(QStringLiteral("0")));
    schluesselGewaehlt();
}

void SteuerAuswahl::setAuswahl(const QString &steuerschluessel, bool automatisch)
{
    const int index = m_comboBox->findData(steuerschluessel);
    // A stored key that is not offered falls back to "0".
    m_comboBox->setCurrentIndex(index >= 0 ? index : m_comboBox->findData(QStringLiteral("0")));
    schluesselGewaehlt();
    // Runs after schluesselGewaehlt, so a stored "automatic" flag stays unticked under key "0".
    m_checkBox->setChecked(automatisch && !ohneSteuer());
}

QString SteuerAuswahl::steuerschluessel() const
{
    const QString s = m_comboBox->currentData().toString();
    return s.isEmpty() ? QStringLiteral("0") : s;
}

bool SteuerAuswahl::automatisch() const
{
    return m_checkBox->isChecked() && !ohneSteuer();
}

bool SteuerAuswahl::ohneSteuer() const
{
    return steuerschluessel() == QLatin1String("0");
}

void SteuerAuswahl::schluesselGewaehlt()
{
    if (ohneSteuer())
        m_checkBox->setChecked(false);
    m_checkBox->setVisible(!ohneSteuer());
}

void SteuerAuswahl::automatikGeklickt(bool an)
{
    // Undoes a tick that arrives while "0" is chosen.
    if (an && ohneSteuer())
        m_checkBox->setChecked(false);
}

} // namespace zelo::accounting
