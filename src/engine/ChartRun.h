#pragma once
// One run of the calculation: the birth and options it reads, the chart and
// tables it fills. The routines of a run take it whole.
#include "engine/BirthRecord.h"
#include "engine/ChartState.h"

namespace tormuna {

struct ChartRun {
    const BirthRecord& Birth;
    const CalcOptions& Options;
    ChartState& Chart;
    LookupTables& Tables;
};

// The inputs and results of a run held together, for callers that keep
// them side by side; passes wherever a run is wanted.
struct ChartData : CalcOptions {
    BirthRecord Birth;
    ChartState Chart;
    LookupTables Tables;

    operator ChartRun() { return {Birth, *this, Chart, Tables}; }
};

} // namespace tormuna
