#include "app/QtPrompter.h"
#include "MainWindowFixture.h"
#include "ModalWatch.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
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

namespace {

const std::string InUse =
    "The places file /home/u/zvbData2.db is in use by another program; try again when it "
    "has finished.";

// Notes each message box once it is up: its text, what the box under test
// held then, and how many message boxes were up at once. It is closed at the
// next look, so that its own event loop runs a while, as a person reads it.
class MessagesShown {
public:
    explicit MessagesShown(std::function<QString()> look = {}) : look_(std::move(look)) {
        closer_.setInterval(10);
        QObject::connect(&closer_, &QTimer::timeout, [this] {
            auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!shown) return;
            if (shown == noted_) {
                shown->close();
                return;
            }
            noted_ = shown;
            int up = 0;
            for (QWidget* w : QApplication::topLevelWidgets())
                up += qobject_cast<QMessageBox*>(w) && w->isVisible();
            Texts.push_back(shown->text().toStdString());
            Looks.push_back(look_ ? look_() : QString());
            MostUp = std::max(MostUp, up);
            if (WhileUp) std::exchange(WhileUp, {})();
        });
        closer_.start();
    }
    // Runs the event loop until `count` messages have come and gone, and a
    // while longer, so that one more would be seen too.
    void RunUntil(std::size_t count) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return Texts.size() >= count; }, 10000))
            << Texts.size() << " of " << count << " messages came";
        for (int i = 0; i < 10; ++i)
            QTest::qWait(10);
    }
    std::vector<std::string> Texts;
    std::vector<QString> Looks;
    int MostUp = 0;
    // Runs once, while the next box is up.
    std::function<void()> WhileUp;

private:
    std::function<QString()> look_;
    QPointer<QMessageBox> noted_;
    QTimer closer_;
};

} // namespace

// Letters typed while the program waited for another program's lock reach
// their box before the message box takes the keyboard (a window under a
// modal box takes no keys), and their handlers, meeting the same lock, add
// no message of their own. A click given during the wait runs once the
// failed handler has returned, not inside it, and its own message is shown.
TEST(QtPrompterTest, InputGivenDuringAWaitRunsAfterTheHandlerAndBeforeTheMessage) {
    QWidget window;
    auto* box = new QLineEdit(&window);
    auto* other = new QPushButton("Delete", &window);
    other->setGeometry(0, 40, 80, 30);
    window.show();
    box->setFocus();
    QtPrompter prompter;
    MessagesShown shown([&] { return box->text(); });

    bool inFailedHandler = false;
    // On a real display a letter that comes while the box is up is lost.
    int underTheBox = 0;
    QObject::connect(box, &QLineEdit::textChanged, [&] {
        underTheBox += qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr;
        prompter.TellAfterInput(InUse);
    });
    std::vector<bool> clickInsideFailedHandler;
    QObject::connect(other, &QPushButton::clicked, [&] {
        clickInsideFailedHandler.push_back(inFailedHandler);
        prompter.TellAfterInput(InUse);
    });

    // The handler that met the lock, as the event loop runs it.
    QTimer::singleShot(0, &window, [&] {
        inFailedHandler = true;
        // Typed and clicked during the wait: queued, not yet delivered.
        for (const QChar c : QString("gr"))
            QCoreApplication::postEvent(box,
                                        new QKeyEvent(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, c));
        const QPointF at(other->rect().center());
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            QCoreApplication::postEvent(
                other, new QMouseEvent(type, at, other->mapToGlobal(at), Qt::LeftButton,
                                       type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                       Qt::NoModifier));
        prompter.TellAfterInput(InUse);
        EXPECT_TRUE(shown.Texts.empty()) << "a message shown inside the failed handler";
        inFailedHandler = false;
    });
    shown.RunUntil(2);

    EXPECT_EQ(underTheBox, 0);
    EXPECT_EQ(box->text(), "gr");
    EXPECT_EQ(clickInsideFailedHandler, std::vector<bool>{false});
    EXPECT_EQ(shown.Texts, (std::vector<std::string>{InUse, InUse}));
    ASSERT_FALSE(shown.Looks.empty());
    EXPECT_EQ(shown.Looks.front(), "gr");
}

// A statement told after another is shown in its turn, never dropped because
// the earlier one was up or had just been shown, and never over it.
TEST(QtPrompterTest, EveryStatementToldIsShownInItsTurn) {
    const std::string other = "The places file /home/u/zvbData2.db cannot be read.";
    struct Case {
        const char* what;
        std::function<void(QtPrompter&, MessagesShown&)> tell;
        std::vector<std::string> shown;
    } const cases[] = {
        {"the same lock met again after its message",
         [](QtPrompter& p, MessagesShown& m) {
             p.TellAfterInput(InUse);
             m.RunUntil(1);
             p.TellAfterInput(InUse);
         },
         {InUse, InUse}},
        {"two statements told in one handler",
         [&](QtPrompter& p, MessagesShown&) {
             p.TellAfterInput(InUse);
             p.TellAfterInput(other);
         },
         {InUse, other}},
        {"a statement told while another is up",
         [&](QtPrompter& p, MessagesShown& m) {
             p.TellAfterInput(InUse);
             m.WhileUp = [&p, other] { p.TellAfterInput(other); };
         },
         {InUse, other}},
        {"the same lock met in a window that a click given during the wait opens",
         [](QtPrompter& p, MessagesShown& m) {
             // The handler that met the lock, with the click queued before it returns.
             QTimer::singleShot(0, [&p, &m] {
                 QTimer::singleShot(0, [&p, &m] {
                     QDialog window;
                     new QLineEdit(&window);
                     QTimer::singleShot(0, &window, [&p] { p.TellAfterInput(InUse); });
                     // Closed once both messages came, or, for a message lost, at a deadline.
                     QElapsedTimer open;
                     open.start();
                     QTimer closer;
                     QObject::connect(&closer, &QTimer::timeout, &window, [&] {
                         if (m.Texts.size() >= 2 || open.elapsed() > 5000) window.reject();
                     });
                     closer.start(10);
                     window.exec();
                 });
                 p.TellAfterInput(InUse);
             });
         },
         {InUse, InUse}},
        {"the same lock met by two handlers while no box has the keyboard",
         [](QtPrompter& p, MessagesShown&) {
             if (QWidget* box = QApplication::focusWidget()) box->clearFocus();
             p.TellAfterInput(InUse);
             p.TellAfterInput(InUse);
         },
         {InUse, InUse}},
        {"a message shown at once by a later handler",
         [&](QtPrompter& p, MessagesShown&) {
             p.TellAfterInput(InUse);
             QTimer::singleShot(0, [&p, other] { p.Show(other); });
         },
         {InUse, other}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window;
        (new QLineEdit(&window))->setFocus();
        window.show();
        QtPrompter prompter;
        MessagesShown shown;
        c.tell(prompter, shown);
        shown.RunUntil(c.shown.size());
        EXPECT_EQ(shown.Texts, c.shown);
        EXPECT_EQ(shown.MostUp, 1);
    }
}
