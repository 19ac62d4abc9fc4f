// chartdump: computes the chart of every birth line read from standard input
// and writes it as one JSON object per line.
//
// Input, fields separated by blanks:
//   DD MM YYYY HH MM SS LAT LON ZONE AYAN TRUENODE CLOCKCORR
// LAT, LON and ZONE are coordinate texts such as 28N37 77E13 82E30; AYAN is
// 0 (Lahiri), 1 (K.P.) or 2 (B.V. Raman); TRUENODE 1 (true node) or 0 (mean);
// CLOCKCORR the hours to add to the clock to reach the zone's standard time.
// Blank lines and lines starting with # are skipped.
//
// A bad line is reported on standard error with its number and skipped; the
// remaining lines are still computed, and the exit status is then 1.
#include "common/Checked.h"
#include "common/Error.h"
#include "engine/BirthLine.h"
#include "engine/Horoscope.h"
#include "engine/Panchang.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace tormuna {
namespace {

std::string Num(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", Finite(v, "output"));
    return buf;
}

template <typename Get> std::string List(int from, int to, Get get) {
    std::string out = "[";
    for (int i = from; i <= to; ++i) {
        if (i > from) out += ',';
        out += get(i);
    }
    return out + "]";
}

const char* SunStateName(SunDay d) {
    switch (d) {
    case SunDay::AlwaysUp:
        return "AlwaysUp";
    case SunDay::AlwaysDown:
        return "AlwaysDown";
    case SunDay::RisesAndSets:
        break;
    }
    return "RisesAndSets";
}

// There is no dictionary file in the tool; the chart does not need one.
std::string ChartJson(ChartData& s) {
    CalcHoroscope(s.Birth, s, s.Chart, s.Tables);
    const SunRiseSet sun = GetSunRiseSet(s.Birth, s.Chart);
    const Panchang p = GetPanchang(s.Chart);
    const ChartState& c = s.Chart;

    std::string j = "{";
    j += "\"T\":" + Num(c.JulianCenturies);
    j += ",\"DayFraction\":" + Num(c.DayFraction);
    j += ",\"PlanetLong\":" + List(0, PlanetSlot::Last, [&](int i) {
             return i == 0 || i == PlanetSlot::Empty ? std::string("null") : Num(c.PlanetLong(i));
         });
    j += ",\"BhavMadhya\":" +
         List(0, 12, [&](int i) { return i == 0 ? std::string("null") : Num(c.BhavMadhya(i)); });
    j += ",\"BhavSandhi\":" +
         List(0, 12, [&](int i) { return i == 0 ? std::string("null") : Num(c.BhavSandhi(i)); });
    j += ",\"LocalSiderealTime\":" + Num(c.LocalSiderealTime);
    j += ",\"Obliquity\":" + Num(c.Obliquity);
    j += ",\"VargaSign\":" + List(0, 13, [&](int row) {
             return List(0, 7, [&](int chart) { return std::to_string(c.VargaSign(row, chart)); });
         });
    j += ",\"SunRiseSet\":" + List(0, 4, [&](int i) {
             return i == 0 || sun.RisesAndSets() ? Num(sun.Hours(i)) : std::string("null");
         });
    j += ",\"SunState\":\"" + std::string(SunStateName(sun.State)) + "\"";
    j += ",\"Panchang\":[" + std::to_string(p.Tithi) + "," + std::to_string(p.Pada) + "," +
         std::to_string(p.Nakshatra) + "," + std::to_string(p.Yoga) + "," + std::to_string(p.MoonSign) + "]";
    return j + "}";
}

} // namespace
} // namespace tormuna

int main() {
    using namespace tormuna;
    std::string line;
    long lineNo = 0;
    int status = 0;
    while (std::getline(std::cin, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::vector<std::string> fields = SplitBirthLine(line);
        if (fields.empty()) continue;
        try {
            ChartData s;
            FillBirthFields(s.Birth, s, fields);
            const std::string json = ChartJson(s);
            std::cout << json << '\n';
        } catch (const std::exception& e) {
            std::cerr << "chartdump: line " << lineNo << ": " << e.what() << '\n';
            status = 1;
        }
    }
    std::cout.flush();
    return status;
}
