/*
 * Paints the program's artwork in code: a title banner, a road scene, menu icons, a grid pattern,
 * two window backgrounds and a portrait figure. Each public function creates a pixmap of the
 * requested size, paints it and returns it. Most positions and sizes are fractions of the width or
 * height, so the images scale. Private helpers draw the shapes that recur, such as the steering
 * wheel, the car and the signs, and choose the text font.
 */
#include "view/Artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>
#include <cmath>

namespace Artwork {
namespace {
// Sizes are in pixels, so text follows the pixmap dimensions the callers derive them from.
QFont titleFont(int pixels, bool bold = true) {
    QFont f(QStringLiteral("Noto Sans CJK SC"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// Draws a wheel of radius r centred on c: a rim, spokes to the left, right and bottom, and a
// filled hub. The pen is 18% of r wide, so the figure scales as one piece.
void drawSteeringWheel(QPainter& p, QPointF c, qreal r, const QColor& color) {
    p.setPen(QPen(color, r * 0.18));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r, r);
    p.drawLine(c, c + QPointF(-r * 0.85, r * 0.2));
    p.drawLine(c, c + QPointF(r * 0.85, r * 0.2));
    p.drawLine(c, c + QPointF(0, r * 0.9));
    p.setBrush(color);
    p.drawEllipse(c, r * 0.22, r * 0.22);
}

// The body outline rises from three quarters of the height at the left, over the bonnet, to a roof
// between 38% and 72% of the width, then drops at the rear. Two light windows and two wheels of
// radius 20% of the height are drawn on it, and the wheels touch the bottom edge.
void drawCar(QPainter& p, QRectF r, const QColor& body) {
    QPainterPath path;
    path.moveTo(r.left(), r.bottom() - r.height() * 0.25);
    path.lineTo(r.left() + r.width() * 0.05, r.top() + r.height() * 0.45);
    path.lineTo(r.left() + r.width() * 0.25, r.top() + r.height() * 0.4);
    path.lineTo(r.left() + r.width() * 0.38, r.top());
    path.lineTo(r.left() + r.width() * 0.72, r.top());
    path.lineTo(r.left() + r.width() * 0.85, r.top() + r.height() * 0.4);
    path.lineTo(r.right(), r.top() + r.height() * 0.5);
    path.lineTo(r.right(), r.bottom() - r.height() * 0.25);
    path.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawPath(path);
    p.setBrush(QColor(200, 230, 255));
    p.drawRect(QRectF(r.left() + r.width() * 0.4, r.top() + r.height() * 0.08, r.width() * 0.14,
                      r.height() * 0.3));
    p.drawRect(QRectF(r.left() + r.width() * 0.57, r.top() + r.height() * 0.08, r.width() * 0.13,
                      r.height() * 0.3));
    p.setBrush(QColor(40, 40, 40));
    const qreal wheel = r.height() * 0.2;
    p.drawEllipse(QPointF(r.left() + r.width() * 0.22, r.bottom() - wheel), wheel, wheel);
    p.drawEllipse(QPointF(r.left() + r.width() * 0.78, r.bottom() - wheel), wheel, wheel);
}

// The post runs 3r down from c. Kind 0 is a red-ringed round sign reading 60, kind 1 is a yellow
// triangle with "!", and any other value is a blue round sign with an upward arrow.
void drawSign(QPainter& p, QPointF c, qreal r, int kind) {
    p.setPen(QPen(QColor(90, 90, 90), r * 0.12));
    p.drawLine(c, c + QPointF(0, r * 3));
    switch (kind) {
    case 0: // prohibition: speed limit
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(220, 30, 30));
        p.drawEllipse(c, r, r);
        p.setBrush(Qt::white);
        p.drawEllipse(c, r * 0.78, r * 0.78);
        p.setPen(Qt::black);
        p.setFont(titleFont(int(r * 0.8)));
        p.drawText(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), Qt::AlignCenter, QStringLiteral("60"));
        break;
    case 1: { // warning triangle
        QPolygonF tri({c + QPointF(0, -r), c + QPointF(r, r * 0.8), c + QPointF(-r, r * 0.8)});
        p.setPen(QPen(Qt::black, r * 0.1));
        p.setBrush(QColor(255, 205, 0));
        p.drawPolygon(tri);
        p.setPen(Qt::black);
        p.setFont(titleFont(int(r * 0.9)));
        p.drawText(QRectF(c.x() - r, c.y() - r * 0.4, 2 * r, r * 1.2), Qt::AlignCenter,
                   QStringLiteral("!"));
        break;
    }
    default: // indication: straight ahead
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(20, 90, 200));
        p.drawEllipse(c, r, r);
        p.setPen(QPen(Qt::white, r * 0.22, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(c + QPointF(0, r * 0.6), c + QPointF(0, -r * 0.3));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({c + QPointF(0, -r * 0.7), c + QPointF(r * 0.35, -r * 0.2),
                                 c + QPointF(-r * 0.35, -r * 0.2)}));
    }
}
} // namespace

// Opaque banner: a blue vertical gradient, faint diagonal stripes, a white wheel at the left and
// two lines of text to its right, all placed in multiples of the height.
QPixmap header(int width, int height) {
    QPixmap pm(width, height);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, height);
    g.setColorAt(0, QColor(30, 110, 210));
    g.setColorAt(1, QColor(10, 60, 150));
    p.fillRect(pm.rect(), g);
    p.setPen(QPen(QColor(255, 255, 255, 40), 2));
    // Each 45-degree stripe spans `height` horizontally, so starting at x = -height makes the
    // first stripe reach the left edge; for height 100, stripes start every 28 px from x = -100.
    for (int x = -height; x < width; x += 28) p.drawLine(x, height, x + height, 0);
    // The wheel's centre is at 0.62 height and its radius is 0.32 height, so the wheel ends near
    // 0.94 height, before the title begins at 1.15 height.
    drawSteeringWheel(p, QPointF(height * 0.62, height / 2.0), height * 0.32, Qt::white);
    p.setPen(Qt::white);
    p.setFont(titleFont(int(height * 0.34)));
    p.drawText(QRect(int(height * 1.15), int(height * 0.1), width, int(height * 0.55)),
               Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("禾岚学途驾驶员理论考试系统"));
    p.setFont(titleFont(int(height * 0.17), false));
    p.setPen(QColor(220, 235, 255));
    p.drawText(QRect(int(height * 1.18), int(height * 0.62), width, int(height * 0.3)),
               Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("科目一 · 科目四   理论学习  ·  模拟考试  ·  错题复习"));
    return pm;
}

