/*
 * Wartecursor sets the wait cursor when built and restores it once, through beenden or its
 * destructor; verbinden finds each entry's QAction by objectName in the menu bar and connects it
 * to that entry's opener.
 */
#include "Menueregister.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>

namespace zelo::frame {

Wartecursor::Wartecursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

Wartecursor::~Wartecursor()
{
    beenden();
}

void Wartecursor::beenden()
{
    if (!m_aktiv)
        return;
    m_aktiv = false;
    QApplication::restoreOverrideCursor();
}

QStringList Menueregister::verbinden(QMenuBar *leiste, AppContext &ctx, QWidget *eltern,
                                     std::function<void()> danach) const
{
    QStringList fehlend;
    for (const Eintrag &e : m_eintraege) {
        auto *action = leiste->findChild<QAction *>(e.menuName);
        if (!action) {
            fehlend << e.menuName;
            continue;
        }
        action->setEnabled(true);
        action->setToolTip(QString());
        action->setStatusTip(QString());
        // ctx is captured by reference and must outlive the actions; eltern as context object ends
        // the connection when it is destroyed.
        QObject::connect(action, &QAction::triggered, eltern, [&ctx, eltern, oeffnen = e.oeffnen, danach] {
            oeffnen(ctx, eltern);
            if (danach)
                danach();
        });
    }
    return fehlend;
}

} // namespace zelo::frame
