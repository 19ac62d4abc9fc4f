// The birth-data file reader over arbitrary bytes: it either refuses the file
// with an Error or gives fields that survive a save and a second read.
#include "FuzzCheck.h"
#include "app/BirthDataFile.h"
#include "common/Error.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tormuna;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    BirthDataFields fields;
    try {
        fields = ParseBirthDataFile(bytes);
    } catch (const Error&) {
        return 0;
    }
    BirthDataFields again;
    try {
        again = ParseBirthDataFile(FormatBirthDataFile(fields));
    } catch (const Error&) {
        FUZZ_CHECK(!"a saved file no longer reads");
    }
    FUZZ_CHECK(again == fields);
    return 0;
}
