#include "HintergrundBild.h"

#include <QPainter>

static void bilderRegistrieren()
{
    static const bool registriert = [] {
        Q_INIT_RESOURCE(zelo_main);
        return true;
    }();
    (void)registriert;
}

namespace zelo::frame {

HintergrundBild::HintergrundBild(QWidget *parent) : QWidget(parent), m_bild(eingebautesBild())
{
    setObjectName(QStringLiteral("ImageHintergrund"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QImage HintergrundBild::eingebautesBild()
{
    bilderRegistrieren();
    return QImage(QStringLiteral(":/zelo/ZELOsbg.png"));
}

void HintergrundBild::setBild(const QImage &bild)
{
    m_eingebaut = bild.isNull();
    m_bild = m_eingebaut ? eingebautesBild() : bild;
    update();
}

void HintergrundBild::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect flaeche = rect();
    if (m_bild.isNull()) {
        p.fillRect(flaeche, palette().window());
        return;
    }
    if (m_eingebaut) {
        const QSize groesse = m_bild.size().scaled(flaeche.size(), Qt::KeepAspectRatioByExpanding);
        QRect ziel(QPoint(0, 0), groesse);
        ziel.moveCenter(flaeche.center());
        p.drawImage(ziel, m_bild);
        return;
    }
    p.fillRect(flaeche, m_bild.pixelColor(0, 0));
    QSize groesse = m_bild.size();
    if (groesse.width() > flaeche.width() || groesse.height() > flaeche.height())
        groesse.scale(flaeche.size(), Qt::KeepAspectRatio);
    QRect ziel(QPoint(0, 0), groesse);
    ziel.moveCenter(flaeche.center());
    p.drawImage(ziel, m_bild);
}

} // namespace zelo::frame