// Road landscape: sky above a horizon at 45% of the height, clouds, grass with two hill curves, a
// road narrowing to the horizon's centre, three signs, two cars and a slogan.
QPixmap roadScene(int width, int height) {
    QPixmap pm(width, height);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal horizon = height * 0.45;
    QLinearGradient sky(0, 0, 0, horizon);
    sky.setColorAt(0, QColor(120, 190, 250));
    sky.setColorAt(1, QColor(220, 240, 255));
    p.fillRect(QRectF(0, 0, width, horizon), sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 220));
    // Each entry gives a cloud's x and y as fractions of the size and a scale s; its three
    // ellipses use r = 4.5% of the height times s.
    for (auto [x, y, s] : std::array<std::array<qreal, 3>, 3>{{{0.18, 0.12, 1.0}, {0.55, 0.08, 1.3}, {0.82, 0.18, 0.8}}}) {
        const QPointF c(width * x, height * y);
        const qreal r = height * 0.045 * s;
        p.drawEllipse(c, r * 2, r);
        p.drawEllipse(c + QPointF(r * 1.2, -r * 0.5), r * 1.4, r);
        p.drawEllipse(c + QPointF(-r * 1.2, -r * 0.3), r * 1.2, r * 0.8);
    }
    p.setBrush(QColor(120, 185, 90));
    p.drawRect(QRectF(0, horizon, width, height - horizon));
    p.setBrush(QColor(90, 160, 80));
    QPainterPath hills;
    hills.moveTo(0, horizon);
    hills.cubicTo(width * 0.2, horizon - height * 0.12, width * 0.35, horizon - height * 0.02, width * 0.5, horizon);
    hills.cubicTo(width * 0.7, horizon - height * 0.15, width * 0.85, horizon - height * 0.05, width, horizon);
    hills.lineTo(width, horizon + 1);
    hills.lineTo(0, horizon + 1);
    p.drawPath(hills);
    // the road in perspective
    const QPointF vanish(width * 0.5, horizon);
    // The road is 16 px wide at the vanishing point and spans from 5% to 95% of the width at the
    // bottom.
    QPolygonF road({vanish + QPointF(-8, 0), vanish + QPointF(8, 0), QPointF(width * 0.95, height),
                    QPointF(width * 0.05, height)});
    p.setBrush(QColor(70, 72, 78));
    p.drawPolygon(road);
    p.setPen(QPen(Qt::white, 3));
    p.drawLine(vanish + QPointF(-8, 0), QPointF(width * 0.05 + 12, height));
    p.drawLine(vanish + QPointF(8, 0), QPointF(width * 0.95 - 12, height));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 200, 0));
    for (int i = 0; i < 9; ++i) {
        // The power 1.6 bunches the dashes near the horizon and stretches them toward the viewer:
        // dash 0 covers t from 0 to about 0.01, dash 8 covers about 0.83 to 0.91, and the
        // half-widths grow from 1 toward 7 px.
        const qreal t0 = std::pow(i / 9.0, 1.6), t1 = std::pow((i + 0.5) / 9.0, 1.6);
        const qreal y0 = horizon + (height - horizon) * t0, y1 = horizon + (height - horizon) * t1;
        const qreal w0 = 1 + 6 * t0, w1 = 1 + 6 * t1;
        p.drawPolygon(QPolygonF({QPointF(vanish.x() - w0, y0), QPointF(vanish.x() + w0, y0),
                                 QPointF(vanish.x() + w1, y1), QPointF(vanish.x() - w1, y1)}));
    }
    drawSign(p, QPointF(width * 0.12, height * 0.5), height * 0.06, 0);
    drawSign(p, QPointF(width * 0.88, height * 0.48), height * 0.055, 1);
    drawSign(p, QPointF(width * 0.76, height * 0.54), height * 0.04, 2);
    drawCar(p, QRectF(width * 0.56, height * 0.72, width * 0.26, height * 0.16), QColor(210, 40, 40));
    drawCar(p, QRectF(width * 0.47, height * 0.52, width * 0.08, height * 0.05), QColor(30, 90, 200));
    p.setPen(QColor(20, 60, 140));
    p.setFont(titleFont(int(height * 0.055)));
    p.drawText(QRectF(0, height * 0.28, width, height * 0.1), Qt::AlignCenter,
               QStringLiteral("安全驾驶  文明出行"));
    return pm;
}

