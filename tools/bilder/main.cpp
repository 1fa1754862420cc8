// Draws the pictures delivered with the program: the built-in background of
// the main window (garden plots behind a fence, a tree and an arbour) and the
// coat of arms of the Landesbund Varnholm. Run by hand when they change:
//   cmake --build <build> --target zelo_bilder
//   QT_QPA_PLATFORM=offscreen <build>/zelo_bilder <source folder>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <cmath>

namespace {

// The sky gradient runs from the top to the horizon and, past it, keeps its end colour for 40 more
// pixels, which the hills and ground later cover.
void himmel(QPainter &p, int w, int horizont)
{
    QLinearGradient g(0, 0, 0, horizont);
    g.setColorAt(0.0, QColor(0xc9, 0xdd, 0xea));
    g.setColorAt(1.0, QColor(0xf1, 0xed, 0xe0));
    p.fillRect(0, 0, w, horizont + 40, g);

    // The sun fades to fully transparent at its 150 pixel radius, so the ellipse of that radius
    // has no hard edge; at 1600 × 470 its centre is about (1280, 150).
    QRadialGradient sonne(QPointF(w * 0.80, horizont * 0.32), 150);
    sonne.setColorAt(0.0, QColor(255, 249, 225, 255));
    sonne.setColorAt(0.35, QColor(255, 246, 215, 200));
    sonne.setColorAt(1.0, QColor(255, 246, 215, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(sonne);
    p.drawEllipse(QPointF(w * 0.80, horizont * 0.32), 150, 150);

    // A few soft clouds.
    p.setBrush(QColor(255, 255, 255, 120));
    const QPointF wolken[] = {{w * 0.18, 120}, {w * 0.24, 105}, {w * 0.30, 125}, {w * 0.52, 190}, {w * 0.57, 178}};
    for (const QPointF &c : wolken)
        p.drawEllipse(c, 90, 28);
}

// The far hills are one path of two cubic curves lying 10 to 105 pixels above the horizon, closed
// 40 pixels below it so the ground overlaps its foot.
void huegel(QPainter &p, int w, int horizont)
{
    QPainterPath fern;
    fern.moveTo(0, horizont - 30);
    fern.cubicTo(w * 0.25, horizont - 95, w * 0.45, horizont - 10, w * 0.62, horizont - 60);
    fern.cubicTo(w * 0.78, horizont - 105, w * 0.92, horizont - 40, w, horizont - 55);
    fern.lineTo(w, horizont + 40);
    fern.lineTo(0, horizont + 40);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xb7, 0xcc, 0xa6));
    p.drawPath(fern);

    // Hedges along the far edge of the plots.
    p.setBrush(QColor(0x8f, 0xae, 0x7c));
    // Hedges every 46 pixels from x = -20 to past the right edge so both edges are covered; the
    // sine moves each up or down by at most 6 pixels.
    for (int x = -20; x < w + 40; x += 46)
        p.drawEllipse(QPointF(x, horizont + 6 + 6 * std::sin(x * 0.013)), 34, 20);
}

void boden(QPainter &p, int w, int h, int horizont)
{
    QLinearGradient g(0, horizont, 0, h);
    g.setColorAt(0.0, QColor(0xa9, 0xc4, 0x8c));
    g.setColorAt(1.0, QColor(0x86, 0xa8, 0x6c));
    // Starts 10 pixels below the horizon, covering the lower halves of the hedges.
    p.fillRect(0, horizont + 10, w, h - horizont, g);
}

// Plots in perspective: rows of beds between light paths, narrowing towards
// the horizon around a vanishing point above the middle of the picture.
void parzellen(QPainter &p, int w, int h, int horizont)
{
    const QPointF flucht(w * 0.5, horizont - 220);
    const auto aufZeile = [&](double x0, double y) {
        // Point on the line from (x0, h) towards the vanishing point at height y.
        const double t = (h - y) / (h - flucht.y());
        return QPointF(x0 + (flucht.x() - x0) * t, y);
    };
    const double y0 = horizont;
    // Gaps widen towards the viewer (42, 60, 85, 115 pixels) to suggest depth; five boundaries
    // give four rows of beds.
    const double zeilen[] = {y0 + 18, y0 + 60, y0 + 120, y0 + 205, y0 + 320};
    const int spalten = 9;
    const QColor beete[] = {QColor(0xa9, 0x88, 0x62), QColor(0x9c, 0xbb, 0x7e), QColor(0xb3, 0x93, 0x6c),
                            QColor(0x93, 0xb5, 0x75)};
    // Fixed seed, so blossoms fall on the same plants in every run and the picture only changes
    // with the code.
    QRandomGenerator zufall(7);
    for (int z = 0; z + 1 < int(std::size(zeilen)); ++z) {
        for (int s = 0; s < spalten; ++s) {
            // Nine columns of 2.2 w / 9 (about 391 pixels at w 1600) span -0.6 w to 1.6 w at the
            // bottom, so after narrowing they still fill the width near the horizon.
            const double xa = -w * 0.6 + s * (w * 2.2 / spalten);
            const double xb = -w * 0.6 + (s + 1) * (w * 2.2 / spalten);
            const double luecke = 10;
            QPolygonF feld;
            feld << aufZeile(xa + luecke, zeilen[z] + 3) << aufZeile(xb - luecke, zeilen[z] + 3)
                 << aufZeile(xb - luecke, zeilen[z + 1] - 3) << aufZeile(xa + luecke, zeilen[z + 1] - 3);
            p.setPen(QPen(QColor(0xe6, 0xdc, 0xc3), 2));
            // The colour index steps by one between neighbours in a row or column, so adjacent
            // beds always differ.
            p.setBrush(beete[(z + s) % 4]);
            p.drawPolygon(feld);
            // Rows of plants on the brown beds.
            if ((z + s) % 2 == 0) {
                p.setPen(Qt::NoPen);
                for (int r = 1; r < 5; ++r) {
                    // Four plant rows at fifths of the bed: for a bed from 488 to 530 the first
                    // lies at 488 + 42 / 5 = 496.4.
                    const double y = zeilen[z] + (zeilen[z + 1] - zeilen[z]) * r / 5.0;
                    const QPointF links = aufZeile(xa + luecke + 8, y), rechts = aufZeile(xb - luecke - 8, y);
                    const int pflanzen = 7;
                    for (int k = 0; k <= pflanzen; ++k) {
                        const QPointF pt = links + (rechts - links) * (double(k) / pflanzen);
                        // Plants grow with distance below the horizon, from radius 2 there to
                        // about 7 near the lowest boundary, 320 pixels down.
                        const double gr = 2.0 + (y - horizont) / 60.0;
                        const bool bluete = zufall.bounded(6) == 0;
                        p.setBrush(bluete ? QColor(0xd9, 0x8c, 0x8c) : QColor(0x6e, 0x97, 0x55));
                        p.drawEllipse(pt, gr, gr * 0.8);
                    }
                }
            }
        }
    }
}

// Draws the arbour with its wall's bottom-left corner at fuss; wall, roof overhang, door and
// cross-barred window all scale with breite.
void laube(QPainter &p, QPointF fuss, double breite)
{
    const double hoehe = breite * 0.62;
    const QRectF wand(fuss.x(), fuss.y() - hoehe, breite, hoehe);
    p.setPen(QPen(QColor(0x9a, 0x8b, 0x72), 2));
    p.setBrush(QColor(0xec, 0xe2, 0xcc));
    p.drawRect(wand);
    QPolygonF dach;
    dach << QPointF(wand.left() - breite * 0.10, wand.top()) << QPointF(wand.center().x(), wand.top() - breite * 0.38)
         << QPointF(wand.right() + breite * 0.10, wand.top());
    p.setBrush(QColor(0xa8, 0x5e, 0x4b));
    p.drawPolygon(dach);
    p.setBrush(QColor(0x8a, 0x6a, 0x4d));
    p.drawRect(QRectF(wand.left() + breite * 0.14, wand.bottom() - hoehe * 0.72, breite * 0.22, hoehe * 0.72));
    p.setBrush(QColor(0xbf, 0xd6, 0xe2));
    const QRectF fenster(wand.left() + breite * 0.55, wand.top() + hoehe * 0.25, breite * 0.28, hoehe * 0.32);
    p.drawRect(fenster);
    p.drawLine(QPointF(fenster.center().x(), fenster.top()), QPointF(fenster.center().x(), fenster.bottom()));
    p.drawLine(QPointF(fenster.left(), fenster.center().y()), QPointF(fenster.right(), fenster.center().y()));
}

// The trunk stands on fuss and every crown and apple offset is a multiple of groesse: at 420 the
// topmost crown ellipse is centred 1.32 × 420 ≈ 554 pixels above the foot.
void baum(QPainter &p, QPointF fuss, double groesse)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x6b, 0x52, 0x3e));
    QPainterPath stamm;
    stamm.moveTo(fuss.x() - groesse * 0.07, fuss.y());
    stamm.cubicTo(fuss.x() - groesse * 0.04, fuss.y() - groesse * 0.3, fuss.x() - groesse * 0.05,
                  fuss.y() - groesse * 0.5, fuss.x() - groesse * 0.03, fuss.y() - groesse * 0.75);
    stamm.lineTo(fuss.x() + groesse * 0.03, fuss.y() - groesse * 0.75);
    stamm.cubicTo(fuss.x() + groesse * 0.05, fuss.y() - groesse * 0.5, fuss.x() + groesse * 0.04,
                  fuss.y() - groesse * 0.3, fuss.x() + groesse * 0.08, fuss.y());
    stamm.closeSubpath();
    p.drawPath(stamm);

    struct Blatt
    {
        double dx, dy, r;
        QColor farbe;
    };
    const Blatt krone[] = {
        {-0.28, -0.78, 0.30, QColor(0x5f, 0x8b, 0x4d)}, {0.26, -0.80, 0.30, QColor(0x5f, 0x8b, 0x4d)},
        {0.00, -1.05, 0.36, QColor(0x6a, 0x98, 0x55)},  {-0.20, -1.20, 0.28, QColor(0x77, 0xa5, 0x60)},
        {0.22, -1.18, 0.27, QColor(0x72, 0xa0, 0x5b)},  {0.00, -0.82, 0.30, QColor(0x66, 0x93, 0x51)},
        {0.02, -1.32, 0.22, QColor(0x82, 0xad, 0x69)},
    };
    for (const Blatt &b : krone) {
        p.setBrush(b.farbe);
        p.drawEllipse(QPointF(fuss.x() + b.dx * groesse, fuss.y() + b.dy * groesse), b.r * groesse,
                      b.r * groesse * 0.92);
    }
    // A few apples.
    p.setBrush(QColor(0xc8, 0x5a, 0x4a));
    const QPointF aepfel[] = {{-0.18, -0.92}, {0.15, -1.02}, {0.30, -0.78}, {-0.05, -1.22}, {-0.32, -0.70}};
    for (const QPointF &a : aepfel)
        p.drawEllipse(QPointF(fuss.x() + a.x() * groesse, fuss.y() + a.y() * groesse), groesse * 0.025,
                      groesse * 0.025);
}

