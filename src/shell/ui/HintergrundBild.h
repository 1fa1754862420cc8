#pragma once

#include <QImage>
#include <QWidget>
#include <future>

namespace zelo::frame {

// The background of the main window. The built-in picture covers the whole
// window; a chosen picture (a coat of arms) is shown centred at its own size,
// made smaller only when the window is, on the colour of its own corner so
// that it sits on the window without a visible edge.
//
// The built-in picture is decoded in a worker thread, so that the main window
// does not wait for it at start-up; until it is there the window shows its
// plain colour.
class HintergrundBild : public QWidget
{
    Q_OBJECT
public:
    explicit HintergrundBild(QWidget *parent = nullptr);

    static QImage eingebautesBild();
    // A null image returns to the built-in picture.
    void setBild(const QImage &bild);
    bool istEingebaut() const { return m_eingebaut; }
    // The picture shown; waits for the built-in one while it is decoded.
    const QImage &bild() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void eingebautesLaden();
    bool geladen() const;

    mutable QImage m_bild;
    mutable std::shared_future<QImage> m_laden;
    bool m_eingebaut = true;
};

} // namespace zelo::frame
