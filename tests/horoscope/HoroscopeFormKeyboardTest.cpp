// The horoscope form used from the keyboard, shown as a user sees it.
#include "HoroscopeFormFixture.h"
#include "RecordingPrompter.h"

#include "platform/surface/PainterSurface.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace tormuna;
using namespace tormuna::testing;

namespace {

// A message box runs an event loop of its own: a form closed before it
// showed is deleted while it is open.
struct LoopingPrompter : RecordingPrompter {
    Answer Show(const std::string& text, Buttons buttons, const std::string& title) override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return RecordingPrompter::Show(text, buttons, title);
    }
};

void Key(QWidget* to, int key, const QString& text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QCoreApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QCoreApplication::sendEvent(to, &release);
    QCoreApplication::processEvents();
}

HoroscopeForm& Shown(ReportFixture& f) {
    HoroscopeForm& form = f.Ready();
    form.show();
    form.activateWindow();
    QApplication::setActiveWindow(&form);
    QCoreApplication::processEvents();
    f.prompt.Messages.clear();
    return form;
}

} // namespace

TEST(HoroscopeFormClose, AClosingFormRunsNoPendingDateOrTimeCheck) {
    for (int box = 0; box <= 1; ++box) {
        ReportFixture f;
        LoopingPrompter loop;
        f.s.Prompt = &loop;
        HoroscopeForm& form = Shown(f);
        QLineEdit* edit = box == 0 ? form.txtDOB(0) : form.txtTOB(0);
        edit->setText("x");
        // The focus leaves the box: its check waits for the event loop.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(edit, &out);
        form.close();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        EXPECT_TRUE(loop.Messages.empty()) << box;
        EXPECT_EQ(f.host->Form(), nullptr) << box;
        EXPECT_FALSE(f.s.Horoscope.Loaded) << box;
    }
}

TEST(HoroscopeFormKeys, TheKeyboardReachesOnlyWhatIsSeen) {
    ReportFixture f;
    HoroscopeForm& form = Shown(f);
    ASSERT_EQ(form.focusWidget(), form.cmdHoro);

    // Typed right after the form opens: nothing takes it.
    Key(form.focusWidget(), Qt::Key_Q, "Q");
    Key(form.focusWidget(), Qt::Key_Down);
    EXPECT_EQ(form.txtName(0)->text(), "Asha");
    EXPECT_EQ(form.cmbCharting->currentIndex(), 0);

    // Tab goes round the visible controls only.
    std::set<QWidget*> visited;
    for (int i = 0; i < 8; ++i) {
        Key(form.focusWidget(), Qt::Key_Tab);
        QWidget* at = form.focusWidget();
        ASSERT_NE(at, nullptr);
        EXPECT_TRUE(at->isVisible()) << at->metaObject()->className();
        visited.insert(at);
    }
    EXPECT_EQ(visited, (std::set<QWidget*>{form.cmdHoro, form.cmdVarsha, form.cmdBoth, form.cmbGraha,
                                           form.cmbVGraha, form.cmbVYear}));

    // Escape leaves the form open.
    Key(form.focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(f.host->Form(), &form);
}

TEST(HoroscopeFormKeys, PlanetListsTakeNoTypedEntries) {
    ReportFixture f;
    HoroscopeForm& form = Shown(f);
    for (QComboBox* list : {form.cmbGraha, form.cmbVGraha}) {
        list->setFocus();
        for (const char* c : {"x", "y", "z"})
            Key(list, Qt::Key_X + (c[0] - 'x'), c);
        Key(list, Qt::Key_Return);
        EXPECT_EQ(list->count(), 9);
        EXPECT_EQ(list->findText("xyz"), -1);
    }
}

TEST(HoroscopeFormKeys, EnterInTheYearBoxRedrawsAndOpensNoReport) {
    ReportFixture f;
    HoroscopeForm& form = Shown(f);
    form.cmbVYear->setFocus();
    QCoreApplication::processEvents();
    form.cmbVYear->setCurrentIndex(1);
    form.PreviewPic().Cls();
    Key(form.cmbVYear, Qt::Key_Return);
    EXPECT_EQ(f.shown, 0);
    EXPECT_EQ(f.s.Birth.Name, "Asha");
    EXPECT_TRUE(form.isVisible());
}

TEST(HoroscopeFormKeys, EachAltKeyHasOneOwnerAndAltHIsTheHoroscopeReport) {
    ReportFixture f;
    HoroscopeForm& form = Shown(f);
    std::map<int, QStringList> owners;
    const auto own = [&owners](const QString& text) {
        if (const QKeySequence key = QKeySequence::mnemonic(text); !key.isEmpty())
            owners[key[0].toCombined()] << text;
    };
    for (const QAction* a : form.findChild<QMenuBar*>()->actions())
        own(a->text());
    // Every button counts, the parked ones too: a hidden owner still shares its key.
    for (const QAbstractButton* b : form.findChildren<QAbstractButton*>())
        own(b->text());
    ASSERT_GE(owners.size(), 4u);
    for (const auto& [key, texts] : owners)
        EXPECT_EQ(texts.size(), 1) << texts.join(" and ").toStdString();

    // Alt+H is the report's alone.
    EXPECT_EQ(owners[QKeySequence(Qt::ALT | Qt::Key_H)[0].toCombined()], QStringList{"&HoroScope"});
    EXPECT_EQ(form.cmdHoro->shortcut(), QKeySequence(Qt::ALT | Qt::Key_H));
}
