/*
 * Runs Qt's print dialog modally on the caller's printer, optionally renaming its accept button.
 */
#include "output/windows/PrinterSetup.h"

#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace tormuna {

bool PrinterSetupDialog(QPrinter& printer, QWidget* owner, const QString& title, const QString& acceptText) {
    QPrintDialog dialog(&printer, owner);
    dialog.setWindowTitle(title);
    // The button is looked up among the dialog's children; when none is found, the caption stays
    // as Qt sets it.
    if (!acceptText.isEmpty())
        if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
            if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) ok->setText(acceptText);
    // Pages are chosen by the commands, not by the dialog.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace tormuna
