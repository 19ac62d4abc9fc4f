// The settings store over a hand-written INI file: the print settings and the
// installation texts read from any file without failing.
#include "app/Installation.h"
#include "common/Error.h"
#include "output/SettingsStore.h"
#include "session/Session.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <fstream>

namespace {
// Set once in LLVMFuzzerInitialize and read by every input.
QTemporaryDir* Dir = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    // Static, so the one temporary folder lasts the whole run and every input reuses it.
    static QTemporaryDir dir;
    Dir = &dir;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tormuna;
    const std::filesystem::path folder = Dir->path().toStdString();
    {
        // Binary and truncated, so the file holds exactly the input bytes. The stream closes at
        // the end of the block, before the store opens the file.
        std::ofstream ini(folder / "tormuna.ini", std::ios::binary | std::ios::trunc);
        ini.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    {
        QSettings store(QString::fromStdString((folder / "tormuna.ini").string()), QSettings::IniFormat);
        // A fresh session each time, so no input sees settings read from an earlier one.
        Session s;
        ReadPrintSettings(s, store, folder);
    }
    // Only ProgramDir points at the fuzzed folder; every other location stays at its default.
    DataFileLocations where;
    where.ProgramDir = folder;
    // The texts read are discarded: only the reading itself is exercised.
    for (const char* key : {"Web", "Mail", "Footer", "AboutNotice", "ProductsTitle"})
        InstallationText(where, key);
    return 0;
}
