// Cost of one whole chart and of the text formatters the pages call.
#include "common/Coordinate.h"
#include "engine/Horoscope.h"
#include "engine/Panchang.h"
#include "engine/TextFunctions.h"

#include <benchmark/benchmark.h>

namespace {

using namespace tormuna;

void SetBirth(ChartData& s, int minute, Int16 ayanamsa, bool trueRahu) {
    BirthRecord& b = s.Birth;
    b.Day = 15;
    b.Month = 8;
    b.Year = 1982;
    b.Hour = 6;
    b.Minute = static_cast<Int16>(minute % 60);
    b.LatDeg = 28;
    b.LatMin = 37;
    b.LatDir = "N";
    b.LonDeg = 77;
    b.LonMin = 13;
    b.LonDir = "E";
    b.ZoneMeridianDeg = 82.5;
    b.ZoneHours = 5.5;
    s.AyanamsaIndex = ayanamsa;
    s.TrueRahu = trueRahu;
}

void BM_CalcHoroscope(benchmark::State& state) {
    ChartData s;
    const auto ayanamsa = static_cast<Int16>(state.range(0));
    const bool trueRahu = state.range(1) != 0;
    int minute = 0;
    for (auto _ : state) {
        SetBirth(s, minute++, ayanamsa, trueRahu);
        CalcHoroscope(s.Birth, s, s.Chart, s.Tables);
        benchmark::DoNotOptimize(s.Chart.BhavMadhya(1));
    }
}
BENCHMARK(BM_CalcHoroscope)->ArgNames({"ayanamsa", "trueNode"})->Args({0, 1})->Args({1, 0})->Args({2, 1});

void BM_SunRiseSetAndPanchang(benchmark::State& state) {
    ChartData s;
    SetBirth(s, 0, AyanamsaLahiri, true);
    CalcHoroscope(s.Birth, s, s.Chart, s.Tables);
    for (auto _ : state) {
        benchmark::DoNotOptimize(GetSunRiseSet(s.Birth, s.Chart));
        benchmark::DoNotOptimize(GetPanchang(s.Chart));
    }
}
BENCHMARK(BM_SunRiseSetAndPanchang);

void BM_FormatDegMinSec(benchmark::State& state) {
    double lon = 0.123;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatDegMinSec(lon));
        lon += 7.77;
        if (lon >= 360) lon -= 360;
    }
}
BENCHMARK(BM_FormatDegMinSec);

void BM_FormatHourMinSec(benchmark::State& state) {
    double hours = -3.21;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatHourMinSec(hours));
        hours += 0.917;
        if (hours > 30) hours -= 36;
    }
}
BENCHMARK(BM_FormatHourMinSec);

void BM_ParseDegMinDir(benchmark::State& state) {
    const Value text = "28N37";
    Value deg, min, dir;
    for (auto _ : state) {
        ParseDegMinDir(text, deg, min, dir);
        benchmark::DoNotOptimize(min);
    }
}
BENCHMARK(BM_ParseDegMinDir);

void BM_ReadCoordinateText(benchmark::State& state) {
    const std::string text = "082E30";
    for (auto _ : state)
        benchmark::DoNotOptimize(CoordinateText::Read(text, CoordinateKind::ZoneMeridian));
}
BENCHMARK(BM_ReadCoordinateText);

} // namespace
