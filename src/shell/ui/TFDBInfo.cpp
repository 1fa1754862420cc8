/*
 * Shows the program's folders read-only in the Verzeichnisse dialog. Each folder that exists on
 * this computer gets a label and a field in a grid, followed by a line naming the installation
 * mode and an OK button. The shared folder and the work folder each fill two rows under the old
 * store's names.
 */
#include "TFDBInfo.h"

#include "shell/Programm.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelo::frame {

namespace {

void zeile(QGridLayout *g, QWidget *eltern, const QString &name, const QString &text, const QString &ordner)
{
    // A folder this computer does not have would only mislead.
    if (ordner.isEmpty() || !QDir(ordner).exists())
        return;
    // The new row goes below the rows the grid already has, so a skipped folder leaves no empty
    // row.
    const int r = g->rowCount();
    g->addWidget(new QLabel(text, eltern), r, 0);
    // Native separators show backslashes on Windows.
    auto *feld = new QLineEdit(QDir::toNativeSeparators(ordner), eltern);
    feld->setObjectName(name);
    // Read-only rather than a label, so the path can still be selected and copied.
    feld->setReadOnly(true);
    feld->setMinimumWidth(420);
    // A cursor at 0 shows the start of a path that is longer than the field.
    feld->setCursorPosition(0);
    g->addWidget(feld, r, 1);
}

} // namespace

TFDBInfo::TFDBInfo(const Folders &ordner, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFDBInfo"));
    setWindowTitle(QStringLiteral("Verzeichnisse"));

    auto *titel = new QLabel(QStringLiteral("Technische Verzeichnisnamen:"), this);
    QFont f = titel->font();
    f.setBold(true);
    titel->setFont(f);

    auto *gitter = new QGridLayout;
    // The program keeps the names of the old table store: the shared folder
    // was its network control folder, the work folder its private folder.
    zeile(gitter, this, QStringLiteral("EditDatenbankverzeichnis"), QStringLiteral("Datenbankverzeichnis: "),
          ordner.data);
    zeile(gitter, this, QStringLiteral("EditParadoxverzeichnis"), QStringLiteral("Paradox Verzeichnis:"),
          ordner.shared);
    zeile(gitter, this, QStringLiteral("EditNetFileverzeichnis"), QStringLiteral("NetFile Verzeichnis (Paradox):"),
          ordner.shared);
    zeile(gitter, this, QStringLiteral("EditAktuellesVerzeichnis"), QStringLiteral("Aktuelles Verzeichnis"),
          ordner.work);
    zeile(gitter, this, QStringLiteral("EditArbeitsverzeichnis"), QStringLiteral("DB Arbeitsverzeichnis"), ordner.work);

    // Any mode other than VISTA is reported as the XP setting.
    auto *einstellung =
        new QLabel(Programm::installationsmodus() == QStringLiteral("VISTA") ? QStringLiteral("VISTA Einstellung")
                                                                             : QStringLiteral("XP-Einstellung"),
                   this);
    einstellung->setObjectName(QStringLiteral("LabelEinstellung"));

    auto *knoepfe = new QDialogButtonBox(this);
    QPushButton *ok = knoepfe->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("BitBtnOK"));
    // As the default button, it closes the dialog on Enter.
    ok->setDefault(true);
    connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(titel);
    layout->addLayout(gitter);
    layout->addWidget(einstellung);
    layout->addWidget(knoepfe);
}

} // namespace zelo::frame
