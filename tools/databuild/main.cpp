// databuild: builds the three data files of the program folder from data/.
#include "DataBuild.h"

#include <cstring>
#include <iostream>

namespace {

// Status 2 marks a bad command line, apart from status 1 for a failed build.
int Usage() {
    std::cerr << "usage: databuild --source DATA_DIR --output DATA_OUT_DIR [--ini TORMUNA_INI] [--strict]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    tormuna::BuildOptions options;
    for (int i = 1; i < argc; ++i) {
        // An option that needs a value but comes last falls through to Usage.
        const bool hasValue = i + 1 < argc;
        if (!std::strcmp(argv[i], "--source") && hasValue)
            options.sourceDir = argv[++i];
        else if (!std::strcmp(argv[i], "--output") && hasValue)
            options.outputDir = argv[++i];
        else if (!std::strcmp(argv[i], "--ini") && hasValue)
            options.iniFile = argv[++i];
        else if (!std::strcmp(argv[i], "--strict"))
            options.strict = true;
        else
            return Usage();
    }
    // --ini and --strict may be left out; both folders may not.
    if (options.sourceDir.empty() || options.outputDir.empty()) return Usage();

    try {
        const auto report = tormuna::BuildDataFiles(options);
        // Warnings are printed only when the build finished; a failure throws before the report
        // exists.
        for (const auto& warning : report.warnings)
            std::cerr << "databuild: warning: " << warning << '\n';
    } catch (const std::exception& e) {
        std::cerr << "databuild: error: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
