#include "app/ShellWindows.h"
#include "MainWindowFixture.h"
#include "app/AboutBox.h"
#include "app/ProductsWindow.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace tormuna;

namespace {

// The main window with the desktop's address handler replaced by a record.
struct Shell : StartUp {
    std::vector<QUrl> opened;
    Shell() {
        main->Shell().Links.OpenUrl = [this](const QUrl& url) {
            opened.push_back(url);
            return true;
        };
    }
};

void Click(QWidget* w, QPoint at = {2, 2}) {
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    QCoreApplication::sendEvent(w, &release);
}

// Delivers what is posted, the deletes of closed windows included, until the
// condition holds: a few rounds, never a wait on the wall clock.
bool Eventually(const std::function<bool()>& done) {
    for (int round = 0; round < 5 && !done(); ++round) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return done();
}

} // namespace

TEST(AboutBoxTest, OneBoxThatKeysAndItsFrameClose) {
    Shell f;
    f.main->mnuHelp_Click();
    QPointer<AboutBox> box = f.main->Shell().About();
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->txtCredit->text(), "Tormuna - Effective Remedies through Zorvath");
    EXPECT_TRUE(box->txtNotice->toPlainText().contains("copyright"));
    f.main->mnuHelp_Click();
    EXPECT_EQ(f.main->Shell().About(), box.data());

    // The name label passes its click on to the frame: the box stays.
    Click(box->lblProduct);
    EXPECT_TRUE(box && box->isVisible());
    Click(box->fraAbout, {3, box->fraAbout->height() - 3});
    EXPECT_TRUE(Eventually([&] { return !box; }));

    f.main->mnuHelp_Click();
    box = f.main->Shell().About();
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QCoreApplication::sendEvent(box, &key);
    EXPECT_TRUE(Eventually([&] { return !box; }));
}

TEST(AboutBoxTest, ItsTimerClosesIt) {
    Shell f;
    f.main->mnuHelp_Click();
    QPointer<AboutBox> box = f.main->Shell().About();
    EXPECT_EQ(box->tmrClose->interval(), 20000);
    EXPECT_TRUE(box->tmrClose->isActive());
    // Its time is up: the timer's signal, without waiting for it.
    QMetaObject::invokeMethod(box->tmrClose, "timeout");
    EXPECT_TRUE(Eventually([&] { return !box; }));
}

TEST(ProductsWindowTest, ButtonsAndPicturesPairAsListed) {
    Shell f;
    f.main->mnuOps_Click();
    ProductsWindow* w = f.main->Shell().Products();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->ShownPicture(), w->picProduct(1));
    EXPECT_EQ(w->cmdMenu(14)->text(), "ABOUT  US");
    // The installation ships no pictures: the window says so instead of showing an empty box.
    EXPECT_EQ(w->picProduct(1)->text(), "There is no picture to show for this category.");

    // The seventh button from the top shows the tenth picture.
    w->cmdMenu(10)->click();
    EXPECT_EQ(w->ShownPicture(), w->picProduct(10));
    w->cmdMenu(4)->click();
    Click(w->picProduct(4));
    EXPECT_EQ(w->ShownPicture(), w->picProduct4A);
    w->cmdMenu(1)->click();
    Click(w->picProduct(1));
    EXPECT_EQ(w->ShownPicture(), w->picProduct1A);
    Click(w->picProduct1A);
    EXPECT_EQ(w->ShownPicture(), w->picProduct1A);

    w->cmdMenu(14)->click();
    w->cmdMenu(15)->click();
    ASSERT_EQ(f.opened.size(), 2u);
    EXPECT_EQ(f.opened[0], QUrl("https://www.example.org/"));
    EXPECT_EQ(f.opened[1].scheme(), "mailto");
    EXPECT_EQ(f.opened[1].path(), "info@example.org");
    EXPECT_EQ(QUrlQuery(f.opened[1]).queryItemValue("subject", QUrl::FullyDecoded),
              "Enquiry about your products and services");

    QPointer<ProductsWindow> gone = w;
    w->cmdMenu(13)->click();
    EXPECT_TRUE(Eventually([&] { return !gone; }));
    // Each showing starts on the first picture.
    f.main->mnuOps_Click();
    EXPECT_EQ(f.main->Shell().Products()->ShownPicture(), f.main->Shell().Products()->picProduct(1));
}

TEST(ProductsWindowTest, EscapeClosesIt) {
    Shell f;
    f.main->mnuOps_Click();
    QPointer<ProductsWindow> w = f.main->Shell().Products();
    ASSERT_NE(w, nullptr);
    // From a button that has the focus, as a user leaves it.
    w->cmdMenu(4)->setFocus();
    QTest::keyClick(w->cmdMenu(4), Qt::Key_Escape);
    EXPECT_TRUE(Eventually([&] { return !w; }));
}

TEST(MakerLinksTest, TheMainWindowsLinksOpenTheWebPageAndAMailToCompose) {
    Shell f;
    Click(f.main->lblWebsite);
    Click(f.main->lblMail);
    ASSERT_EQ(f.opened.size(), 2u);
    EXPECT_EQ(f.opened[0].toString(), f.main->lblWebsite->text());
    EXPECT_EQ(f.opened[1].path(), f.main->lblMail->text());
    EXPECT_EQ(QUrlQuery(f.opened[1]).queryItemValue("subject", QUrl::FullyDecoded),
              "Inquiry about Zorvath Software.");
    EXPECT_TRUE(f.prompt.Messages.empty());

    // An address that is no web page is not handed on.
    f.main->Shell().Links.Web = "file:///usr/bin/xterm";
    f.main->lblWebsite_Click();
    EXPECT_EQ(f.opened.size(), 2u);
    ASSERT_EQ(f.prompt.Messages.size(), 1u);
    // Mail failures are silent.
    f.main->Shell().Links.OpenUrl = [](const QUrl&) -> bool { throw std::runtime_error("no mail client"); };
    f.main->lblMail_Click();
    EXPECT_EQ(f.prompt.Messages.size(), 1u);
}
