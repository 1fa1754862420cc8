/*
 * Creates the OK and Abbrechen buttons on the dialog, plus a row layout with a stretch before them
 * so they sit at the right. Only Abbrechen is connected here.
 */
#include "Knopfleiste.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace zelo::frame {

Knopfleiste okAbbrechen(QDialog *dialog)
{
    Knopfleiste k;
    k.ok = new QPushButton(QStringLiteral("OK"), dialog);
    k.ok->setObjectName(QStringLiteral("BitBtnOK"));
    k.ok->setDefault(true);
    k.abbrechen = new QPushButton(QStringLiteral("Abbrechen"), dialog);
    k.abbrechen->setObjectName(QStringLiteral("BitBtnAbbrechen"));
    QObject::connect(k.abbrechen, &QPushButton::clicked, dialog, &QDialog::reject);
    // The row belongs to no layout yet; the caller adds it.
    k.zeile = new QHBoxLayout;
    k.zeile->addStretch();
    k.zeile->addWidget(k.ok);
    k.zeile->addWidget(k.abbrechen);
    return k;
}

} // namespace zelo::frame
