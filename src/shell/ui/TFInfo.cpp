/*
 * Builds the modal "Info zu ZELO" box entirely in its constructor: the built-in picture scaled
 * down, the program version in a large bold font, the patch level, a wrapped one-paragraph
 * description and a single OK button, stacked top to bottom in one vertical layout. The dialog
 * keeps no state and has no slots of its own; OK ends it through the button box's accepted signal.
 */
#include "TFInfo.h"

#include "HintergrundBild.h"
#include "shell/Programm.h"

#include <QDialogButtonBox>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelo::frame {

TFInfo::TFInfo(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFInfo"));
    setWindowTitle(QStringLiteral("Info zu ZELO"));

    auto *bild = new QLabel(this);
    // The picture is scaled to fit inside 400 by 250 with its proportions kept, so an 800 by 400
    // image becomes 400 by 200.
    bild->setPixmap(QPixmap::fromImage(
        HintergrundBild::eingebautesBild().scaled(QSize(400, 250), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    bild->setAlignment(Qt::AlignCenter);

    auto *version = new QLabel(QStringLiteral("ZELO  ") + Programm::version(), this);
    version->setObjectName(QStringLiteral("LabelVersion"));
    QFont gross = version->font();
    // The version font is derived from the label's own font, so an inherited 9 pt becomes 16.2 pt.
    gross.setPointSizeF(gross.pointSizeF() * 1.8);
    gross.setBold(true);
    version->setFont(gross);
    version->setAlignment(Qt::AlignCenter);

    auto *patch = new QLabel(QStringLiteral("Patch-Stand: ") + Programm::patchlevel(), this);
    patch->setObjectName(QStringLiteral("LabelPatch"));
    patch->setAlignment(Qt::AlignCenter);

    auto *text = new QLabel(QStringLiteral("Vereinsverwaltung für Kleingartenvereine: Mitglieder und Gärten, "
                                           "Abrechnungsstammdaten, Wasser- und Stromzähler, Jahresrechnungen mit "
                                           "Bankdateien, Zahlungen, doppelte Buchführung bis zum Jahresabschluss, "
                                           "Listen und Datensicherung."),
                            this);
    text->setObjectName(QStringLiteral("LabelBeschreibung"));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);

    auto *knoepfe = new QDialogButtonBox(this);
    QPushButton *ok = knoepfe->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("BitBtnOK"));
    ok->setDefault(true);
    // The button box's accepted signal closes the dialog with QDialog::Accepted as its result.
    connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    knoepfe->setCenterButtons(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bild);
    layout->addWidget(version);
    layout->addWidget(patch);
    layout->addSpacing(8);
    layout->addWidget(text);
    layout->addWidget(knoepfe);
    // The fixed width of 440 leaves room for the picture of at most 400 pixels plus the layout's
    // margins; the wrapped description then grows only in height.
    setFixedWidth(440);
}

} // namespace zelo::frame
