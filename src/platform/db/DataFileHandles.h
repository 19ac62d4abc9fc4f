#pragma once
// The open data files as the rest of the program holds them.
#include "common/Error.h"

#include <memory>

namespace tormuna {

class DataFiles;

// What casting a chart needs of the open dictionary data file: the indexes
// of three of its tables, selected before any chart state is written.
class ChartTextTables {
public:
    virtual ~ChartTextTables() = default;
    // Selects "ID" on Dictionary, "Code" on Predictions, "PrimaryKey" on Varshphal;
    // throws when the file or a table is not open.
    virtual void SelectCalcIndexes() = 0;
};

struct DataFileHandles {
    // The open dictionary file as chart casting sees it; null until the files are open.
    ChartTextTables* TextTables = nullptr;
    // The three data files and their recordsets, open from start-up to the end.
    std::shared_ptr<DataFiles> Files;

    // The first step of casting a chart; throws when the dictionary file is not open.
    void SelectCalcIndexes() const {
        if (TextTables == nullptr) throw Error("The dictionary data file is not open");
        TextTables->SelectCalcIndexes();
    }
};

} // namespace tormuna
