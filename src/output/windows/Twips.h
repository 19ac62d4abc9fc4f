#pragma once
// Window layouts are given in twips; the screen has 15 twips to a pixel at 96 dpi.
#include <QRect>

namespace tormuna {

constexpr int TwipsToPixels(int twips) {
    return twips / 15;
}
inline QRect TwipsRect(int left, int top, int width, int height) {
    return {TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height)};
}

} // namespace tormuna
