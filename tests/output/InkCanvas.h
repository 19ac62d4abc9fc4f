#pragma once
// A page canvas that keeps where each text printed ink and where each line
// was ruled, as the canvas itself measures them, for checks of the gaps
// between them.
#include "common/Twips.h"
#include "platform/surface/PainterSurface.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace tormuna::testing {

class InkCanvas : public ImageSurface {
public:
    explicit InkCanvas(double dpi) : ImageSurface(11600, 16500, dpi) {}

    struct Word { // where its ink lies, in twips of the page
        double left, top, right, bottom;
        std::string text;
        double y; // where it was printed
    };
    struct Rule {
        double x1, x2, y;
    };
    std::vector<Word> words;
    std::vector<Rule> rules;

    // Half the width a ruled line prints with on this canvas.
    double RuleHalfWidth() const { return std::max(1.0, Dpi() / 96) * kTwipsPerInch / Dpi() / 2; }

    void Line(double x1, double y1, double x2, double y2) override {
        ImageSurface::Line(x1, y1, x2, y2);
        if (y1 == y2) rules.push_back({std::min(x1, x2), std::max(x1, x2), y1});
    }

protected:
    void DrawText(double x, double y, std::string_view text) override {
        ImageSurface::DrawText(x, y, text);
        const Ink ink = TextInk(text);
        if (ink.width > 0)
            words.push_back({x + ink.left, y + ink.top, x + ink.left + ink.width, y + ink.top + ink.height,
                             std::string(text), y});
    }
};

inline std::string Describe(const InkCanvas::Word& w) {
    std::ostringstream out;
    out << '"' << w.text << "\" " << w.left << ".." << w.right << " x " << w.top << ".." << w.bottom;
    return out.str();
}

// Each word whose ink comes nearer a ruled line it stands over or under
// than gap twips, counted from the line's printed edge.
inline std::vector<std::string> RuleClashes(const InkCanvas& c, double gap) {
    std::vector<std::string> faults;
    const double half = c.RuleHalfWidth();
    for (const auto& r : c.rules)
        for (const auto& w : c.words) {
            if (w.right <= r.x1 - half || w.left >= r.x2 + half) continue;
            const double clear = std::max(w.top - (r.y + half), (r.y - half) - w.bottom);
            if (clear < gap) {
                std::ostringstream out;
                out << Describe(w) << " is " << clear << " twips from the rule at " << r.y;
                faults.push_back(out.str());
            }
        }
    return faults;
}

// Each pair of words whose inks come nearer each other than gap twips.
inline std::vector<std::string> WordClashes(const InkCanvas& c, double gap) {
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < c.words.size(); ++i)
        for (std::size_t j = i + 1; j < c.words.size(); ++j) {
            const auto& a = c.words[i];
            const auto& b = c.words[j];
            if (a.right + gap <= b.left || b.right + gap <= a.left || a.bottom + gap <= b.top ||
                b.bottom + gap <= a.top)
                continue;
            faults.push_back(Describe(a) + " meets " + Describe(b));
        }
    return faults;
}

inline std::string Listed(const std::vector<std::string>& faults) {
    std::string all = std::to_string(faults.size()) + " faults";
    for (std::size_t i = 0; i < faults.size() && i < 12; ++i)
        all += "\n  " + faults[i];
    return all;
}

} // namespace tormuna::testing
