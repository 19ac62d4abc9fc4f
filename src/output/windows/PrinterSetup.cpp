#include "output/windows/PrinterSetup.h"

#include <QPrintDialog>
#include <QPrinter>

namespace tormuna {

bool PrinterSetupDialog(QPrinter& printer, QWidget* owner, const QString& title) {
    QPrintDialog dialog(&printer, owner);
    dialog.setWindowTitle(title);
    // Pages are chosen by the commands, not by the dialog.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace tormuna
