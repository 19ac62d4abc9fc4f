#pragma once
// The exit confirmation: the only way to end the program.
#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

namespace tormuna {

class ExitConfirmation : public QDialog {
public:
    // owner: the window it is centred over.
    explicit ExitConfirmation(QWidget* owner = nullptr);

    void Form_Load();
    void cmdYes_Click();
    void cmdNo_Click();

    // Ends the program (quits the application by default).
    std::function<void()> EndProgram;

    QLabel* lblQuestion;
    QPushButton* cmdYes;
    QPushButton* cmdNo;
};

} // namespace tormuna
