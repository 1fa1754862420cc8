#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zelo::frame {
class AppContext;
}

namespace zelo::accounting {

// "Kontenplan: Kontenbeschriftung ändern": only the name of an account of a
// fixed definition. OK stores and commits; Abbrechen changes nothing.
class TFBuchStammKPlanTextAendern : public QDialog
{
    Q_OBJECT

public:
    TFBuchStammKPlanTextAendern(frame::AppContext &ctx, qint64 ikNr, QWidget *parent = nullptr);

    QLineEdit *dbEditBezeichnung() const { return m_dbEditBezeichnung; }
    QPushButton *bitBtnOK() const { return m_bitBtnOK; }

    void BitBtnOKClick();

private:
    frame::AppContext &m_ctx;
    qint64 m_ikNr;
    QLabel *m_dbTextKNr = nullptr;
    QLineEdit *m_dbEditBezeichnung = nullptr;
    QPushButton *m_bitBtnOK = nullptr;
    QPushButton *m_bitBtnAbbrechen = nullptr;
};

} // namespace zelo::accounting
