// Loading metafiles of many objects and many line records: the time per
// record should stay flat as the files grow.
#include "platform/surface/WmfPicture.h"

#include <benchmark/benchmark.h>

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace {

// A plain metafile header, a window extent, then n copies of one record.
QByteArray Metafile(std::uint16_t function, const std::vector<std::uint16_t>& params, std::int64_t n) {
    QByteArray out;
    auto put16 = [&](std::uint16_t v) {
        out.append(static_cast<char>(v & 0xFF));
        out.append(static_cast<char>(v >> 8));
    };
    auto record = [&](std::uint16_t fn, const std::vector<std::uint16_t>& p) {
        put16(static_cast<std::uint16_t>(3 + p.size()));
        put16(0);
        put16(fn);
        for (auto v : p)
            put16(v);
    };
    for (std::uint16_t w : {1, 9, 0x0300, 0, 0, 0, 0, 0, 0})
        put16(w);
    record(0x020C, {1000, 1000});
    for (std::int64_t i = 0; i < n; ++i)
        record(function, params);
    record(0x0000, {});
    return out;
}

void BM_LoadWmf_Pens(benchmark::State& state) {
    // Pens created and never deleted: each takes a new slot.
    const QByteArray data = Metafile(0x02FA, {0, 1, 0, 0, 0}, state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(tormuna::LoadWmf("pens.wmf", data));
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * data.size());
}
BENCHMARK(BM_LoadWmf_Pens)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 17)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

void BM_LoadWmf_Lines(benchmark::State& state) {
    const QByteArray data = Metafile(0x0213, {10, 20}, state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(tormuna::LoadWmf("lines.wmf", data));
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * data.size());
}
BENCHMARK(BM_LoadWmf_Lines)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 18)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

} // namespace
