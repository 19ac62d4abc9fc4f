#include "platform/hindi/HindiCodec.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// 1 MB of stored codes made of a typical Kalsarp sentence: i signs, rephs,
// half forms and 0x93 all occur, as in the data files.
std::string Megabyte() {
    const std::string sentence = tormuna::Utf8ToWindows1252(
        "vkidh tUe dq.Myh esa fu“d“kZ % ÓaÂiky uked dkyliZ nksÔ gSA t+¨jokÉ ds vuqlkj pkanh dh "
        "fMCch esa Ógn Òj dj] Äj ls ckgj D;¨afd fLÉfr vÉZkr~ ddksZVd 05“30“00 ¼1½ u“V g¨ tk,xkA\r\n");
    std::string codes;
    while (codes.size() < (1u << 20))
        codes += sentence;
    codes.resize(1u << 20);
    return codes;
}

void BM_CodesToUnicode_1MB(benchmark::State& state) {
    const std::string codes = Megabyte();
    for (auto _ : state)
        benchmark::DoNotOptimize(tormuna::CodesToUnicode(codes));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(codes.size()));
}
BENCHMARK(BM_CodesToUnicode_1MB)->Unit(benchmark::kMillisecond);

void BM_UnicodeToCodes_1MB(benchmark::State& state) {
    const std::string text = tormuna::CodesToUnicode(Megabyte());
    for (auto _ : state)
        benchmark::DoNotOptimize(tormuna::UnicodeToCodes(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_UnicodeToCodes_1MB)->Unit(benchmark::kMillisecond);

} // namespace
