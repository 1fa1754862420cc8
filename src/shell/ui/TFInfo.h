#pragma once

#include <QDialog>

namespace zelo::frame {

// "Info zu ZELO": program name, version and patch level.
class TFInfo : public QDialog
{
    Q_OBJECT
public:
    explicit TFInfo(QWidget *parent = nullptr);
};

} // namespace zelo::frame
