// Every window's words fit their boxes at the program's own fonts: each text
// lies within the part of its control that the style draws it in, and each
// control lies inside the frame that holds it, below the frame's title.
#include "ActiveWindow.h"
#include "LineEditLook.h"
#include "MainWindowFixture.h"
#include "ModalWatch.h"
#include "QtFiles.h"
#include "app/AboutBox.h"
#include "app/ExitConfirmation.h"
#include "app/ProductsWindow.h"
#include "app/ShellWindows.h"
#include "app/SplashWindow.h"
#include "horoscope/HoroscopeForm.h"
#include "output/SettingsStore.h"
#include "output/windows/MasterSettings.h"
#include "places/PlaceEditor.h"
#include "places/PlaceSearch.h"
#include "places/TimeZoneEditor.h"
#include "platform/widgets/DBCombo.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/FormControls.h"
#include "report/PreviewWindow.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace tormuna;
using tormuna::testing::ShowsItsStart;

namespace {

// The text as drawn: "&&" is an ampersand, a single "&" marks the access key.
QString Drawn(const QString& text) {
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        out += text[i];
    }
    return out;
}

std::string Describe(const QWidget* w, const QString& text) {
    std::string name = w->metaObject()->className();
    if (!w->objectName().isEmpty()) name += " " + w->objectName().toStdString();
    return name + " \"" + text.toStdString() + "\"";
}

std::string Size(QSize s) {
    return std::to_string(s.width()) + "x" + std::to_string(s.height());
}

// Texts that need more room than the rectangle they are drawn in.
void CheckText(std::vector<std::string>& out, const QWidget* w, const QString& text, QSize need, QRect room) {
    if (need.width() <= room.width() && need.height() <= room.height()) return;
    out.push_back(Describe(w, text) + " needs " + Size(need) + " px, has " + Size(room.size()));
}

QSize LineSize(const QFontMetrics& fm, const QString& text) {
    return {fm.horizontalAdvance(text), fm.height()};
}

void CheckLabel(std::vector<std::string>& out, const QLabel* l) {
    if (l->text().isEmpty()) return;
    const QFontMetrics fm = l->fontMetrics();
    // A label that fills its own background shows its edges: its text keeps
    // the room a label keeps inside a frame, half an x on either side.
    const int m = l->margin();
    const int indent = l->autoFillBackground() ? fm.horizontalAdvance(u'x') / 2 : 0;
    const QRect room = l->contentsRect().adjusted(m + indent, m, -m - indent, -m);
    int flags = static_cast<int>(l->alignment());
    if (l->wordWrap()) flags |= Qt::TextWordWrap;
    const QRect need = fm.boundingRect(room, flags, l->text());
    CheckText(out, l, l->text(), need.size(), room);
}

void CheckButton(std::vector<std::string>& out, QAbstractButton* b) {
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<QCheckBox*>(b)) contents = QStyle::SE_CheckBoxContents;
    if (qobject_cast<QRadioButton*>(b)) contents = QStyle::SE_RadioButtonContents;
    if (auto* p = qobject_cast<QPushButton*>(b); p && (p->autoDefault() || p->isDefault()))
        opt.features |= QStyleOptionButton::AutoDefaultButton;
    const QRect room = b->style()->subElementRect(contents, &opt, b);
    QSize need = b->fontMetrics().size(Qt::TextShowMnemonic, b->text());
    // A push button's word keeps the style's margin off its bevel; above and
    // below, the line's own height leaves room enough.
    if (qobject_cast<QPushButton*>(b))
        need.rwidth() += b->style()->pixelMetric(QStyle::PM_ButtonMargin, &opt, b);
    if (!b->icon().isNull()) need.rwidth() += b->iconSize().width() + 4;
    CheckText(out, b, Drawn(b->text()), need, room);
}

// A name of the places file (a zone, a place) may be longer than any box;
// it must then read from its first letter, as a person reads it.
void CheckName(std::vector<std::string>& out, const QWidget* w, QLineEdit* e, QSize need, QRect room) {
    if (need.width() <= room.width() || need.height() > room.height()) {
        CheckText(out, w, e->text(), need, room);
        return;
    }
    if (e->hasFocus()) {
        out.push_back(Describe(w, e->text()) + " has the focus; look at it after it is left");
        return;
    }
    if (!ShowsItsStart(e)) out.push_back(Describe(w, e->text()) + " shows its end, cut at its start");
}

