// Cost of the body routines of one chart: both passes and an ayanamsa shift.
#include "engine/Bodies.h"

#include <benchmark/benchmark.h>

namespace {

using namespace tormuna;

ChartData ChartSession() {
    ChartData s;
    s.Chart.Pi = 3.14159265359;
    s.Chart.DegToRad = s.Chart.Pi / 180;
    s.Chart.JulianCenturies = 0.8234;
    s.Birth.Day = 15;
    s.Birth.Month = 6;
    s.Birth.Year = 1982;
    s.TrueRahu = true;
    return s;
}

void BM_BodiesOfOneChart(benchmark::State& state) {
    ChartData s = ChartSession();
    for (auto _ : state) {
        s.Chart.SecondPass = 0;
        s.Chart.JulianCenturies = 0.8234;
        CalcJupiterSaturnPerturbations(s);
        CalcLahiriAyanamsa(s);
        CalcBodies(s);
        s.Chart.SecondPass = 1;
        s.Chart.JulianCenturies += (1.0 / 24) / 36525;
        CalcBodies(s);
        ApplyRamanAyanamsa(s);
        benchmark::DoNotOptimize(s.Chart.PlanetLong);
    }
}
BENCHMARK(BM_BodiesOfOneChart);

void BM_MoonAndTrueNode(benchmark::State& state) {
    ChartData s = ChartSession();
    CalcSun(s);
    for (auto _ : state) {
        CalcMoonAndNodes(s);
        benchmark::DoNotOptimize(s.Chart.PlanetLong);
    }
}
BENCHMARK(BM_MoonAndTrueNode);

} // namespace
