#pragma once

#include <QImage>
#include <QWidget>

namespace zelo::frame {

// The background of the main window. The built-in picture covers the whole
// window; a chosen picture (a coat of arms) is shown centred at its own size,
// made smaller only when the window is, on the colour of its own corner so
// that it sits on the window without a visible edge.
class HintergrundBild : public QWidget
{
    Q_OBJECT
public:
    explicit HintergrundBild(QWidget *parent = nullptr);

    static QImage eingebautesBild();
    // A null image returns to the built-in picture.
    void setBild(const QImage &bild);
    bool istEingebaut() const { return m_eingebaut; }
    const QImage &bild() const { return m_bild; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_bild;
    bool m_eingebaut = true;
};

} // namespace zelo::frame
