#pragma once
// Report pages by their page keys, on the preview canvas, a chart window's
// canvas or the printer.
#include "platform/surface/Surface.h"
#include "session/Session.h"

#include <functional>
#include <string>

class QPrinter;

namespace tormuna {

// Draws the page of pageKey (compared exactly); a key that names no page
// draws nothing. isPrinter is true exactly when obj is the printer. The
// annual pages count the year of life from birthDate ("DD-MMM-YYYY"), the
// horoscope form's, which the window asking for the page passes down.
void DrawReportPage(Session& s, Surface& obj, const std::string& pageKey, bool isPrinter,
                    const std::string& birthDate);

// Starts a print job: its first page opens the first sheet, whatever a
// canvas drawn in print mode left pending.
void BeginPrintJob(PrintState& print);

// Ends a print job: the next job starts without a pending page.
bool EndPrintJob(PrintState& print, Surface& printer);

// Prints what draw draws as one job on printer. The failure in words, or
// empty when the printer took the whole job.
std::string PrintAsOneJob(PrintState& print, QPrinter& printer, const std::function<void(Surface&)>& draw);

// Every page of the page list on the printer, in list order, each after
// the first on a new sheet.
void PrintAllPages(Session& s, Surface& printer, const std::string& birthDate);

enum class ReportType { Horoscope, Annual, Both };

// The report options and preview lists of a report of the computed chart:
// page list, year list with its first year chosen, chart mode and text style.
void PrepareReport(Session& s, ReportType type, Int16 firstYear, int years);

} // namespace tormuna
