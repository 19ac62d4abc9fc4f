#pragma once
// Everything the pages, the charts and the rules work on, without the
// windows: the birth, the options, the chart, the report state, the open
// data files and the services.
#include "engine/BirthRecord.h"
#include "engine/ChartState.h"
#include "output/ReportState.h"
#include "platform/core/Services.h"
#include "platform/db/DataFileHandles.h"

namespace tormuna {

struct ReportSession : CalcOptions, ReportOptions, ReportState, DataFileHandles, Services {
    BirthRecord Birth;
    ChartState Chart;
    LookupTables Tables;
};

} // namespace tormuna
