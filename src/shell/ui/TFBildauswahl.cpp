/*
 * Lets the user pick the main window's background from two list rows, with a preview beside the
 * list that follows the current row. The caller reads the answer through gewaehlteDatei, passing
 * the dialog's result.
 */
#include "TFBildauswahl.h"

#include "HintergrundBild.h"
#include "frame/AppContext.h"
#include "shell/Programm.h"

#include <QDir>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelo::frame {

TFBildauswahl::TFBildauswahl(AppContext &ctx, QWidget *parent)
    : Eingabedialog(ctx, QStringLiteral("TFBildauswahl"), QStringLiteral("Hintergrundbild"), QString(), parent,
                    QSize(480, 300))
{
    m_liste = new QListWidget(this);
    m_liste->setObjectName(QStringLiteral("ListBoxBild"));
    m_liste->addItems({QStringLiteral("Standard"), QStringLiteral("Landesbund Varnholm")});
    // Row 0 is the standard picture and the default; row 1 is the only other choice, and
    // gewaehlteDatei and vorschauZeigen test for it by number.
    m_liste->setCurrentRow(0);
    m_liste->setFixedSize(200, 180);

    m_vorschau = new QLabel(this);
    m_vorschau->setObjectName(QStringLiteral("ImageVorschau"));
    m_vorschau->setFixedSize(240, 180);
    m_vorschau->setAlignment(Qt::AlignCenter);
    m_vorschau->setFrameShape(QFrame::StyledPanel);

    connect(m_liste, &QListWidget::currentRowChanged, this, &TFBildauswahl::vorschauZeigen);
    // A double-click accepts the dialog at once.
    connect(m_liste, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

    auto *frage = new QLabel(mitKuerzel(this, QStringLiteral("Welches &Bild soll im Hauptfenster erscheinen?")), this);
    frage->setBuddy(m_liste);
    m_liste->setAccessibleName(QStringLiteral("Hintergrundbild"));
    m_vorschau->setAccessibleName(QStringLiteral("Vorschau"));
    auto *oben = new QHBoxLayout;
    oben->addWidget(m_liste);
    oben->addWidget(m_vorschau);
    inhalt()->addWidget(frage);
    inhalt()->addLayout(oben);
    // Shows the preview of row 0 before any row change happens.
    vorschauZeigen();
}

QString TFBildauswahl::gewaehlteDatei(int ergebnis) const
{
    // A cancelled dialog gives the standard picture, whatever row was selected.
    if (ergebnis == QDialog::Accepted && m_liste->currentRow() == 1)
        return Programm::wappenbild();
    return Programm::standardbild();
}

void TFBildauswahl::vorschauZeigen()
{
    QImage bild =
        m_liste->currentRow() == 1
            ? QImageReader(
                  QDir(m_ctx.folders.work).filePath(Programm::bildordner() + QLatin1Char('/') + Programm::wappenbild()))
                  .read()
            : HintergrundBild::eingebautesBild();
    if (bild.isNull()) {
        m_vorschau->setText(QStringLiteral("Bild nicht gefunden"));
        return;
    }
    // Scaled to the label less 8 pixels each way, keeping its shape: in the 240×180 label a
    // 400×400 picture becomes 172×172.
    m_vorschau->setPixmap(QPixmap::fromImage(
        bild.scaled(m_vorschau->size() - QSize(8, 8), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

} // namespace zelo::frame
