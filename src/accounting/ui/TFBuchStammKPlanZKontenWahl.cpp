#include "TFBuchStammKPlanZKontenWahl.h"

#include "Tabellenmodell.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace zelo::accounting {

TFBuchStammKPlanZKontenWahl::TFBuchStammKPlanZKontenWahl(const std::vector<Zahlungskonto> &konten,
                                                         const QString &zahlungsweg, int aktuell, QWidget *parent)
    : QDialog(parent), m_konten(konten)
{
    setObjectName(QStringLiteral("TFBuchStammKPlanZKontenWahl"));
    setWindowTitle(QStringLiteral("Zahlungskonto auswählen"));
    resize(440, 360);

    m_labelKonto = new QLabel(zahlungsweg, this);
    m_labelKonto->setObjectName(QStringLiteral("LabelKonto"));
    QFont fett = m_labelKonto->font();
    fett.setBold(true);
    m_labelKonto->setFont(fett);

    m_model = new Tabellenmodell({QStringLiteral("Konto"), QStringLiteral("Bezeichnung")}, this);
    m_model->setRechtsbuendig(0);
    std::vector<QStringList> zeilen;
    for (const Zahlungskonto &k : m_konten)
        zeilen.push_back({QString::number(k.kNr), k.bezeichnung});
    m_model->setZeilen(std::move(zeilen));
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DBGridKonten"));
    Liste_einrichten(m_grid, m_model);
    m_grid->setColumnWidth(0, 70);
    if (!waehle(aktuell))
        Liste_zeigen(m_grid, m_konten.empty() ? -1 : 0);

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("BitBtnOK"));
    ok->setDefault(true);
    auto *abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    abbrechen->setObjectName(QStringLiteral("BitBtnAbbrechen"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_grid, &QTableView::doubleClicked, this, &QDialog::accept);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(abbrechen);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_labelKonto);
    layout->addWidget(m_grid);
    layout->addLayout(buttons);
}

int TFBuchStammKPlanZKontenWahl::gewaehlt() const
{
    const int row = Liste_zeile(m_grid);
    return row < 0 ? 0 : m_konten[row].kNr;
}

bool TFBuchStammKPlanZKontenWahl::waehle(int kNr)
{
    for (int i = 0; i < int(m_konten.size()); ++i)
        if (m_konten[i].kNr == kNr)
            return Liste_zeigen(m_grid, i);
    return false;
}

} // namespace zelo::accounting
