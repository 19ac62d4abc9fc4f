// The date, time and number texts of the birth-data boxes and the settings.
#include "FuzzCheck.h"
#include "common/Error.h"
#include "horoscope/InputBoxes.h"
#include "output/SettingsStore.h"
#include "platform/core/Dates.h"
#include "report/Generator.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tormuna;
    const std::string text(reinterpret_cast<const char*>(data), size);

    // A date as written reads back as that date.
    if (const auto d = ReadDateText(text)) {
        const auto back = ReadDateText(DateText(*d));
        FUZZ_CHECK(back && back->Year == d->Year && back->Month == d->Month && back->Day == d->Day);
    }
    // A date box shows its re-formatted text; that text reads as the same date.
    if (const auto shown = CheckedDateText(text)) FUZZ_CHECK(CheckedDateText(*shown) == shown);
    if (const auto shown = CheckedTimeText(text)) FUZZ_CHECK(CheckedTimeText(*shown) == shown);

    try {
        Int16 day = 0, month = 0, hour = 0, minute = 0, second = 0;
        Int32 year = 0;
        ParseBirthDate(text, day, month, year);
        ParseBirthTime(text, hour, minute, second);
    } catch (const Error&) {
    }
    LeadingWhole(text);
    try {
        FUZZ_CHECK(std::isfinite(LeadingNumber(text)));
        InchesToTwips(text);
    } catch (const Error&) {
    }
    return 0;
}
