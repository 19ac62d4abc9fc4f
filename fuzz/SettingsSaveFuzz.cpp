// A save of the print settings into a settings file another program wrote:
// it either refuses, naming a line, or writes a file that a second save
// leaves as it is.
#include "FuzzCheck.h"
#include "common/Error.h"
#include "output/SettingsStore.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace {
QTemporaryDir* Dir = nullptr;

std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    static QTemporaryDir dir;
    Dir = &dir;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tormuna;
    const std::filesystem::path file = Dir->path().toStdString() + "/Zorvath.ini";
    {
        std::ofstream ini(file, std::ios::binary | std::ios::trunc);
        ini.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const StoredSettings values{"1", "0.7", true, false, "C:\\b.wmf", "Ravi, \"K\"", " ; x ", "", "10.5"};
    try {
        SavePrintSettings(file, values);
    } catch (const Error&) {
        // A line that cannot be kept is named, and the file stays as it was.
        FUZZ_CHECK(Bytes(file) == std::string(reinterpret_cast<const char*>(data), size));
        return 0;
    }
    const std::string once = Bytes(file);
    SavePrintSettings(file, values);
    FUZZ_CHECK(Bytes(file) == once);
    return 0;
}