// A white rounded tile inset by 4% on a transparent square, with one symbol chosen by index 0 to
// 6; any other index gives the power symbol.
QPixmap menuIcon(int index, int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 235));
    p.drawRoundedRect(QRectF(s * 0.04, s * 0.04, s * 0.92, s * 0.92), s * 0.2, s * 0.2);
    const QColor ink(20, 90, 190);
    p.setPen(QPen(ink, s * 0.08, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    switch (index) {
    case 0: // study: an open book
        p.drawLine(QPointF(s * 0.5, s * 0.3), QPointF(s * 0.5, s * 0.78));
        p.drawPolyline(QPolygonF({QPointF(s * 0.5, s * 0.3), QPointF(s * 0.2, s * 0.24),
                                  QPointF(s * 0.2, s * 0.72), QPointF(s * 0.5, s * 0.78),
                                  QPointF(s * 0.8, s * 0.72), QPointF(s * 0.8, s * 0.24),
                                  QPointF(s * 0.5, s * 0.3)}));
        break;
    case 1: // exam: a sheet with a tick
        p.drawRect(QRectF(s * 0.25, s * 0.18, s * 0.5, s * 0.64));
        p.setPen(QPen(QColor(0, 150, 60), s * 0.09, Qt::SolidLine, Qt::RoundCap));
        p.drawPolyline(QPolygonF({QPointF(s * 0.35, s * 0.5), QPointF(s * 0.47, s * 0.62),
                                  QPointF(s * 0.68, s * 0.36)}));
        break;
    case 2: // browse: magnifier
        p.drawEllipse(QPointF(s * 0.44, s * 0.44), s * 0.2, s * 0.2);
        p.drawLine(QPointF(s * 0.59, s * 0.59), QPointF(s * 0.78, s * 0.78));
        break;
    case 3: // sequential practice: a numbered list
        for (int i = 0; i < 3; ++i) {
            const qreal y = s * (0.3 + 0.2 * i);
            // The wide round-capped pen turns a single point into a dot.
            p.drawPoint(QPointF(s * 0.27, y));
            p.drawLine(QPointF(s * 0.4, y), QPointF(s * 0.76, y));
        }
        break;
    case 4: // my mistakes: a cross in a circle
        p.setPen(QPen(QColor(210, 40, 40), s * 0.08, Qt::SolidLine, Qt::RoundCap));
        p.drawEllipse(QPointF(s * 0.5, s * 0.5), s * 0.3, s * 0.3);
        p.drawLine(QPointF(s * 0.38, s * 0.38), QPointF(s * 0.62, s * 0.62));
        p.drawLine(QPointF(s * 0.62, s * 0.38), QPointF(s * 0.38, s * 0.62));
        break;
    case 5: // error-prone: a warning triangle
        p.setPen(QPen(Qt::black, s * 0.05, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor(255, 205, 0));
        p.drawPolygon(QPolygonF({QPointF(s * 0.5, s * 0.18), QPointF(s * 0.84, s * 0.78),
                                 QPointF(s * 0.16, s * 0.78)}));
        p.drawLine(QPointF(s * 0.5, s * 0.38), QPointF(s * 0.5, s * 0.6));
        p.drawPoint(QPointF(s * 0.5, s * 0.69));
        break;
    case 6: // about: the steering wheel
        drawSteeringWheel(p, QPointF(s * 0.5, s * 0.5), s * 0.28, ink);
        break;
    default: // quit: a power symbol
        p.setPen(QPen(QColor(210, 40, 40), s * 0.08, Qt::SolidLine, Qt::RoundCap));
        // Angles are in sixteenths of a degree: the arc starts at 120 degrees and runs 300
        // degrees, which leaves a 60-degree gap at the top for the vertical stroke.
        p.drawArc(QRectF(s * 0.24, s * 0.26, s * 0.52, s * 0.52), 120 * 16, 300 * 16);
        p.drawLine(QPointF(s * 0.5, s * 0.18), QPointF(s * 0.5, s * 0.48));
    }
    return pm;
}

// Draws a 25-by-25 grid of black cells on white with a one-cell margin: three 7-by-7 corner
// squares, and pseudo-random cells elsewhere that come out identical on every call. No
// antialiasing is set, so the cells stay sharp.
QPixmap codePattern(int size) {
    constexpr int n = 25;
    QPixmap pm(size, size);
    pm.fill(Qt::white);
    QPainter p(&pm);
    // n + 2 cells across leave one empty cell on each side; for size 270, each cell is 10 px.
    const qreal cell = size / qreal(n + 2);
    auto block = [&](int x, int y) {
        // Each block is half a pixel larger than a cell, so neighbouring blocks overlap instead of
        // leaving hairline gaps at fractional positions.
        p.fillRect(QRectF((x + 1) * cell, (y + 1) * cell, cell + 0.5, cell + 0.5), Qt::black);
    };
    auto finder = [&](int x0, int y0) {
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 7; ++x) {
                const bool ring = x == 0 || y == 0 || x == 6 || y == 6;
                const bool core = x >= 2 && x <= 4 && y >= 2 && y <= 4;
                if (ring || core) block(x0 + x, y0 + y);
            }
    };
    finder(0, 0);
    finder(n - 7, 0);
    finder(0, n - 7);
    quint32 seed = 0x2545F491u; // a fixed pattern, the same on every run
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Testing against 8 rather than 7 leaves a blank cell around each corner square.
            const bool inFinder = (x < 8 && y < 8) || (x >= n - 8 && y < 8) || (x < 8 && y >= n - 8);
            // A linear congruential step; bit 28 of the new seed decides the cell. The seed
            // advances for every cell, including those inside the corner areas, so the same cells
            // come out black each time.
            seed = seed * 1664525u + 1013904223u;
            if (!inFinder && (seed >> 28) % 2) block(x, y);
        }
    return pm;
}

