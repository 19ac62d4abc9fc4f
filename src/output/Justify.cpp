#include "output/Justify.h"

#include "common/Checked.h"
#include "output/PageStyle.h"

#include <cmath>
#include <string>

namespace tormuna {

void PrintJustifiedText(ReportSession& s, Int16 width, Int16 x, Int16 y, std::string_view text,
                        Surface& obj) {
    const double lineGap = s.Style.LineGap;
    std::string line;
    int gaps = 0;
    std::size_t pos = 0;
    double yy = y;
    while (true) {
        std::size_t blank = text.find(' ', pos);
        bool last = blank == std::string_view::npos;
        std::string_view word = text.substr(pos, last ? std::string_view::npos : blank - pos);

        if (obj.TextWidth(line + std::string(word)) > width) {
            yy = KeepOnSheet(s, obj, yy, lineGap);
            double extra = gaps > 0 ? (width - obj.TextWidth(line)) / gaps : 0;
            double cx = x;
            std::size_t start = 0;
            while (true) {
                obj.SetCurrentY(yy);
                std::size_t b = line.find(' ', start);
                if (b == std::string::npos) break;
                obj.SetCurrentX(cx);
                std::string piece = line.substr(start, b - start + 1);
                obj.Print(piece, false);
                start = b + 1;
                cx = RoundToInt<Int16>(std::floor(extra) + obj.TextWidth(piece) + cx, "line position");
            }
            obj.SetCurrentX(cx);
            obj.Print(std::string_view(line).substr(start));
            yy += lineGap;
            line = std::string(word);
            gaps = 0;
        } else {
            if (!line.empty()) {
                line += ' ';
                ++gaps;
            }
            line += word;
        }

        if (last) {
            yy = KeepOnSheet(s, obj, yy, lineGap);
            obj.SetCurrentY(yy);
            obj.SetCurrentX(x);
            obj.Print(line, false);
            obj.SetCurrentY(yy + lineGap);
            return;
        }
        pos = blank + 1;
    }
}

} // namespace tormuna
