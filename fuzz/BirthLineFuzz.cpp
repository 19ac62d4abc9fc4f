// A birth line as the chart tools read it, through to the computed chart: a
// line is refused with an Error or gives a chart of finite numbers.
#include "FuzzCheck.h"
#include "common/Error.h"
#include "engine/BirthLine.h"
#include "engine/ChartRun.h"
#include "engine/Horoscope.h"
#include "engine/Panchang.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tormuna;
    std::string line(reinterpret_cast<const char*>(data), size);
    const auto fields = SplitBirthLine(line);
    if (fields.empty()) return 0;
    ChartData s;
    try {
        FillBirthFields(s.Birth, s, fields);
    } catch (const Error&) {
        return 0;
    }
    // Every line the reader accepts must give a chart.
    CalcHoroscope(s.Birth, s, s.Chart, s.Tables);
    GetSunRiseSet(s.Birth, s.Chart);
    GetPanchang(s.Chart);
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
