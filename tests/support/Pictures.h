#pragma once
// What the tests ask of a drawn picture.
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QRectF>
#include <QStringList>
#include <QTemporaryDir>

#include <cmath>

namespace tormuna::testing {

// Whether nothing is drawn: every third pixel of every third row has the
// colour of the first.
inline bool Blank(const QImage& image) {
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            if (image.pixel(x, y) != first) return false;
    return true;
}

// Whether a pixel is ink: darker than mid grey.
inline bool Inked(const QImage& image, int x, int y) {
    if (image.format() == QImage::Format_Grayscale8) return image.constScanLine(y)[x] < 128;
    return qGray(image.pixel(x, y)) < 128;
}

// The smallest rectangle holding every inked pixel; empty when none is.
inline QRect InkBounds(const QImage& image) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (Inked(image, x, y)) bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// A rectangle of a PDF page (twips from the page's top left, page 1 first)
// as a reader's renderer shows it at dpi, in grey; null when it cannot be
// rendered. The picture's pixel (0, 0) lies at the rectangle's top left,
// rounded down to a whole pixel (origin, in twips).
struct PdfPicture {
    QImage image;
    double dpi = 0;
    QPointF origin; // twips

    PdfPicture(const QString& pdf, int page, double resolution, const QRectF& twips) : dpi(resolution) {
        const auto px = [&](double t) { return static_cast<int>(std::floor(t * dpi / 1440)); };
        origin = {px(twips.left()) * 1440 / dpi, px(twips.top()) * 1440 / dpi};
        QTemporaryDir dir;
        QProcess render;
        render.start("pdftoppm",
                     {"-r", QString::number(dpi), "-f", QString::number(page), "-l", QString::number(page),
                      "-x", QString::number(px(twips.left())), "-y", QString::number(px(twips.top())), "-W",
                      QString::number(px(twips.width()) + 1), "-H", QString::number(px(twips.height()) + 1),
                      "-gray", "-singlefile", pdf, dir.filePath("part")});
        if (render.waitForFinished(60000) && render.exitStatus() == QProcess::NormalExit &&
            render.exitCode() == 0)
            image = QImage(dir.filePath("part.pgm")).convertToFormat(QImage::Format_Grayscale8);
    }
    // A rectangle of pixels in twips of the page.
    QRectF Twips(const QRect& pixels) const {
        return {origin.x() + pixels.left() * 1440 / dpi, origin.y() + pixels.top() * 1440 / dpi,
                pixels.width() * 1440 / dpi, pixels.height() * 1440 / dpi};
    }
};

} // namespace tormuna::testing