// Rails are drawn before the pickets so pickets cover them; both rails reach 5 pixels past each
// side, and the grass is drawn last over the picket feet.
void zaun(QPainter &p, int w, int h)
{
    const double oben = h - 190, unten = h - 40;
    const QColor holz(0xf6, 0xf3, 0xec), kante(0xc4, 0xb9, 0xa3);
    p.setPen(QPen(kante, 2));
    p.setBrush(holz);
    p.drawRect(QRectF(-5, oben + 40, w + 10, 16));
    p.drawRect(QRectF(-5, unten - 40, w + 10, 16));
    const double breite = 30, abstand = 52;
    for (double x = 8; x < w; x += abstand) {
        QPolygonF latte;
        latte << QPointF(x, unten) << QPointF(x, oben + 14) << QPointF(x + breite / 2, oben)
              << QPointF(x + breite, oben + 14) << QPointF(x + breite, unten);
        p.drawPolygon(latte);
    }
    // Grass in front of the fence.
    QLinearGradient g(0, unten - 20, 0, h);
    g.setColorAt(0.0, QColor(0x7f, 0xa2, 0x64));
    g.setColorAt(1.0, QColor(0x6c, 0x90, 0x55));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    QPainterPath gras;
    gras.moveTo(0, unten - 6);
    // Each 40 pixel segment rises 4 to 16 pixels at its control point, one tuft; the last starts
    // at x = w and ends past the edge.
    for (int x = 0; x <= w; x += 40)
        gras.quadTo(x + 20, unten - 16 - 6 * std::sin(x * 0.05), x + 40, unten - 6);
    gras.lineTo(w, h);
    gras.lineTo(0, h);
    p.drawPath(gras);
}

