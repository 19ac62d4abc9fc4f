#include "platform/surface/PrinterChoice.h"

#include "platform/files/SaveFile.h"

#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>

namespace tormuna {

QPrinter& SessionPrinter(std::shared_ptr<QPrinter>& kept) {
    if (!kept) kept = std::make_shared<QPrinter>(QPrinter::HighResolution);
    return *kept;
}

std::string PrinterProblem(const QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        if (printer.outputFileName().isEmpty()) return "No PDF file is chosen.";
        // A file marked read-only since it was chosen, or a pipe or device.
        try {
            CheckWritable(printer.outputFileName().toStdString());
        } catch (const WriteError& e) {
            return "Printing failed: " + std::string(e.what()) + ".";
        }
        return {};
    }
    if (printer.printerName().isEmpty() || QPrinterInfo::printerInfo(printer.printerName()).isNull())
        return "No printer is available.";
    return {};
}

std::string ReplaceQuestion(const QPrinter& printer) {
    if (printer.outputFormat() != QPrinter::PdfFormat || !QFileInfo::exists(printer.outputFileName()))
        return {};
    return "The file " + printer.outputFileName().toStdString() +
           " already exists. Do you want to replace it?";
}

} // namespace tormuna