// Light background with a 110 px blue title band that carries a wheel and the centred title, and
// two rounded panels below it.
QPixmap terminalBackground(int width, int height, const QString& title) {
    QPixmap pm(width, height);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(pm.rect(), QColor(235, 245, 252));
    QLinearGradient g(0, 0, 0, 110);
    g.setColorAt(0, QColor(25, 100, 200));
    g.setColorAt(1, QColor(10, 55, 140));
    p.fillRect(QRect(0, 0, width, 110), g);
    drawSteeringWheel(p, QPointF(70, 55), 30, Qt::white);
    p.setPen(Qt::white);
    p.setFont(titleFont(40));
    p.drawText(QRect(0, 0, width, 110), Qt::AlignCenter, title);
    p.setPen(QPen(QColor(60, 140, 200), 2));
    p.setBrush(kPanelBlue);
    // Both panels run from y = 130 to 30 px above the bottom and keep 20 px from their side edges;
    // the left panel ends 10 px before 45% of the width and the right one starts 10 px after it.
    p.drawRoundedRect(QRectF(20, 130, width * 0.45 - 30, height - 160), 12, 12);
    p.drawRoundedRect(QRectF(width * 0.45 + 10, 130, width * 0.55 - 30, height - 160), 12, 12);
    return pm;
}

