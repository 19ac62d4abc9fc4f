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

class AboutBox : public QWidget {
public:
    // over: the window it is centred over; the box has no owner.
    AboutBox(const DataFileLocations& where, QWidget* over = nullptr);

    void Form_KeyPress();
    void fraAbout_Click();
    void tmrClose_Timer();

    QFrame* fraAbout;
    QLabel* lblProduct;
    QFrame* linDivider;
    QPlainTextEdit* txtNotice;
    QLineEdit* txtCredit;
    QTimer* tmrClose;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace tormuna