// Layers are painted back to front, each covering part of the one before; swapping calls would
// hide layers, e.g. the ground drawn after the plots would cover them.
QImage hintergrund()
{
    const int w = 1600, h = 1000, horizont = 470;
    QImage bild(w, h, QImage::Format_RGB32);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    himmel(p, w, horizont);
    huegel(p, w, horizont);
    boden(p, w, h, horizont);
    parzellen(p, w, h, horizont);
    laube(p, QPointF(w * 0.70, horizont + 150), 170);
    baum(p, QPointF(w * 0.16, h - 150), 420);
    zaun(p, w, h);
    return bild;
}

// Straight top and sides down to 45% of the height, then two cubic curves meeting in a point at
// the bottom centre.
QPainterPath schildform(const QRectF &r)
{
    QPainterPath s;
    s.moveTo(r.left(), r.top());
    s.lineTo(r.right(), r.top());
    s.lineTo(r.right(), r.top() + r.height() * 0.45);
    s.cubicTo(r.right(), r.top() + r.height() * 0.80, r.center().x() + r.width() * 0.18, r.bottom() - r.height() * 0.06,
              r.center().x(), r.bottom());
    s.cubicTo(r.center().x() - r.width() * 0.18, r.bottom() - r.height() * 0.06, r.left(), r.top() + r.height() * 0.80,
              r.left(), r.top() + r.height() * 0.45);
    s.closeSubpath();
    return s;
}

