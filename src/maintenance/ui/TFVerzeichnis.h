#pragma once

#include "frame/ui/Eingabedialog.h"

class QComboBox;
class QFileSystemModel;
class QListView;
class QTreeView;

namespace zelo::maintenance {

// The folder picker "Dateiliste: Verzeichnis auswählen": drives, the folder
// tree of the chosen drive and the files of the chosen folder. The process's
// current folder is the same after it as before.
class TFVerzeichnis : public frame::Eingabedialog
{
    Q_OBJECT

public:
    TFVerzeichnis(frame::AppContext &ctx, const QString &start, QWidget *parent = nullptr);

    // The selected folder (empty when none).
    QString verzeichnis() const { return m_verzeichnis; }
    void verzeichnisWaehlen(const QString &folder);

    void FormShow() override;
    void DriveComboBoxChange();
    void done(int result) override;

    QComboBox *laufwerke() const { return m_laufwerke; }
    QTreeView *ordner() const { return m_baum; }
    QListView *dateien() const { return m_dateiliste; }

private:
    store::Result speichern() override;
    void ordnerGewechselt();

    QComboBox *m_laufwerke = nullptr;
    QTreeView *m_baum = nullptr;
    QListView *m_dateiliste = nullptr;
    QFileSystemModel *m_ordnerModell = nullptr;
    QFileSystemModel *m_dateiModell = nullptr;
    QString m_verzeichnis;
    QString m_vorher;
};

} // namespace zelo::maintenance
