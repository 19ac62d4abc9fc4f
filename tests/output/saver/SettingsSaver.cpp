// A second program saving the print settings: FILE COUNT OWNER saves COUNT
// times with OWNER as the owner's name. Exit status 1 when a save failed.
#include "output/SettingsStore.h"

#include <QCoreApplication>

#include <cstdio>
#include <exception>
#include <string>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 4) return 2;
    const int count = std::stoi(argv[2]);
    for (int i = 0; i < count; ++i) {
        try {
            tormuna::SavePrintSettings(argv[1],
                                       {"1", "0.7", true, true, "/b.wmf", argv[3], "Addr", "555", "10.6"});
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
    }
    return 0;
}
