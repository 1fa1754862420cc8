#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace zelo::frame {
class AppContext;
}

namespace zelo::accounting {

// "Buchhaltung: Steuersätze": the two tax rates. OK stores the changed rates
// with the names of their tax accounts in one transaction.
class TFBuchStammSteuer : public QDialog
{
    Q_OBJECT

public:
    explicit TFBuchStammSteuer(frame::AppContext &ctx, QWidget *parent = nullptr);

    QLineEdit *dbEditSatz1() const { return m_dbEditSatz1; }
    QLineEdit *dbEditSatz2() const { return m_dbEditSatz2; }
    QPushButton *bitBtnOK() const { return m_bitBtnOK; }

    void BitBtnOKClick();

private:
    frame::AppContext &m_ctx;
    QLineEdit *m_dbEditSatz1 = nullptr;
    QLineEdit *m_dbEditSatz2 = nullptr;
    QPushButton *m_bitBtnOK = nullptr;
    QPushButton *m_bitBtnAbbrechen = nullptr;
};

} // namespace zelo::accounting
