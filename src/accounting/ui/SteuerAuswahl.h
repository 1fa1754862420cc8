#pragma once

#include "accounting/Kontenplan.h"

#include <QWidget>
#include <vector>

class QCheckBox;
class QComboBox;

namespace zelo::accounting {

// The tax key of an account with its automatic tax split, as "Neues Konto",
// "Kontendefinition ändern" and "Steuerabzug" offer it: the keys of the
// group's tax kind and "0"; "Automatisch" is shown only for a key other than
// "0" and cannot be ticked with "0".
class SteuerAuswahl : public QWidget
{
    Q_OBJECT

public:
    explicit SteuerAuswahl(QWidget *parent = nullptr);

    // Offers the keys of the tax kind (Steuer_Pruefen) and selects key "0".
    void setSteuerart(const Database &db, const QString &steuerart);
    void setAuswahl(const QString &steuerschluessel, bool automatisch);
    QString steuerschluessel() const;
    bool automatisch() const;

    QComboBox *comboBox() const { return m_comboBox; }
    QCheckBox *checkBox() const { return m_checkBox; }

private:
    void schluesselGewaehlt();
    void automatikGeklickt(bool an);
    bool ohneSteuer() const;

    QComboBox *m_comboBox = nullptr;
    QCheckBox *m_checkBox = nullptr;
};

} // namespace zelo::accounting
