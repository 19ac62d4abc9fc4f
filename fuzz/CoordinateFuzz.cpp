// Coordinate texts as the places table stores them and the windows show them.
#include "FuzzCheck.h"
#include "common/Error.h"
#include "engine/TextFunctions.h"
#include "places/PlacesForms.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tormuna;
    const std::string text(reinterpret_cast<const char*>(data), size);

    // The editor's split gives back the stored text when joined again.
    const CoordinateParts split = SplitCoordinate(text);
    FUZZ_CHECK(JoinCoordinate(split.Deg, split.Dir, split.Min) == text);

    try {
        Value deg, min, dir;
        ParseDegMinDir(Value(text), deg, min, dir);
        ShownCoordinate(text);
    } catch (const Error&) {
        // A text that is no coordinate may be refused, never crash.
    }
    return 0;
}
