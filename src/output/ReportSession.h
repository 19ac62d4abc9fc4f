#pragma once
// Everything the pages, the charts and the rules work on, without the
// windows: the birth, the options, the chart, the report state, the open
// data files and the services.
#include "engine/ChartRun.h"
#include "output/ReportState.h"
#include "platform/core/Services.h"
#include "platform/db/DataFileHandles.h"

namespace tormuna {

struct ReportSession : ChartData, ReportOptions, ReportState, DataFileHandles, Services {};

} // namespace tormuna
