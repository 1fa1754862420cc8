#pragma once

#include "frame/AppContext.h"

#include <QDialog>

namespace zelo::frame {

// "Verzeichnisse": the folders the program works with, for support questions.
// It changes nothing.
class TFDBInfo : public QDialog
{
    Q_OBJECT
public:
    explicit TFDBInfo(const Folders &ordner, QWidget *parent = nullptr);
};

} // namespace zelo::frame
