// Writes the default page border: a double frame with lotus corners and
// small diamonds at the middle of each side, as a placeable metafile.
#include "common/Twips.h"
#include "platform/files/SaveFile.h"
#include "platform/surface/WmfPicture.h"

#include <cmath>
#include <cstdio>
#include <string_view>
#include <utility>
#include <vector>

using tormuna::WmfWriter;
using Points = std::vector<std::pair<int, int>>;

namespace {

// Twips. The frame paints the border at (500, 500): it then ends at x 11,100,
// inside A4 and Letter, and at y 15,000, above the page number and the owner
// lines of the default footer (10.5 inches, 15,120) and clear of Letter's
// bottom edge (15,840).
constexpr int kWidth = 10600;
constexpr int kHeight = 14500;
constexpr std::uint32_t kMaroon = 0x1E1E8C; // COLORREF: 0x00BBGGRR
constexpr std::uint32_t kSaffron = 0x1A8CE6;

void Band(WmfWriter& w, int inset, int thickness) {
    int a = inset, b = inset + thickness;
    w.Polygon({{a, a}, {kWidth - a, a}, {kWidth - a, b}, {a, b}});
    w.Polygon({{a, kHeight - b}, {kWidth - a, kHeight - b}, {kWidth - a, kHeight - a}, {a, kHeight - a}});
    w.Polygon({{a, b}, {b, b}, {b, kHeight - b}, {a, kHeight - b}});
    w.Polygon({{kWidth - b, b}, {kWidth - a, b}, {kWidth - a, kHeight - b}, {kWidth - b, kHeight - b}});
}

Points Petal(double cx, double cy, double angle, double length, double width) {
    Points pts;
    const int n = 10;
    for (int i = 0; i <= 2 * n; ++i) {
        double t = static_cast<double>(i) / n; // 0..2: out along one side, back along the other
        double along = t <= 1 ? t : 2 - t;
        double side = std::sin(along * M_PI) * width / 2 * (t <= 1 ? 1 : -1);
        double x = along * length, y = side;
        pts.emplace_back(static_cast<int>(cx + x * std::cos(angle) - y * std::sin(angle)),
                         static_cast<int>(cy + x * std::sin(angle) + y * std::cos(angle)));
    }
    return pts;
}

// Five petals fanning into the page from a corner.
void Lotus(WmfWriter& w, int cx, int cy, double inward) {
    for (int i = -2; i <= 2; ++i) {
        w.Brush(i % 2 == 0 ? kMaroon : kSaffron);
        w.Polygon(Petal(cx, cy, inward + i * 0.32, 520, 190));
    }
    w.Brush(kSaffron);
    w.Ellipse(cx - 70, cy - 70, cx + 70, cy + 70);
}

void Diamond(WmfWriter& w, int cx, int cy, int r) {
    w.Polygon({{cx, cy - r}, {cx + r, cy}, {cx, cy + r}, {cx - r, cy}});
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: borderart OUTPUT.wmf\n");
        return 2;
    }
    WmfWriter w(kWidth, kHeight, tormuna::kTwipsPerInch);
    w.Pen(kMaroon, 0);
    w.Brush(kMaroon);
    Band(w, 0, 45);
    Band(w, 150, 18);
    const int c = 160;
    const double q = M_PI / 4;
    Lotus(w, c, c, q);
    Lotus(w, kWidth - c, c, 3 * q);
    Lotus(w, kWidth - c, kHeight - c, 5 * q);
    Lotus(w, c, kHeight - c, 7 * q);
    w.Brush(kSaffron);
    Diamond(w, kWidth / 2, 97, 110);
    Diamond(w, kWidth / 2, kHeight - 97, 110);
    Diamond(w, 97, kHeight / 2, 110);
    Diamond(w, kWidth - 97, kHeight / 2, 110);

    auto bytes = w.Finish();
    try {
        tormuna::WriteWholeFile(argv[1],
                                std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    } catch (const tormuna::Error& e) {
        std::fprintf(stderr, "borderart: %s\n", e.what());
        return 1;
    }
    return 0;
}
