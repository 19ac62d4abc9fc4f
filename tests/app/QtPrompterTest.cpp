#include "app/QtPrompter.h"
#include "MainWindowFixture.h"
#include "ModalWatch.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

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

// Letters typed while the program waited for another program's lock reach
// their box before the message box takes the keyboard (a window under a
// modal box takes no keys), and their handlers, meeting the same lock, add
// no message of their own.
TEST(QtPrompterTest, InputGivenDuringAWaitReachesItsBoxBeforeTheMessage) {
    QWidget window;
    auto* box = new QLineEdit(&window);
    window.show();
    box->setFocus();
    QtPrompter prompter;
    const std::string inUse = "The places file /home/u/zvbData2.db is in use by another program (database is "
                              "locked); try again when it has finished.";
    // On a real display a letter that comes while the box is up is lost.
    int underTheBox = 0;
    QObject::connect(box, &QLineEdit::textChanged, [&] {
        underTheBox += qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr;
        prompter.TellAfterInput(inUse);
    });
    // Typed during the wait: waiting in the queue, not yet delivered.
    for (const QChar c : QString("gr"))
        QCoreApplication::postEvent(box, new QKeyEvent(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, c));

    std::vector<QString> boxWhenShown;
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxWhenShown.push_back(box->text());
            EXPECT_EQ(shown->text().toStdString(), inUse);
            shown->close();
        }
    });
    closer.start();
    prompter.TellAfterInput(inUse);
    closer.stop();
    EXPECT_EQ(underTheBox, 0);
    EXPECT_EQ(boxWhenShown, std::vector<QString>{"gr"});
    EXPECT_EQ(box->text(), "gr");
}
