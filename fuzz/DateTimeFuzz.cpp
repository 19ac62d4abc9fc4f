// The date, time and number texts of the birth-data boxes and the settings.
#include "FuzzCheck.h"
#include "common/Dates.h"
#include "common/Error.h"
#include "horoscope/InputBoxes.h"
#include "output/SettingsStore.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

bool SameDate(const tormuna::CalendarDate& a, const tormuna::CalendarDate& b) {
    return a.Year == b.Year && a.Month == b.Month && a.Day == b.Day;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tormuna;
    const std::string text(reinterpret_cast<const char*>(data), size);

    // A date as any writer writes it reads back as that date.
    if (const auto d = ReadDateText(text)) {
        FUZZ_CHECK(IsCalendarDate(*d));
        const auto shortForm = ReadDateText(DateText(*d));
        const auto longForm = ReadDateText(LongDateText(*d));
        FUZZ_CHECK(shortForm && SameDate(*shortForm, *d));
        FUZZ_CHECK(longForm && SameDate(*longForm, *d));
    }
    if (const auto t = ReadTimeText(text)) {
        const auto back = ReadTimeText(TimeText(t->Hour, t->Minute, t->Second));
        FUZZ_CHECK(back && back->Hour == t->Hour && back->Minute == t->Minute && back->Second == t->Second);
    }
    // A box shows its re-formatted text; that text reads as the same date or time.
    if (const auto shown = CheckedDateText(text)) FUZZ_CHECK(CheckedDateText(*shown) == shown);
    if (const auto shown = CheckedTimeText(text)) FUZZ_CHECK(CheckedTimeText(*shown) == shown);

    try {
        std::int16_t day = 0, month = 0, hour = 0, minute = 0, second = 0;
        std::int32_t year = 0;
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
