/*
 * Paints the main window's background and decodes the built-in picture on a worker thread.
 * eingebautesLaden starts the thread and keeps a shared future; geladen moves a finished result
 * into m_bild without waiting; bild waits for it. paintEvent draws the window colour until a
 * picture is there. setBild either restarts that load or replaces it with a chosen picture.
 */
#include "HintergrundBild.h"

#include <QPainter>
#include <QThread>
#include <memory>

static void bilderRegistrieren()
{
    // A function-local static runs the resource registration once, even when the worker thread and
    // the widget call this at the same time.
    static const bool registriert = [] {
        Q_INIT_RESOURCE(zelo_main);
        return true;
    }();
    (void)registriert;
}

namespace zelo::frame {

HintergrundBild::HintergrundBild(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ImageHintergrund"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    eingebautesLaden();
}

QImage HintergrundBild::eingebautesBild()
{
    bilderRegistrieren();
    return QImage(QStringLiteral(":/zelo/ZELOsbg.png"));
}

void HintergrundBild::eingebautesLaden()
{
    // Decoding the picture took a quarter of the time to the main window.
    bilderRegistrieren();
    // The promise is shared with the thread, so it outlives this call and any later load that
    // replaces m_laden.
    auto bild = std::make_shared<std::promise<QImage>>();
    m_laden = bild->get_future().share();
    m_bild = QImage();
    QThread *decoder = QThread::create([bild] { bild->set_value(eingebautesBild()); });
    // finished arrives queued in this widget's thread, and not at all once the
    // widget is gone.
    connect(decoder, &QThread::finished, this, [this] { update(); });
    connect(decoder, &QThread::finished, decoder, &QObject::deleteLater);
    decoder->start();
}

bool HintergrundBild::geladen() const
{
    if (!m_laden.valid())
        return true;
    if (m_laden.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return false;
    // Moving the result out and clearing the future lets later calls answer at once.
    m_bild = m_laden.get();
    m_laden = {};
    return true;
}

const QImage &HintergrundBild::bild() const
{
    if (m_laden.valid()) {
        m_laden.wait();
        geladen();
    }
    return m_bild;
}

void HintergrundBild::setBild(const QImage &bild)
{
    m_eingebaut = bild.isNull();
    if (m_eingebaut) {
        eingebautesLaden();
    } else {
        m_laden = {};
        m_bild = bild;
    }
    update();
}

void HintergrundBild::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect flaeche = rect();
    if (!geladen() || m_bild.isNull()) {
        p.fillRect(flaeche, palette().window());
        return;
    }
    if (m_eingebaut) {
        // Expanding scales until both sides cover the window: a 1600×1000 picture in an 800×800
        // window becomes 1280×800, centred, so 240 pixels are cut off on each side.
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
