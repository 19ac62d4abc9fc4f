#pragma once
// The printer that every print job starts from: the one chosen in the
// printer set-up, kept for the whole session.
#include <memory>
#include <string>

class QPrinter;

namespace tormuna {

// The session's printer, kept in `kept`: the system's default printer until
// the user chooses another printer or a PDF file.
QPrinter& SessionPrinter(std::shared_ptr<QPrinter>& kept);

// Why a job on the printer cannot start (no print service and no file
// chosen, no file name for a PDF, a PDF file that may not be replaced);
// empty when it can.
std::string PrinterProblem(const QPrinter& printer);

// The question to ask before a job replaces a PDF file that exists; empty
// when the job goes to a printer or to a new file.
std::string ReplaceQuestion(const QPrinter& printer);

} // namespace tormuna
