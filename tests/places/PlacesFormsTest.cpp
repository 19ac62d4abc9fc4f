/*
 * Checks how ShownCoordinate splits a stored coordinate into the degree, minute and letter the
 * editors show: degrees drop leading zeros, a lone minute digit reads as tens, and missing minutes
 * read as 00.
 */
#include "places/PlacesForms.h"

#include <gtest/gtest.h>

using namespace tormuna;

namespace {

struct Case {
    const char* stored;
    const char* deg;
    const char* min;
    const char* dir;
};

TEST(CoordinateBoxes, TheEditorsShowMinutesAsReadInTwoDigits) {
    const Case cases[] = {
        {"28N37", "28", "37", "N"}, {"28N5", "28", "50", "N"}, {"28N05", "28", "05", "N"},
        {"08N30", "8", "30", "N"},  {"28N", "28", "00", "N"},  {"0E00", "0", "00", "E"},
    };
    for (const Case& c : cases) {
        const CoordinateParts p = ShownCoordinate(c.stored);
        EXPECT_EQ(p.Deg, c.deg) << c.stored;
        EXPECT_EQ(p.Min, c.min) << c.stored;
        EXPECT_EQ(p.Dir, c.dir) << c.stored;
    }
}

} // namespace
