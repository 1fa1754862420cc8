#include "TFBildauswahl.h"

#include "HintergrundBild.h"
#include "shell/Programm.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelo::frame {

TFBildauswahl::TFBildauswahl(const QString &arbeitsordner, QWidget *parent)
    : QDialog(parent), m_arbeitsordner(arbeitsordner)
{
    setObjectName(QStringLiteral("TFBildauswahl"));
    setWindowTitle(QStringLiteral("Hintergrundbild"));

    m_liste = new QListWidget(this);
    m_liste->setObjectName(QStringLiteral("ListBoxBild"));
    m_liste->addItems({QStringLiteral("Standard"), QStringLiteral("Landesbund Varnholm")});
    m_liste->setCurrentRow(0);
    m_liste->setFixedSize(200, 180);

    m_vorschau = new QLabel(this);
    m_vorschau->setObjectName(QStringLiteral("ImageVorschau"));
    m_vorschau->setFixedSize(240, 180);
    m_vorschau->setAlignment(Qt::AlignCenter);
    m_vorschau->setFrameShape(QFrame::StyledPanel);

    auto *knoepfe = new QDialogButtonBox(this);
    QPushButton *ok = knoepfe->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("BitBtnOK"));
    ok->setDefault(true);
    QPushButton *abbrechen = knoepfe->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    abbrechen->setObjectName(QStringLiteral("BitBtnAbbrechen"));
    connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_liste, &QListWidget::currentRowChanged, this, &TFBildauswahl::vorschauZeigen);
    connect(m_liste, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

    auto *oben = new QHBoxLayout;
    oben->addWidget(m_liste);
    oben->addWidget(m_vorschau);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Welches Bild soll im Hauptfenster erscheinen?"), this));
    layout->addLayout(oben);
    layout->addWidget(knoepfe);
    vorschauZeigen();
}

QString TFBildauswahl::gewaehlteDatei(int ergebnis) const
{
    if (ergebnis == QDialog::Accepted && m_liste->currentRow() == 1)
        return Programm::wappenbild();
    return Programm::standardbild();
}

void TFBildauswahl::vorschauZeigen()
{
    QImage bild =
        m_liste->currentRow() == 1
            ? QImageReader(
                  QDir(m_arbeitsordner).filePath(Programm::bildordner() + QLatin1Char('/') + Programm::wappenbild()))
                  .read()
            : HintergrundBild::eingebautesBild();
    if (bild.isNull()) {
        m_vorschau->setText(QStringLiteral("Bild nicht gefunden"));
        return;
    }
    m_vorschau->setPixmap(QPixmap::fromImage(
        bild.scaled(m_vorschau->size() - QSize(8, 8), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

} // namespace zelo::frame
