// A save of the print settings into a settings file another program wrote:
// it either refuses, naming a line, or writes a file that a second save
// leaves as it is and where every other key reads as it did.
#include "FuzzCheck.h"
#include "common/Error.h"
#include "output/SettingsStore.h"

#include <QCoreApplication>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace {
QTemporaryDir* Dir = nullptr;

const QStringList OurKeys = {"Settings/Left Margin",   "Settings/Top Margin",   "Settings/True Rahu",
                             "Settings/Border",        "Settings/Border File",  "Settings/Owner Name",
                             "Settings/Owner Address", "Settings/Owner Phones", "Settings/Footer Top Margin"};

// A key as Qt looks it up: its reader lists "\Settings\Border" as
// "/Settings/Border", and reading that reads "Settings/Border".
QString LookupName(const QString& key) {
    static QSettings probe(QString(), QSettings::IniFormat);
    probe.beginGroup(key);
    const QString name = probe.group();
    probe.endGroup();
    return name;
}

std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Write(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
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
    Write(file, std::string_view(reinterpret_cast<const char*>(data), size));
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

    // Every key but the nine, by whatever name Qt lists it, reads as it read
    // before the save. Each reading is of a file of a new name: the store
    // keeps what it read of a name, and a file of the same size written in
    // the same millisecond would be taken for the one it read.
    static int run = 0;
    ++run;
    const std::filesystem::path before = Dir->path().toStdString() + "/before" + std::to_string(run) + ".ini";
    const std::filesystem::path after = Dir->path().toStdString() + "/after" + std::to_string(run) + ".ini";
    Write(before, std::string_view(reinterpret_cast<const char*>(data), size));
    Write(after, once);
    {
        QSettings old(QString::fromStdString(before.string()), QSettings::IniFormat);
        QSettings saved(QString::fromStdString(after.string()), QSettings::IniFormat);
        // Both read whole first: the store looks a key up only in the
        // sections it has read, and which it has read depends on the sections
        // of the file, which the save may add to.
        const QStringList kept = saved.allKeys();
        for (const QString& key : old.allKeys())
            if (!OurKeys.contains(LookupName(key)))
                FUZZ_CHECK(kept.contains(key) && StoredText(old, key) == StoredText(saved, key));
    }
    // Another program saves the file with Qt's own writer: the nine still
    // read as saved, also once the store has read General after them (it
    // keeps the value read last). The writer's store keeps what it wrote, so
    // the file is read anew under another name.
    const std::filesystem::path rewritten =
        Dir->path().toStdString() + "/rewritten" + std::to_string(run) + ".ini";
    const std::filesystem::path reread = Dir->path().toStdString() + "/reread" + std::to_string(run) + ".ini";
    Write(rewritten, once);
    QSettings(QString::fromStdString(rewritten.string()), QSettings::IniFormat).setValue("Other/Key", 1);
    Write(reread, Bytes(rewritten));
    {
        QSettings store(QString::fromStdString(reread.string()), QSettings::IniFormat);
        store.value(OurKeys[0]);
        store.value("Key");
        const char* const texts[] = {"1", "0.7", "1", "0", "C:\\b.wmf", "Ravi, \"K\"", " ; x ", "", "10.5"};
        for (qsizetype k = 0; k < OurKeys.size(); ++k)
            FUZZ_CHECK(StoredText(store, OurKeys[k]) == QString::fromUtf8(texts[k]));
    }
    std::filesystem::remove(before);
    std::filesystem::remove(after);
    std::filesystem::remove(rewritten);
    std::filesystem::remove(reread);
    return 0;
}
