/*
 * Offers a folder picker built from two file-system models: a tree that lists folders only and a
 * list that shows the files of the tree's current folder. verzeichnisWaehlen and a change in the
 * tree both set m_verzeichnis and re-root the file list; choosing a drive jumps to that drive's
 * root. The process's current folder is saved on construction and again on show, and done restores
 * it however the dialog ends.
 */
#include "TFVerzeichnis.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace zelo::maintenance {

TFVerzeichnis::TFVerzeichnis(frame::AppContext &ctx, const QString &start, QWidget *parent)
    : Eingabedialog(ctx, QStringLiteral("TFVerzeichnis"), QStringLiteral("Dateiliste: Verzeichnis auswählen"), {},
                    parent, QSize(640, 460)),
      m_vorher(QDir::currentPath())
{
    m_laufwerke = new QComboBox(this);
    m_laufwerke->setObjectName(QStringLiteral("DriveComboBox"));
    // The text shows native separators; the item data keeps the Qt form, which verzeichnisWaehlen
    // compares path prefixes against.
    for (const QFileInfo &d : QDir::drives())
        m_laufwerke->addItem(QDir::toNativeSeparators(d.absoluteFilePath()), d.absoluteFilePath());

    m_ordnerModell = new QFileSystemModel(this);
    m_ordnerModell->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    // An empty root path lets the model index folders on every drive.
    m_ordnerModell->setRootPath(QString());
    m_baum = new QTreeView(this);
    m_baum->setObjectName(QStringLiteral("DirectoryListBox"));
    m_baum->setModel(m_ordnerModell);
    // Only the name column remains; the other columns are hidden.
    for (int c = 1; c < m_ordnerModell->columnCount(); ++c)
        m_baum->hideColumn(c);
    m_baum->header()->hide();

    m_dateiModell = new QFileSystemModel(this);
    // Files only, hidden ones included; the folders stay in the tree.
    m_dateiModell->setFilter(QDir::Files | QDir::Hidden);
    m_dateiliste = new QListView(this);
    m_dateiliste->setObjectName(QStringLiteral("FileListBox"));
    m_dateiliste->setModel(m_dateiModell);

    auto *laufwerkLabel = new QLabel(QStringLiteral("&Laufwerk:"), this);
    laufwerkLabel->setBuddy(m_laufwerke);
    auto *ordnerLabel = new QLabel(QStringLiteral("&Verzeichnis:"), this);
    ordnerLabel->setBuddy(m_baum);
    auto *dateiLabel = new QLabel(QStringLiteral("Da&teien:"), this);
    dateiLabel->setBuddy(m_dateiliste);

    auto *gitter = new QGridLayout;
    gitter->addWidget(laufwerkLabel, 0, 0);
    gitter->addWidget(m_laufwerke, 1, 0);
    gitter->addWidget(ordnerLabel, 2, 0);
    gitter->addWidget(m_baum, 3, 0);
    gitter->addWidget(dateiLabel, 2, 1);
    gitter->addWidget(m_dateiliste, 3, 1);
    gitter->setColumnStretch(0, 3);
    gitter->setColumnStretch(1, 2);
    inhalt()->addLayout(gitter, 1);

    connect(m_laufwerke, &QComboBox::currentIndexChanged, this, &TFVerzeichnis::DriveComboBoxChange);
    connect(m_baum->selectionModel(), &QItemSelectionModel::currentChanged, this, &TFVerzeichnis::ordnerGewechselt);
    // A start that is not an existing folder, e.g. an empty path field, opens at the current
    // folder.
    verzeichnisWaehlen(QFileInfo(start).isDir() ? start : QDir::currentPath());
}

void TFVerzeichnis::FormShow()
{
    m_vorher = QDir::currentPath();
}

void TFVerzeichnis::verzeichnisWaehlen(const QString &folder)
{
    // A relative name is resolved against the process's current folder.
    const QString pfad = QDir(folder).absolutePath();
    const QModelIndex i = m_ordnerModell->index(pfad);
    // A path the model cannot index changes nothing, so the previous selection stays.
    if (!i.isValid())
        return;
    m_baum->setCurrentIndex(i);
    m_baum->scrollTo(i);
    m_baum->expand(i);
    m_verzeichnis = pfad;
    m_dateiliste->setRootIndex(m_dateiModell->setRootPath(pfad));
    // The loop does not break, so the last drive whose root prefixes the path is chosen; the
    // blocker stops the combo from jumping back to that drive's root.
    for (int n = 0; n < m_laufwerke->count(); ++n) {
        if (pfad.startsWith(m_laufwerke->itemData(n).toString())) {
            const QSignalBlocker b(m_laufwerke);
            m_laufwerke->setCurrentIndex(n);
        }
    }
}

void TFVerzeichnis::DriveComboBoxChange()
{
    verzeichnisWaehlen(m_laufwerke->currentData().toString());
}

void TFVerzeichnis::ordnerGewechselt()
{
    // An invalid current index gives an empty path, and then the previous folder is kept.
    const QString pfad = m_ordnerModell->filePath(m_baum->currentIndex());
    if (pfad.isEmpty())
        return;
    m_verzeichnis = pfad;
    m_dateiliste->setRootIndex(m_dateiModell->setRootPath(pfad));
}

store::Result TFVerzeichnis::speichern()
{
    // Also rejects a folder that was removed after it was chosen.
    if (m_verzeichnis.isEmpty() || !QFileInfo(m_verzeichnis).isDir())
        return store::Result::failure(QStringLiteral("Bitte wählen Sie ein Verzeichnis aus."));
    return store::Result::success();
}

void TFVerzeichnis::done(int result)
{
    QDir::setCurrent(m_vorher);
    Eingabedialog::done(result);
}

} // namespace zelo::maintenance
