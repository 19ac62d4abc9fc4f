// Coordinate texts as the places table stores them, the windows show them and
// the tools read them.
#include "FuzzCheck.h"
#include "common/Coordinate.h"
#include "common/Error.h"
#include "places/PlacesForms.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tormuna;
    const std::string text(reinterpret_cast<const char*>(data), size);

    for (CoordinateKind kind :
         {CoordinateKind::Latitude, CoordinateKind::Longitude, CoordinateKind::ZoneMeridian}) {
        CoordinateFault fault = CoordinateFault::None;
        const auto c = CoordinateText::Read(text, kind, &fault);
        FUZZ_CHECK(c.has_value() == (fault == CoordinateFault::None));
        if (!c) continue;
        // What is accepted reads back the same, and the chart's split agrees with it.
        const auto again = CoordinateText::Read(c->Text(), kind);
        FUZZ_CHECK(again && again->Text() == c->Text() && again->Degrees() == c->Degrees());
        Value deg, min, dir;
        ParseDegMinDir(Value(c->Text()), deg, min, dir);
        FUZZ_CHECK(deg.Num() == c->Deg() && min.Num() == c->Min() && dir.Text() == std::string(1, c->Dir()));
        FUZZ_CHECK(c->Min() < 60 && c->Degrees() >= -180 && c->Degrees() <= 210);
        // What an editor shows, saved again unchanged, is the same place on the chart.
        const CoordinateParts shown = ShownCoordinate(c->Text());
        const auto saved = CoordinateText::Read(JoinCoordinate(shown.Deg, shown.Dir, shown.Min), kind);
        FUZZ_CHECK(saved && saved->Degrees() == c->Degrees());
    }

    try {
        Value deg, min, dir;
        ParseDegMinDir(Value(text), deg, min, dir);
        ShownCoordinate(text);
    } catch (const Error&) {
        // A text that is no coordinate may be refused, never crash.
    }
    return 0;
}
