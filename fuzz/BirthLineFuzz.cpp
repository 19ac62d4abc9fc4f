// A birth line as the chart tools read it, through to the computed chart: a
// line is refused with an Error or gives a chart of finite numbers.
#include "FuzzCheck.h"
#include "common/Error.h"
#include "common/Session.h"
#include "engine/BirthLine.h"
#include "engine/Horoscope.h"
#include "engine/Panchang.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {
class NoTextTables : public tormuna::ChartTextTables {
public:
    void SelectCalcIndexes() override {}
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tormuna;
    std::string line(reinterpret_cast<const char*>(data), size);
    const auto fields = SplitBirthLine(line);
    if (fields.empty()) return 0;
    NoTextTables tables;
    Session s;
    s.TextTables = &tables;
    try {
        FillBirthFields(s, fields);
    } catch (const Error&) {
        return 0;
    }
    // Every line the reader accepts must give a chart.
    CalcHoroscope(s);
    GetSunRiseSet(s);
    GetPanchang(s);
    for (int i = 1; i <= 26; ++i) {
        if (i == 14) continue;
        FUZZ_CHECK(std::isfinite(s.Chart.PlanetLong(i)));
    }
    for (int i = 1; i <= 12; ++i) {
        FUZZ_CHECK(std::isfinite(s.Chart.BhavMadhya(i)));
        FUZZ_CHECK(std::isfinite(s.Chart.BhavSandhi(i)));
    }
    return 0;
}
