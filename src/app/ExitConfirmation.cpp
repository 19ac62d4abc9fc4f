/*
 * Builds a small red tool dialog that asks whether to close the program and centres it over its
 * owner. Yes runs EndProgram, which quits the application unless the owner has replaced it. No
 * only closes the dialog and leaves the program running.
 */
#include "app/ExitConfirmation.h"

#include "platform/widgets/FormControls.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

namespace tormuna {

namespace {

void StyleButton(QPushButton* b) {
    QPalette pal = b->palette();
    pal.setColor(QPalette::Button, QColor(192, 192, 0));
    b->setPalette(pal);
    b->setAutoFillBackground(true);
}

} // namespace

ExitConfirmation::ExitConfirmation(QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint) {
    // This default is set first, so a dialog whose caller never replaces EndProgram still ends the
    // program with exit code 0.
    EndProgram = [] { QApplication::exit(0); };
    setFixedSize(TwipSize(3750, 1890));
    SetBackground(this, QColor(235, 0, 0));
    lblQuestion = MakeLabel(this, "", TwipRect(0, 120, 3735, 975));
    lblQuestion->setAlignment(Qt::AlignCenter);
    lblQuestion->setWordWrap(true);
    QFont font("MS Sans Serif");
    font.setPointSizeF(9.75);
    lblQuestion->setFont(font);
    SetTextColour(lblQuestion, Qt::white);
    cmdYes = MakeButton(this, "&Yes", TwipRect(840, 1320, 975, 375));
    cmdNo = MakeButton(this, "&No", TwipRect(1920, 1320, 975, 375));
    StyleButton(cmdYes);
    StyleButton(cmdNo);
    // Enter presses the focused button.
    cmdYes->setAutoDefault(true);
    cmdNo->setAutoDefault(true);
    connect(cmdYes, &QPushButton::clicked, this, [this] { cmdYes_Click(); });
    connect(cmdNo, &QPushButton::clicked, this, [this] { cmdNo_Click(); });
    // Form_Load runs last because centring needs the final fixed size, and the focus can only go
    // to Yes once the buttons exist.
    Form_Load();
}

void ExitConfirmation::Form_Load() {
    if (QWidget* main = parentWidget()) {
        const QRect over = main->frameGeometry();
        // For an owner frame 800 pixels wide and a dialog 250 wide, the dialog's left edge lands
        // 275 pixels in from the frame's.
        move(over.x() + (over.width() - width()) / 2, over.y() + (over.height() - height()) / 2);
    }
    lblQuestion->setText("\nDo You Want To Close The Program...");
    cmdYes->setFocus();
    setWindowTitle("Closing Window...");
}

void ExitConfirmation::cmdYes_Click() {
    if (EndProgram) EndProgram();
}

void ExitConfirmation::cmdNo_Click() {
    close();
}

} // namespace tormuna
