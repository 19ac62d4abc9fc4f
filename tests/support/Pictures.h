#pragma once
// What the tests ask of a drawn picture.
#include <QImage>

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

} // namespace tormuna::testing