// Each entry of a fixed list must read whole in the box once chosen. A list
// of data rows (zones, places) is checked on the row it shows: rows are
// names of any length, and its drop-down shows each whole.
void CheckCombo(std::vector<std::string>& out, QComboBox* c) {
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.editable = c->isEditable();
    opt.frame = c->hasFrame();
    const QRect room = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
    if (qobject_cast<DBCombo*>(c)) {
        CheckName(out, c, c->lineEdit(), LineSize(c->fontMetrics(), c->currentText()), room);
        return;
    }
    QStringList texts{c->currentText()};
    for (int i = 0; i < c->count(); ++i)
        texts << c->itemText(i);
    for (const QString& t : texts)
        CheckText(out, c, t, LineSize(c->fontMetrics(), t), room);
}

// The box's text area as the line edit lays it out: inside its frame, less
// its text margins and the two pixels it keeps on either side.
void CheckLineEdit(std::vector<std::string>& out, QLineEdit* e) {
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    const QMargins tm = e->textMargins();
    const QRect room = e->style()
                           ->subElementRect(QStyle::SE_LineEditContents, &opt, e)
                           .adjusted(2 + tm.left(), tm.top(), -2 - tm.right(), -tm.bottom());
    const QSize need = LineSize(e->fontMetrics(), e->text());
    if (dynamic_cast<TextBox*>(e))
        CheckName(out, e, e, need, room);
    else
        CheckText(out, e, e->text(), need, room);
}

bool IsFrame(const QWidget* w) {
    if (qobject_cast<const QGroupBox*>(w)) return true;
    auto* f = qobject_cast<const QFrame*>(w);
    return f && f->metaObject() == &QFrame::staticMetaObject && f->frameShape() != QFrame::NoFrame;
}

// The words a control shows, to name it by.
QString Shown(const QWidget* w) {
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return Drawn(b->text());
    if (auto* c = qobject_cast<const QComboBox*>(w)) return c->currentText();
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
    if (auto* g = qobject_cast<const QGroupBox*>(w)) return Drawn(g->title());
    return {};
}

// Where a frame's controls may stand: inside its outline and below its title.
QRect Inside(QWidget* parent) {
    if (auto* g = qobject_cast<QGroupBox*>(parent)) {
        QStyleOptionGroupBox opt;
        opt.initFrom(g);
        opt.text = g->title();
        opt.lineWidth = 1;
        opt.subControls = QStyle::SC_GroupBoxFrame;
        if (!g->title().isEmpty()) opt.subControls |= QStyle::SC_GroupBoxLabel;
        if (g->isCheckable()) opt.subControls |= QStyle::SC_GroupBoxCheckBox;
        opt.textAlignment = g->alignment();
        if (g->isFlat()) opt.features |= QStyleOptionFrame::Flat;
        QStyle* st = g->style();
        QRect frame =
            st->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxFrame, g).adjusted(1, 1, -1, -1);
        const QRect title = st->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
        if (!g->title().isEmpty()) frame.setTop(std::max(frame.top(), title.bottom() + 1));
        return frame;
    }
    if (IsFrame(parent)) return parent->contentsRect();
    return parent->rect();
}

// A frame's title must stand inside the frame.
void CheckTitle(std::vector<std::string>& out, QGroupBox* g) {
    if (g->title().isEmpty()) return;
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    opt.text = g->title();
    opt.lineWidth = 1;
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    opt.textAlignment = g->alignment();
    const QRect title = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
    const QSize need = g->fontMetrics().size(Qt::TextShowMnemonic, g->title());
    CheckText(out, g, Drawn(g->title()), need, QRect(title.topLeft(), g->rect().bottomRight()));
}

// Widgets that are parts of another control, laid out by Qt itself.
bool PartOfAControl(const QWidget* w, const QWidget* window) {
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractScrollArea*>(p) ||
            qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QCalendarWidget*>(p) ||
            qobject_cast<const QMenuBar*>(p))
            return true;
    return false;
}

using Clips = std::map<const QWidget*, const char*>;

bool Clipped(const QWidget* w, const QWidget* window, const Clips& clips) {
    for (; w && w != window; w = w->parentWidget())
        if (clips.count(w)) return true;
    return false;
}

struct Looked {
    int controls = 0;
    std::vector<std::string> misfits;
};

