/*
 * Tests two helpers of the input boxes. LeadingWhole reads the whole number at the start of a
 * text. The watch set by WatchInput with a SelectingBox check must run its check when the focus
 * moves to another control of the same window, and not when a menu, a pop-up or another window
 * holds the focus for a while. The focus cases use a real shown and active main window, and Settle
 * lets the events land after each step.
 */
#include "horoscope/InputBoxes.h"
#include "ActiveWindow.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>

using namespace tormuna;
using tormuna::testing::Settle;
using tormuna::testing::ShowActive;

namespace {

TEST(InputBoxTexts, LeadingWholeReadsTheFirstNumberOfAnyText) {
    // Leading spaces are skipped and one sign is taken. Reading stops at the first non-digit and
    // after nine digits, so "1234567890" gives 123456789. A text not starting with a number, "-"
    // alone or an empty text gives 0. 100000 spaces before "5" still give 5, as does "5" followed
    // by 100000 letters. Failure messages show only the first 20 characters.
    const std::string many(100000, ' ');
    const struct {
        std::string text;
        long value;
    } cases[] = {{"2024", 2024},
                 {"  42 years", 42},
                 {"-7", -7},
                 {"+3x", 3},
                 {"1234567890", 123456789}, // nine digits at most
                 {"x12", 0},
                 {"", 0},
                 {"-", 0},
                 {many + "5", 5},
                 {"5" + std::string(100000, 'x'), 5}};
    for (const auto& c : cases)
        EXPECT_EQ(LeadingWhole(c.text), c.value) << c.text.substr(0, 20);
}

// The checks of a box run when the user moves on to another control of its
// window, and not when a menu, a pop-up or another window takes the focus for
// a while: the box is still the one being filled in.
TEST(InputBoxFocus, TheCheckRunsWhenTheFocusMovesToAnotherControlOfTheWindow) {
    QMainWindow window;
    auto* client = new QWidget(&window);
    window.setCentralWidget(client);
    auto* layout = new QVBoxLayout(client);
    auto* box = new QLineEdit(client);
    auto* other = new QLineEdit(client);
    auto* label = new QLabel("&Other", client);
    // As the buddy of "&Other", the label makes Alt+O move the focus to the other box without a
    // click.
    label->setBuddy(other);
    for (QWidget* w :
         {static_cast<QWidget*>(box), static_cast<QWidget*>(label), static_cast<QWidget*>(other)})
        layout->addWidget(w);
    int exits = 0;
    QMenu* file = window.menuBar()->addMenu("&File");
    file->addAction("E&xit", [&] { ++exits; });
    QMenu popup;
    popup.addAction("Copy");
    int checks = 0;
    // checks counts how often the box's check ran, and exits counts how often File > Exit was
    // chosen.
    WatchInput(box, SelectingBox([&] { ++checks; }));

    window.show();
    ASSERT_TRUE(ShowActive(window));

    // A separate top-level window plays the part of another program.
    QLineEdit elsewhere; // another program's window
    const struct Case {
        const char* move;
        std::function<void()> leave;
        bool checked;
        int exits = 0;
    } cases[] = {
        {"Tab", [&] { QTest::keyClick(box, Qt::Key_Tab); }, true},
        {"Shift+Tab", [&] { QTest::keyClick(box, Qt::Key_Backtab, Qt::ShiftModifier); }, true},
        {"a click on another box",
         [&] {
             // The click goes to the window's native handle at a point inside the other box,
             // mapped into window coordinates, so it travels the same path as a real mouse click.
             QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                               other->mapTo(&window, QPoint(5, 5)));
         },
         true},
        {"a label's access key", [&] { QTest::keyClick(&window, Qt::Key_O, Qt::AltModifier); }, true},
        {"File > Exit by its keys",
         [&] {
             QTest::keyClick(&window, Qt::Key_F, Qt::AltModifier);
             Settle();
             QWidget* menu = QApplication::activePopupWidget();
             ASSERT_EQ(menu, file);
             // X is Exit's access key. The action runs (exits is 1), but the focus never reached
             // another control, so no check runs.
             QTest::keyClick(menu, Qt::Key_X);
         },
         false, 1},
        {"Alt+F, then Escape twice",
         [&] {
             QTest::keyClick(&window, Qt::Key_F, Qt::AltModifier);
             Settle();
             ASSERT_EQ(QApplication::activePopupWidget(), file);
             // The first Escape closes the menu and the second leaves the menu bar, which returns
             // the focus to the box unchecked.
             QTest::keyClick(file, Qt::Key_Escape);
             Settle();
             QTest::keyClick(window.menuBar(), Qt::Key_Escape);
         },
         false},
        {"a pop-up menu",
         [&] {
             popup.popup(box->mapToGlobal(QPoint(5, 5)));
             Settle();
             popup.close();
         },
         false},
        {"another window", [&] { ASSERT_TRUE(ShowActive(elsewhere)); }, false},
    };
    // Each case reactivates the window, puts the focus back in the box, zeroes both counters,
    // leaves the box its own way and compares the counts.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.move);
        ASSERT_TRUE(ShowActive(window));
        box->setFocus(Qt::MouseFocusReason);
        Settle();
        ASSERT_TRUE(box->hasFocus());
        checks = 0;
        exits = 0;
        c.leave();
        Settle();
        EXPECT_EQ(checks, c.checked ? 1 : 0);
        EXPECT_EQ(exits, c.exits);
        // checks is not reset here. Going from 0 to exactly 1 shows the interruption ran no check
        // and the real move ran it once.
        if (!c.checked) {
            // Back in the box: leaving it for another control checks it then.
            ASSERT_TRUE(ShowActive(window));
            box->setFocus(Qt::MouseFocusReason);
            Settle();
            QTest::keyClick(box, Qt::Key_Tab);
            Settle();
            EXPECT_EQ(checks, 1);
        }
    }
    elsewhere.close();
}

} // namespace
