#pragma once
// The printer set-up: Qt's print dialog (a printer or a PDF file, paper,
// orientation) on the printer that the session keeps.
#include <QString>

class QPrinter;
class QWidget;

namespace tormuna {

// Shows the dialog over owner; the printer takes the choice when the user
// accepts. acceptText, when given, names the accepting button (a set-up
// prints nothing). True when accepted.
bool PrinterSetupDialog(QPrinter& printer, QWidget* owner, const QString& title,
                        const QString& acceptText = QString());

} // namespace tormuna