// What does not fit in one window, shown as it is after the steps that
// opened it; `clips` names the controls whose text is meant to be cut or
// scrolled, with the reason.
Looked Misfits(QWidget* window, const Clips& clips) {
    Looked looked;
    std::vector<std::string>& out = looked.misfits;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->isWindow() || !w->isVisibleTo(window) || PartOfAControl(w, window) ||
            Clipped(w, window, clips))
            continue;
        ++looked.controls;
        if (auto* l = qobject_cast<QLabel*>(w)) CheckLabel(out, l);
        if (auto* b = qobject_cast<QAbstractButton*>(w)) CheckButton(out, b);
        if (auto* c = qobject_cast<QComboBox*>(w)) CheckCombo(out, c);
        if (auto* e = qobject_cast<QLineEdit*>(w)) CheckLineEdit(out, e);
        if (auto* g = qobject_cast<QGroupBox*>(w)) CheckTitle(out, g);
        // A control lies inside its frame, below the title, and inside its
        // window; a plain container (a window's client) may be larger than a
        // small screen's window, its controls may not.
        QWidget* parent = w->parentWidget();
        const bool container = w->metaObject() == &QWidget::staticMetaObject;
        if ((parent == window && qobject_cast<QMainWindow*>(window)) || (container && !IsFrame(parent)))
            continue;
        if (!Inside(parent).contains(w->geometry())) {
            auto* g = qobject_cast<QGroupBox*>(parent);
            out.push_back(Describe(w, Shown(w)) + " at " + Size(w->size()) + "+" + std::to_string(w->x()) +
                          "+" + std::to_string(w->y()) + " crosses the edge or title of " +
                          Describe(parent, g ? g->title() : QString()));
        }
    }
    return looked;
}

using Look = std::function<void(QWidget* window, const Clips& clips)>;

struct Window {
    const char* name;
    // Opens the window as a user does, from the main window after its load, and looks at it.
    std::function<void(StartUp&, const Look&)> open;
    // What the user's files hold before the program starts.
    std::function<void()> beforeLoad = {};
};

void Modal(const std::function<void()>& command, const Look& look,
           const std::function<Clips(QWidget*)>& clipsOf = {}) {
    tormuna::testing::ModalWatch watch(
        tormuna::testing::LookThenClose([&](QWidget* w) { look(w, clipsOf ? clipsOf(w) : Clips{}); }));
    command();
}

Clips MainClips(MainWindow& m) {
    return {{m.txtPanel, "a text panel: its lines wrap and scroll"},
            {m.txtHeading, "the panel's heading, as long as the topic's"},
            {m.lblFooter, "the credit line scrolls across the window"}};
}

