#pragma once
// The About box: the product's name with a notice and a credit of the
// installation; a key, a click on its frame or twenty seconds close it.
#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTimer;

namespace tormuna {

struct DataFileLocations;

class frmSpAu1 : public QWidget {
public:
    // over: the window it is centred over; the box has no owner.
    frmSpAu1(const DataFileLocations& where, QWidget* over = nullptr);

    void Form_KeyPress();
    void Frame1_Click();
    void Timer1_Timer();

    QFrame* Frame1;
    QLabel* Label1;
    QFrame* Line1;
    QPlainTextEdit* Text1;
    QLineEdit* Text2;
    QTimer* Timer1;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace tormuna