// A soft vertical gradient; a non-empty title adds a 64 px blue band with a wheel and the title at
// the left, and an empty title adds no band. A light rule always runs 6 px above the bottom.
QPixmap studyBackground(int width, int height, const QString& title) {
    QPixmap pm(width, height);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, height);
    g.setColorAt(0, QColor(222, 238, 252));
    g.setColorAt(1, QColor(250, 252, 255));
    p.fillRect(pm.rect(), g);
    const int band = title.isEmpty() ? 0 : 64;
    if (band) {
        QLinearGradient h(0, 0, 0, band);
        h.setColorAt(0, QColor(30, 110, 210));
        h.setColorAt(1, QColor(10, 60, 150));
        p.fillRect(QRect(0, 0, width, band), h);
        drawSteeringWheel(p, QPointF(42, band / 2.0), 20, Qt::white);
        p.setPen(Qt::white);
        p.setFont(titleFont(26));
        p.drawText(QRect(80, 0, width - 100, band), Qt::AlignLeft | Qt::AlignVCenter, title);
    }
    p.setPen(QPen(QColor(180, 210, 240), 2));
    p.drawLine(0, height - 6, width, height - 6);
    return pm;
}

// Head-and-shoulders figure on blue: a face ellipse, hair drawn as the top half of an ellipse over
// the face, and a white rounded shoulder shape that runs past the bottom edge.
QPixmap candidatePhoto(int width, int height) {
    QPixmap pm(width, height);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(pm.rect(), QColor(70, 130, 200));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(245, 215, 185));
    p.drawEllipse(QPointF(width / 2.0, height * 0.4), width * 0.22, height * 0.2);
    p.setBrush(QColor(30, 30, 30));
    p.drawChord(QRectF(width * 0.28, height * 0.18, width * 0.44, height * 0.26), 0, 180 * 16);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(width * 0.12, height * 0.66, width * 0.76, height * 0.4), 20, 20);
    return pm;
}

} // namespace Artwork
