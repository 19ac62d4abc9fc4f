#include "platform/surface/PrinterChoice.h"

#include "common/Session.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace tormuna {

QPrinter& SessionPrinter(Session& s) {
    if (!s.Printer) s.Printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    return *s.Printer;
}

std::string PrinterProblem(const QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        if (printer.outputFileName().isEmpty()) return "No PDF file is chosen.";
        return {};
    }
    if (printer.printerName().isEmpty() || QPrinterInfo::printerInfo(printer.printerName()).isNull())
        return "No printer is available.";
    return {};
}

} // namespace tormuna
