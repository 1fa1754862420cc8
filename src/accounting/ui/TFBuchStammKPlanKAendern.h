#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zelo::frame {
class AppContext;
}

namespace zelo::accounting {

class SteuerAuswahl;

// "Kontendefinition ändern": name of an account of a maintainable range and,
// when its group carries tax, its tax key and automatic split. OK stores and
// commits; Abbrechen changes nothing.
class TFBuchStammKPlanKAendern : public QDialog
{
    Q_OBJECT

public:
    TFBuchStammKPlanKAendern(frame::AppContext &ctx, qint64 ikNr, QWidget *parent = nullptr);

    QLineEdit *dbEditBezeichnung() const { return m_dbEditBezeichnung; }
    SteuerAuswahl *steuerAuswahl() const { return m_steuer; }
    QPushButton *bitBtnOK() const { return m_bitBtnOK; }

    void BitBtnOKClick();

private:
    frame::AppContext &m_ctx;
    qint64 m_ikNr;
    QLineEdit *m_dbEditBezeichnung = nullptr;
    SteuerAuswahl *m_steuer = nullptr;
    QPushButton *m_bitBtnOK = nullptr;
    QPushButton *m_bitBtnAbbrechen = nullptr;
};

} // namespace zelo::accounting