// Every window with controls; the chart window has none, only its drawing.
const Window Windows[] = {
    {"main window",
     [](StartUp& f, const Look& look) {
         MainWindow& m = *f.main;
         m.showMaximized();
         m.lblKundli_MouseMove(); // the chart commands unfold
         look(&m, MainClips(m));
     }},
    {"horoscope form",
     [](StartUp& f, const Look& look) {
         f.main->ShowHoroscopeForm = [&](HoroscopeForm& form) {
             form.show();
             Clips clips{{form.txtHGraha, "a text panel: its lines wrap and scroll"},
                         {form.txtVGraha, "a text panel: its lines wrap and scroll"}};
             for (QWidget* view : {form.demoPic, form.picChart})
                 for (QWidget* canvas : view->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                     clips[canvas] = "a page-sized canvas, seen through its view";
             look(&form, clips);
         };
         f.main->CmdProceed_Click();
     }},
    {"preview",
     [](StartUp& f, const Look& look) {
         f.main->ShowHoroscopeForm = [&](HoroscopeForm& form) {
             form.ShowPreview = [&](PreviewWindow& preview) {
                 preview.show();
                 look(&preview, {{preview.PreviewPicWidget(), "the page canvas, panned by the scroll bars"}});
             };
             form.cmdHoro_Click();
         };
         f.main->CmdProceed_Click();
     }},
    {"preview of the dictionary",
     [](StartUp& f, const Look& look) {
         f.main->ShowPreview = [&](PreviewWindow& preview) {
             preview.show();
             look(&preview, {{preview.PreviewPicWidget(), "the page canvas, panned by the scroll bars"}});
         };
         f.main->lblDic_Click();
     }},
    {"Master Settings",
     [](StartUp& f, const Look& look) {
         Modal([&] { f.main->mnuFile_Setting_Click(); }, look,
               [](QWidget* w) {
                   return Clips{{dynamic_cast<MasterSettings*>(w)->txtPicture,
                                 "a path of any length, scrolled in its box"}};
               });
     },
     [] {
         // The border picture's path is as long as the folders it lies in.
         const std::string path = "/opt/" + std::string(80, 'x') + "/Images/ZV.wmf";
         const QString file = QString::fromStdString(UserSettingsFile().string());
         ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
         ASSERT_TRUE(tormuna::testing::WriteBytes(
             file, QByteArray::fromStdString("[Settings]\nBorder%20File=" + path + "\n")));
     }},
    {"main window, with a zone name longer than its box",
     [](StartUp& f, const Look& look) {
         MainWindow& m = *f.main;
         m.showMaximized();
         DBCombo* zones = m.Panel(0)->cmbZones;
         const QString name = "Australia (UTC+10:00) [150E00]";
         // Picked from the list.
         SCOPED_TRACE("picked");
         zones->showPopup();
         zones->view()->setCurrentIndex(zones->model()->index(zones->findText(name), 0));
         QTest::keyClick(zones->view(), Qt::Key_Return);
         QCoreApplication::processEvents();
         look(&m, MainClips(m));
         // Typed, and left by Tab.
         SCOPED_TRACE("typed");
         // The focus leaves a box only in the active window, which the
         // closed list left none.
         ASSERT_TRUE(tormuna::testing::ShowActive(m));
         zones->setFocus(Qt::TabFocusReason);
         zones->lineEdit()->clear();
         QTest::keyClicks(zones->lineEdit(), name);
         QTest::keyClick(zones->lineEdit(), Qt::Key_Tab);
         QCoreApplication::processEvents();
         look(&m, MainClips(m));
         // After the places editor, which lists the zone again.
         SCOPED_TRACE("editor");
         {
             tormuna::testing::ModalWatch closeIt([](QWidget* w) { return w->close(); });
             m.Panel(0)->cmdNewLatLong->click();
         }
         QCoreApplication::processEvents();
         look(&m, MainClips(m));
     }},
    {"country search, with a zone name longer than its box",
     [](StartUp& f, const Look& look) {
         Modal([&] { f.main->mnuSetting_Time_Click(); },
               [&](QWidget* w, const Clips&) {
                   auto* search = dynamic_cast<PlaceSearch*>(w);
                   search->txtSText->setText("South Georgia");
                   search->grdResults->selectRow(0);
                   search->grdResults_Click();
                   look(w, {});
                   // Corrected by the user, who leaves it for the next box.
                   search->txtCountry->setFocus(Qt::MouseFocusReason);
                   search->txtCountry->end(false);
                   QTest::keyClick(search->txtCountry, Qt::Key_Tab);
                   QCoreApplication::processEvents();
                   look(w, {});
               });
     }},
    {"place search",
     [](StartUp& f, const Look& look) { Modal([&] { f.main->mnuSetting_Place_Click(); }, look); }},
    {"country search",
     [](StartUp& f, const Look& look) { Modal([&] { f.main->mnuSetting_Time_Click(); }, look); }},
    {"place editor",
     [](StartUp& f, const Look& look) { Modal([&] { f.main->Panel(0)->cmdNewLatLong->click(); }, look); }},
    {"zone editor",
     [](StartUp& f, const Look& look) {
         TimeZoneEditor w({f.s, f.s, f.s.Hooks.ZoneLists}, f.main.get());
         w.show();
         look(&w, {});
     }},
    {"About box",
     [](StartUp& f, const Look& look) {
         f.main->mnuHelp_Click();
         look(f.main->Shell().About(), {});
     }},
    {"products and services",
     [](StartUp& f, const Look& look) {
         f.main->mnuOps_Click();
         look(f.main->Shell().Products(), {});
     }},
    {"exit confirmation",
     [](StartUp& f, const Look& look) {
         f.main->show();
         f.main->close();
         look(f.main->LogOut(), {});
     }},
    {"splash window",
     [](StartUp&, const Look& look) {
         SplashWindow w;
         w.show();
         look(&w, {});
     }},
};

} // namespace

TEST(WordsFitTest, EveryWindowsWordsFitTheirBoxesAndFrames) {
    for (const Window& row : Windows) {
        StartUp f(row.beforeLoad);
        bool looked = false;
        row.open(f, [&](QWidget* window, const Clips& clips) {
            ASSERT_NE(window, nullptr) << row.name;
            looked = true;
            QCoreApplication::processEvents(); // a maximized window takes its size
            const Looked seen = Misfits(window, clips);
            EXPECT_GT(seen.controls, 0) << "nothing was looked at in the " << row.name;
            for (const std::string& misfit : seen.misfits)
                ADD_FAILURE() << "in the " << row.name << ": " << misfit;
        });
        EXPECT_TRUE(looked) << row.name << " was not opened";
    }
}
