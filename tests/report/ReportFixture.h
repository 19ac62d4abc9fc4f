#pragma once
// A computed chart over the real data files of the program folder, with
// the page settings of a fresh start and a fixed today.
#include "SessionFixture.h"
#include "engine/BirthLine.h"
#include "engine/Horoscope.h"
#include "output/PageStyle.h"
#include "platform/installation/InstallationIni.h"
#include "platform/surface/RecordingSurface.h"
#include "report/ReportPage.h"

#include <QFile>
#include <QLineF>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace tormuna::testing {

struct ReportFixture : ProgramSession {
    explicit ReportFixture(const std::string& birthLine = "15 07 1990 10 30 00 28N37 77E13 82E30 0 1 0") {
        OpenDataFiles(s, where, s.Prompt);
        s.Print.Scale = 1.0;
        s.Print.PageWidth = 11600;
        s.Settings.LeftMargin = 1440;
        s.Settings.TopMargin = 1008;
        s.Settings.FooterTop = 10.5;
        s.Settings.FooterLines(1) = "Owner";
        FillBirthFields(s.Birth, s, SplitBirthLine(birthLine));
        s.Birth.Name = "Asha";
        s.Birth.Sex = "Male";
        s.SelectCalcIndexes();
        CalcHoroscope(s.Birth, s, s.Chart, s.Tables);
        s.Horoscope.Person(0).DOB = birthDate;
    }

    // The horoscope form's birth date, as the windows pass it to the pages.
    const std::string birthDate = "15-Jul-1990";

    // The texts drawn after the surface was last cleared.
    static std::vector<DrawOp> TextsOnPage(const RecordingSurface& r) {
        std::vector<DrawOp> out;
        for (const auto& op : r.Ops()) {
            if (op.kind == DrawOp::Kind::Cls) out.clear();
            if (op.kind == DrawOp::Kind::Text && !op.text.empty()) out.push_back(op);
        }
        return out;
    }
    static int Count(const std::vector<DrawOp>& texts, const std::string& text) {
        int n = 0;
        for (const auto& op : texts)
            n += op.text == text;
        return n;
    }
    static int Count(const RecordingSurface& r, DrawOp::Kind kind) {
        int n = 0;
        for (const auto& op : r.Ops())
            n += op.kind == kind;
        return n;
    }
};

// Pages in a PDF file, by its page objects.
inline int PdfPages(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray data = f.readAll();
    int n = 0;
    for (qsizetype i = data.indexOf("/Type /Page"); i >= 0; i = data.indexOf("/Type /Page", i + 1))
        if (i + 11 >= data.size() || data[i + 11] != 's') ++n;
    return n;
}

// A failed page check's message: how many faults, and the first of them.
inline std::string Listed(const std::vector<std::string>& faults, std::size_t shown) {
    std::string all = std::to_string(faults.size()) + " faults";
    for (std::size_t i = 0; i < faults.size() && i < shown; ++i)
        all += "\n  " + faults[i];
    return all;
}

// How far a point lies from a line segment.
inline double ToSegment(const QPointF& p, const QLineF& l) {
    const QPointF d = l.p2() - l.p1();
    const double len2 = QPointF::dotProduct(d, d);
    const double t = len2 == 0 ? 0 : std::clamp(QPointF::dotProduct(p - l.p1(), d) / len2, 0.0, 1.0);
    const QPointF q = l.p1() + t * d - p;
    return std::hypot(q.x(), q.y());
}

} // namespace tormuna::testing