QImage wappen()
{
    const int w = 320, h = 400;
    const QColor grund(0xf4, 0xf1, 0xea), gruen(0x3d, 0x7a, 0x3a), silber(0xf7, 0xf6, 0xf1), gold(0xc9, 0xa2, 0x27);
    QImage bild(w, h, QImage::Format_RGB32);
    bild.fill(grund);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    const QRectF rahmen(40, 30, 240, 290);
    const QPainterPath schild = schildform(rahmen);
    // save and restore bound the clip, so the gold border and ribbon drawn later are not cut to
    // the shield.
    p.save();
    p.setClipPath(schild);
    // Silver above, green below: the gardens under an open sky.
    p.fillRect(QRectF(rahmen.left(), rahmen.top(), rahmen.width(), rahmen.height() * 0.55), silber);
    p.fillRect(QRectF(rahmen.left(), rahmen.top() + rahmen.height() * 0.55, rahmen.width(), rahmen.height()), gruen);
    // A green tree in the silver field.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x6b, 0x52, 0x3e));
    p.drawRect(QRectF(rahmen.center().x() - 7, rahmen.top() + 95, 14, 65));
    p.setBrush(gruen);
    p.drawEllipse(QPointF(rahmen.center().x(), rahmen.top() + 80), 52, 46);
    p.drawEllipse(QPointF(rahmen.center().x() - 36, rahmen.top() + 102), 30, 26);
    p.drawEllipse(QPointF(rahmen.center().x() + 36, rahmen.top() + 102), 30, 26);
    // A silver fence across the green field.
    p.setBrush(silber);
    // Fence from 62% to 82% of the frame: with top 30 and height 290, y = 209.8 to 267.8.
    const double zaunOben = rahmen.top() + rahmen.height() * 0.62, zaunUnten = rahmen.top() + rahmen.height() * 0.82;
    p.drawRect(QRectF(rahmen.left(), zaunOben + 14, rahmen.width(), 8));
    p.drawRect(QRectF(rahmen.left(), zaunUnten - 16, rahmen.width(), 8));
    for (double x = rahmen.left() + 12; x < rahmen.right() - 10; x += 26) {
        QPolygonF latte;
        latte << QPointF(x, zaunUnten) << QPointF(x, zaunOben + 8) << QPointF(x + 7, zaunOben)
              << QPointF(x + 14, zaunOben + 8) << QPointF(x + 14, zaunUnten);
        p.drawPolygon(latte);
    }
    p.restore();
    // Stroked after the clip is removed, so half of the 8 pixel pen lies outside the shield.
    p.setPen(QPen(gold, 8));
    p.setBrush(Qt::NoBrush);
    p.drawPath(schild);

    // The name on a ribbon below.
    const QRectF band(50, 336, 220, 40);
    p.setPen(QPen(QColor(0x9c, 0x7c, 0x1d), 2));
    p.setBrush(gold);
    p.drawRoundedRect(band, 6, 6);
    // Requested by family name; where that font is missing, Qt substitutes another and the ribbon
    // looks different.
    QFont schrift(QStringLiteral("DejaVu Serif"));
    schrift.setPixelSize(21);
    schrift.setBold(true);
    schrift.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    p.setFont(schrift);
    p.setPen(QColor(0x2f, 0x2a, 0x1c));
    p.drawText(band, Qt::AlignCenter, QStringLiteral("VARNHOLM"));
    return bild;
}

} // namespace

int main(int argc, char **argv)
{
    // The QGuiApplication lets the painter use fonts when drawing text.
    QGuiApplication app(argc, argv);
    // The source folder comes from the first argument, else the current folder.
    const QString quelle = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    // Because of &&, the coat of arms is neither drawn nor saved when the background save fails;
    // it is converted to 24-bit RGB before the BMP save.
    const bool ok = hintergrund().save(quelle + QStringLiteral("/src/frame/main/ZELOsbg.png"), "PNG") &&
                    wappen()
                        .convertToFormat(QImage::Format_RGB888)
                        .save(quelle + QStringLiteral("/resources/Images/Varnholm.bmp"), "BMP");
    return ok ? 0 : 1;
}
