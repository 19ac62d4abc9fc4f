#include "app/QtPrompter.h"
#include "MainWindowFixture.h"
#include "ModalWatch.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace tormuna;
using tormuna::testing::ModalWatch;

namespace {

// Answers the message box once it is up, after noting how its text is shown.
struct Seen {
    Qt::TextFormat format = Qt::AutoText;
    QString text;
    QString title;
    int width = 0;
    int titleWidth = 0; // of the title in the box's font
};
ModalWatch::Act Answer(Seen& seen, QMessageBox::StandardButton answer) {
    return [&seen, answer](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box) return false;
        auto* label = box->findChild<QLabel*>("qt_msgbox_label");
        seen.format = label ? label->textFormat() : Qt::AutoText;
        seen.text = label ? label->text() : QString();
        seen.title = box->windowTitle();
        seen.width = box->width();
        seen.titleWidth = box->fontMetrics().horizontalAdvance(box->windowTitle());
        box->button(answer)->click();
        return true;
    };
}

} // namespace

// A place named like a link must not become one in the delete prompt.
TEST(QtPrompterTest, MarkupInAMessageIsShownAsWritten) {
    QtPrompter prompter;
    const std::string text = "Delete <a href=file:/etc>x</a>?\r\n<b>Agra</b>";
    Seen seen;
    ModalWatch watch(Answer(seen, QMessageBox::No));
    EXPECT_EQ(prompter.Show(text, Prompter::Buttons::YesNo), Prompter::Answer::No);
    EXPECT_EQ(seen.format, Qt::PlainText);
    EXPECT_EQ(seen.text, "Delete <a href=file:/etc>x</a>?\n<b>Agra</b>");
}

// The installation's addresses and footer are texts, not markup.
TEST(QtPrompterTest, InstallationTextsOnTheMainWindowArePlain) {
    StartUp f;
    for (const QLabel* label : {f.main->lblWebsite, f.main->lblMail, f.main->lblFooter})
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
}

// A window manager draws the title beside the window's icon and three buttons,
// some 24 pixels each: a box narrower than that shows an empty title bar.
TEST(QtPrompterTest, AShortMessageLeavesTheTitleBarRoomForItsTitle) {
    QtPrompter prompter;
    for (const char* text : {"Invalid Date", "Invalid Time", "Save Changes?", "Print has Completed."}) {
        Seen seen;
        ModalWatch watch(Answer(seen, QMessageBox::Ok));
        prompter.Show(text);
        EXPECT_EQ(seen.title, "Zorvath") << text;
        EXPECT_GE(seen.width, seen.titleWidth + 4 * 24) << text;
    }
}
