// The artwork of the two chart templates. The line geometry is fixed; the
// emblem and the ornament are our own.
#include "output/ChartDrawer.h"

#include "platform/surface/PictureLoader.h"

#include <QPainterPath>

#include <cmath>

namespace tormuna {

namespace {

const QColor kInk(31, 26, 23);
const QColor kRed(218, 37, 29);

void Bar(QPainter& p, double x1, double y1, double x2, double y2) {
    p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void Box(QPainter& p, double x1, double y1, double x2, double y2) {
    p.fillRect(QRectF(QPointF(x1, y1), QPointF(x2, y2)), kInk);
}

// A lotus of eight petals around a small sun, inside the central square.
void Emblem(QPainter& p) {
    const QPointF c(8000, 8000);
    p.setPen(QPen(kRed, 14));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 8; ++i) {
        p.save();
        p.translate(c);
        p.rotate(45.0 * i);
        QPainterPath petal;
        petal.moveTo(0, -120);
        petal.cubicTo(220, -320, 170, -640, 0, -800);
        petal.cubicTo(-170, -640, -220, -320, 0, -120);
        p.setBrush(i % 2 == 0 ? QBrush(kRed) : QBrush(Qt::NoBrush));
        p.drawPath(petal);
        p.restore();
    }
    p.setBrush(kRed);
    p.drawEllipse(c, 110.0, 110.0);
}

void DrawNorth(QPainter& p) {
    const double w = 120;
    // Outer frame.
    Box(p, 0, 0, 16000, w);
    Box(p, 0, 16000 - w, 16000, 16000);
    Box(p, 0, 0, w, 16000);
    Box(p, 16000 - w, 0, 16000, 16000);
    QPen pen(kInk, w, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    p.setPen(pen);
    // Diagonals from 1150 inside each corner to the central square.
    Bar(p, 1150, 1150, 7028, 7028);
    Bar(p, 14850, 1150, 8972, 7028);
    Bar(p, 14850, 14850, 8972, 8972);
    Bar(p, 1150, 14850, 7028, 8972);
    // The diamond, its vertices cut flat.
    Bar(p, 1150, 7222, 7222, 1150);
    Bar(p, 8778, 1150, 14850, 7222);
    Bar(p, 14850, 8778, 8778, 14850);
    Bar(p, 7222, 14850, 1150, 8778);
    Box(p, 7222, 1150, 8778, 1270);
    Box(p, 7222, 14730, 8778, 14850);
    Box(p, 1150, 7222, 1270, 8778);
    Box(p, 14730, 7222, 14850, 8778);
    // Ties from the flat vertices to the frame.
    Box(p, 7940, 0, 8060, 1270);
    Box(p, 7940, 14730, 8060, 16000);
    Box(p, 0, 7940, 1270, 8060);
    Box(p, 14730, 7940, 16000, 8060);
    // Corner ties, two at each corner.
    Box(p, 1150, 0, 1271, 1270);
    Box(p, 0, 1151, 1270, 1271);
    Box(p, 14729, 0, 14850, 1270);
    Box(p, 14730, 1151, 16000, 1271);
    Box(p, 1150, 14730, 1271, 16000);
    Box(p, 0, 14729, 1270, 14849);
    Box(p, 14729, 14730, 14850, 16000);
    Box(p, 14730, 14729, 16000, 14849);
    // Central square.
    Box(p, 7028, 7028, 8972, 7148);
    Box(p, 7028, 8852, 8972, 8972);
    Box(p, 7028, 7028, 7148, 8972);
    Box(p, 8852, 7028, 8972, 8972);
    Emblem(p);
}

void DrawSouth(QPainter& p) {
    const double side = 6000;
    const double t = side * 0.007;
    const double r = side * 0.022;
    QPen pen(kInk, t, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(t / 2, t / 2, side - t, side - t), r, r);
    const double q = side / 4;
    // Grid lines, none inside the central 2 x 2 block.
    for (int i = 1; i <= 3; ++i) {
        double v = q * i;
        if (i == 2) {
            Bar(p, v, 0, v, q);
            Bar(p, v, 3 * q, v, side);
            Bar(p, 0, v, q, v);
            Bar(p, 3 * q, v, side, v);
        } else {
            Bar(p, v, 0, v, side);
            Bar(p, 0, v, side, v);
        }
    }
    // Two stepped strokes joining opposite corners of the block.
    QPen thin(kRed, t * 0.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(thin);
    const int steps = 6;
    const double d = 2 * q / steps;
    QPolygonF a, b;
    for (int i = 0; i <= steps; ++i) {
        a << QPointF(q + i * d, q + i * d);
        if (i < steps) a << QPointF(q + (i + 1) * d, q + i * d);
        b << QPointF(3 * q - i * d, q + i * d);
        if (i < steps) b << QPointF(3 * q - (i + 1) * d, q + i * d);
    }
    p.drawPolyline(a);
    p.drawPolyline(b);
}

} // namespace

const Picture& NorthIndianTemplate() {
    static DrawnPicture picture("NorthIndianChart", 6000, 5985, 16000, 16000, DrawNorth);
    return picture;
}

const Picture& SouthIndianTemplate() {
    static DrawnPicture picture("SouthIndianChart", 6000, 6000, 6000, 6000, DrawSouth);
    return picture;
}

} // namespace tormuna
