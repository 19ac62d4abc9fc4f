#include "places/PlaceEditor.h"
#include "places/PlaceSearch.h"
#include "places/TimeZoneEditor.h"

#include "ActiveWindow.h"
#include "PlacesFixture.h"
#include "platform/widgets/DBGrid.h"

#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

using namespace tormuna;
using namespace tormuna::testing;

namespace {

// The places windows while another program (a backup, a database browser)
// holds the file: the user hears the opening's words, keeps what was typed,
// and nothing is half saved.
class LockedPlaces : public PlacesSession {
protected:
    void SetUp() override {
        PlacesSession::SetUp();
        db->NameForUser("The places file " + (dir / "zvbData2.db").string());
        db->BusyTimeout(100); // how long is the database test's matter
        holder = Database::Open(dir / "zvbData2.db");
    }
    void Lock() { holder->ExecuteScript("BEGIN EXCLUSIVE"); }
    void LetGo() { holder->ExecuteScript("ROLLBACK"); }
    // All rows of both tables: a refused write must leave them as they were.
    std::vector<std::string> Rows() {
        auto rows = Column("SELECT \"Country\" || '|' || \"Zone\" FROM Countries ORDER BY 1");
        for (auto& r : Column("SELECT \"PlaceName\" || '|' || \"Latitude\" || '|' || \"Longitude\" || '|' || "
                              "\"Country ID\" FROM Places ORDER BY 1"))
            rows.push_back(r);
        return rows;
    }

    std::shared_ptr<Database> holder;
    const std::string inUse = "The places file " + (dir / "zvbData2.db").string() +
                              " is in use by another program; try again when it has finished.";
    // A save that the lock stopped at any step.
    const std::string unsaved = "The places file " + (dir / "zvbData2.db").string() +
                                " is in use by another program; nothing was saved; try again when it has "
                                "finished.";
};

void Fill(const std::vector<std::pair<TextBox*, const char*>>& boxes) {
    for (const auto& [box, text] : boxes)
        box->SetText(text);
}

// A place at 27N40 typed into the place search window's boxes.
void TypePlace(PlaceSearch& w, const char* country, const char* place, const char* east,
               const char* minutes) {
    Fill({{w.txtCountry, country},
          {w.txtPlace, place},
          {w.txtLatitude(0), "27"},
          {w.txtLatitude(1), "40"},
          {w.txtLatitude(2), "N"},
          {w.txtLongitude(0), east},
          {w.txtLongitude(1), minutes},
          {w.txtLongitude(2), "E"}});
}

std::string Boxes(const std::vector<TextBox*>& boxes) {
    std::string t;
    for (const TextBox* b : boxes)
        t += b->Text() + "|";
    return t;
}

TEST_F(LockedPlaces, EveryRoadOfThePlacesWindowsTellsTheLockAndKeepsWhatWasTyped) {
    // Each road: the window as the user left it before the other program
    // took the file, the work that meets the lock, the questions asked on
    // the way, the boxes that must still hold what was typed, and whether
    // the work was a save that the lock stopped.
    struct Road {
        const char* name;
        std::function<std::unique_ptr<QWidget>()> open;
        std::function<void(QWidget&)> work;
        Messages asked;
        std::function<std::string(QWidget&)> kept;
        std::string keptText;
        bool save = false;
    };
    const auto search = [this](PlaceSearch::Mode mode) {
        auto w = std::make_unique<PlaceSearch>(s);
        w->SetMode(mode);
        return w;
    };
    const auto placeBoxes = [](QWidget& w) {
        auto& p = static_cast<PlaceSearch&>(w);
        return Boxes({p.txtCountry, p.txtPlace, p.txtLatitude(0), p.txtLatitude(1), p.txtLatitude(2),
                      p.txtLongitude(0), p.txtLongitude(1), p.txtLongitude(2)});
    };
    const auto typedPlace = [search](PlaceSearch::Mode mode) {
        return [search, mode] {
            auto w = search(mode);
            TypePlace(*w, "Nepal", "Patan", "85", "19");
            return std::unique_ptr<QWidget>(std::move(w));
        };
    };
    const auto clickedAgra = [this, search] {
        auto w = search(PlaceSearch::Mode::Places);
        w->txtSText->SetText("Agra");
        w->grdResults->setCurrentCell(0, 0);
        w->grdResults_Click();
        w->txtPlace->SetText("Agra Cantt");
        return std::unique_ptr<QWidget>(std::move(w));
    };
    const auto zoneEditor = [this] {
        auto w = std::make_unique<TimeZoneEditor>(s);
        w->cmdAdd->click();
        w->txtCity->SetText("Japan");
        w->txtLongitude(0)->SetText("135");
        w->txtLongitude(1)->SetText("00");
        return std::unique_ptr<QWidget>(std::move(w));
    };
    const auto zoneBoxes = [](QWidget& w) {
        auto& z = static_cast<TimeZoneEditor&>(w);
        return Boxes({z.txtCity, z.txtLongitude(0), z.txtLongitude(1), z.txtLongitude(2)});
    };
    const auto placeEditor = [this] {
        ChooseZone(india);
        auto w = std::make_unique<PlaceEditor>(s);
        w->cmdAdd->click();
        w->txtCity->SetText("Mathura");
        w->txtLatitude(0)->SetText("27");
        w->txtLatitude(1)->SetText("28");
        w->txtLongitude(0)->SetText("77");
        w->txtLongitude(1)->SetText("41");
        return std::unique_ptr<QWidget>(std::move(w));
    };
    const auto editorBoxes = [](QWidget& w) {
        auto& p = static_cast<PlaceEditor&>(w);
        return Boxes({p.txtCity, p.txtLatitude(0), p.txtLatitude(1), p.txtLatitude(2), p.txtLongitude(0),
                      p.txtLongitude(1), p.txtLongitude(2)});
    };
    const Road roads[] = {
        {"a search as the user types",
         [search] { return search(PlaceSearch::Mode::Places); },
         [](QWidget& w) { static_cast<PlaceSearch&>(w).txtSText->SetText("Agr"); },
         {},
         [](QWidget& w) { return static_cast<PlaceSearch&>(w).txtSText->Text(); },
         "Agr"},
        {"a zone search",
         [search] { return search(PlaceSearch::Mode::Countries); },
         [](QWidget& w) { static_cast<PlaceSearch&>(w).txtSText->SetText("Ne"); },
         {},
         [](QWidget& w) { return static_cast<PlaceSearch&>(w).txtSText->Text(); },
         "Ne"},
        {"a click on a found place",
         [search] {
             auto w = search(PlaceSearch::Mode::Places);
             w->txtSText->SetText("Agra");
             return std::unique_ptr<QWidget>(std::move(w));
         },
         [](QWidget& w) {
             auto& p = static_cast<PlaceSearch&>(w);
             p.grdResults->setCurrentCell(0, 0);
             p.grdResults_Click();
         },
         {},
         placeBoxes,
         "||||||||"},
        {"Add of a place",
         typedPlace(PlaceSearch::Mode::Places),
         [](QWidget& w) { static_cast<PlaceSearch&>(w).cmdAdd->click(); },
         {},
         placeBoxes,
         "Nepal|Patan|27|40|N|85|19|E|",
         true},
        {"Add of a zone",
         typedPlace(PlaceSearch::Mode::Countries),
         [](QWidget& w) { static_cast<PlaceSearch&>(w).cmdAdd->click(); },
         {},
         placeBoxes,
         "Nepal|Patan|27|40|N|85|19|E|",
         true},
        // A new zone's name is looked up before the question.
        {"the zone editor saving a new zone",
         zoneEditor,
         [](QWidget& w) { static_cast<TimeZoneEditor&>(w).cmdMove(2)->click(); },
         {},
         zoneBoxes,
         "Japan|135|00|E|"},
        {"the zone editor's Find",
         [this] { return std::unique_ptr<QWidget>(std::make_unique<TimeZoneEditor>(s)); },
         [](QWidget& w) {
             auto& z = static_cast<TimeZoneEditor&>(w);
             z.txtSearch->SetText("Nep");
             z.cmdFind->click();
         },
         {},
         [](QWidget& w) { return static_cast<TimeZoneEditor&>(w).txtSearch->Text(); },
         "Nep"},
        {"the places editor saving a new place",
         placeEditor,
         [](QWidget& w) { static_cast<PlaceEditor&>(w).cmdAdd->click(); },
         {"Save Changes?"},
         editorBoxes,
         "Mathura|27|28|N|77|41|E|",
         true},
        {"the places editor's moves",
         [this] {
             ChooseZone(india);
             return std::unique_ptr<QWidget>(std::make_unique<PlaceEditor>(s));
         },
         [](QWidget& w) { static_cast<PlaceEditor&>(w).cmdMove(2)->click(); },
         {},
         editorBoxes,
         "Agra|27|11|N|78|01|E|"},
        {"Modify of a place",
         clickedAgra,
         [](QWidget& w) { static_cast<PlaceSearch&>(w).cmdModify->click(); },
         {},
         placeBoxes,
         "India|Agra Cantt|27|11|N|78|01|E|",
         true},
        {"Delete of a place",
         clickedAgra,
         [](QWidget& w) { static_cast<PlaceSearch&>(w).cmdDelete->click(); },
         {"Do You want to Delete the Record."},
         placeBoxes,
         "India|Agra Cantt|27|11|N|78|01|E|",
         true},
    };
    for (const Road& r : roads) {
        SCOPED_TRACE(r.name);
        auto w = r.open();
        const auto before = Rows();
        prompt.Messages.clear();
        prompt.AfterInput.clear();
        Lock();
        r.work(*w);
        LetGo();
        const std::string& lockTold = r.save ? unsaved : inUse;
        Messages told = r.asked;
        told.push_back(lockTold);
        EXPECT_EQ(prompt.Messages, told);
        EXPECT_EQ(prompt.AfterInput, Messages{lockTold}) << "letters typed meanwhile would be lost";
        EXPECT_EQ(r.kept(*w), r.keptText);
        EXPECT_EQ(Rows(), before) << "a refused write changed the file";

        // The same work once the other program has finished goes through.
        prompt.Messages.clear();
        r.work(*w);
        for (const std::string& m : prompt.Messages)
            EXPECT_EQ(m.find("in use"), std::string::npos) << m;
    }
}

// Every save of the places windows that another program's lock stops, at
// a read the save makes, at its BEGIN or at its commit, tells that nothing
// was saved and leaves the file as it was; once the lock is gone the same
// save goes through. A look-up made before the save is asked for (a new
// zone's name, a zone's places counted for the question) meets a lock that
// blocks reads first, and is told as the read it is.
TEST_F(LockedPlaces, EverySaveThatALockStopsSaysNothingWasSaved) {
    struct Save {
        const char* name;
        std::function<std::unique_ptr<QWidget>()> open;
        std::function<void(QWidget&)> work;
        bool looksUpFirst = false;
    };
    const auto search = [this](PlaceSearch::Mode mode, const char* text = nullptr) {
        auto w = std::make_unique<PlaceSearch>(s);
        w->SetMode(mode);
        if (text) {
            w->txtSText->SetText(text);
            w->grdResults->setCurrentCell(0, 0);
            w->grdResults_Click();
        }
        return w;
    };
    const auto typed = [search](PlaceSearch::Mode mode, const char* country, const char* place) {
        return [=] {
            auto w = search(mode);
            TypePlace(*w, country, place, "86", "15");
            return std::unique_ptr<QWidget>(std::move(w));
        };
    };
    const auto found = [search](PlaceSearch::Mode mode, const char* text) {
        return [=] { return std::unique_ptr<QWidget>(search(mode, text)); };
    };
    const auto add = [](QWidget& w) { static_cast<PlaceSearch&>(w).cmdAdd->click(); };
    const auto modify = [](QWidget& w) { static_cast<PlaceSearch&>(w).cmdModify->click(); };
    const auto remove = [](QWidget& w) { static_cast<PlaceSearch&>(w).cmdDelete->click(); };
    const auto editorDelete = [](QWidget& w) { static_cast<RecordEditor&>(w).cmdDelete->click(); };
    const Save saves[] = {
        {"Add of a place", typed(PlaceSearch::Mode::Places, "Nepal", "Patan"), add},
        {"Add of a zone", typed(PlaceSearch::Mode::Countries, "Tibet", ""), add},
        {"Modify of a place",
         [search] {
             auto w = search(PlaceSearch::Mode::Places, "Agra");
             w->txtPlace->SetText("Agra Cantt");
             return std::unique_ptr<QWidget>(std::move(w));
         },
         modify},
        {"Modify of a zone", typed(PlaceSearch::Mode::Countries, "Nepal", ""), modify},
        {"Delete of a place", found(PlaceSearch::Mode::Places, "Luck"), remove},
        {"Delete of a zone", found(PlaceSearch::Mode::Countries, "Ant"), remove, true},
        {"the places editor saving a new place",
         [this] {
             ChooseZone(india);
             auto w = std::make_unique<PlaceEditor>(s);
             w->cmdAdd->click();
             Fill({{w->txtCity, "Mathura"},
                   {w->txtLatitude(0), "27"},
                   {w->txtLatitude(1), "28"},
                   {w->txtLongitude(0), "77"},
                   {w->txtLongitude(1), "41"}});
             return std::unique_ptr<QWidget>(std::move(w));
         },
         [](QWidget& w) { static_cast<PlaceEditor&>(w).cmdAdd->click(); }},
        {"the places editor's Delete",
         [this] {
             ChooseZone(nepal);
             return std::unique_ptr<QWidget>(std::make_unique<PlaceEditor>(s));
         },
         editorDelete},
        {"the zone editor saving a new zone",
         [this] {
             auto w = std::make_unique<TimeZoneEditor>(s);
             w->cmdAdd->click();
             Fill({{w->txtCity, "Japan"}, {w->txtLongitude(0), "135"}, {w->txtLongitude(1), "00"}});
             return std::unique_ptr<QWidget>(std::move(w));
         },
         [](QWidget& w) { static_cast<TimeZoneEditor&>(w).cmdMove(2)->click(); }, true},
        {"the zone editor's Delete",
         [this] {
             auto w = std::make_unique<TimeZoneEditor>(s);
             w->txtSearch->SetText("Nep");
             w->cmdFind->click();
             return std::unique_ptr<QWidget>(std::move(w));
         },
         editorDelete, true},
    };
    const struct {
        const char* name;
        const char* sql;
        bool blocksReads;
    } locks[] = {
        {"a writer that blocks reads", "BEGIN EXCLUSIVE", true},
        {"a writer", "BEGIN IMMEDIATE", false},
        {"a reader", "BEGIN; SELECT count(*) FROM Countries;", false},
    };
    for (const Save& save : saves) {
        SCOPED_TRACE(save.name);
        const auto before = Rows();
        for (const auto& lock : locks) {
            SCOPED_TRACE(lock.name);
            auto w = save.open();
            prompt.AfterInput.clear();
            holder->ExecuteScript(lock.sql);
            save.work(*w);
            LetGo();
            EXPECT_EQ(prompt.AfterInput, Messages{lock.blocksReads && save.looksUpFirst ? inUse : unsaved});
            EXPECT_EQ(Rows(), before) << "a refused save changed the file";
        }
        auto w = save.open();
        prompt.AfterInput.clear();
        save.work(*w);
        EXPECT_EQ(prompt.AfterInput, Messages{});
        EXPECT_NE(Rows(), before) << "the same save without the lock saved nothing";
    }
}

} // namespace

namespace {

// A search that the lock stops lists no row, never the rows of the text
// before, so that a click, Modify or Delete cannot take a row of another
// search for one of this; the next letter lists the rows of the text.
TEST_F(LockedPlaces, ASearchThatTheLockStopsListsNoRowOfAnotherSearch) {
    const struct {
        PlaceSearch::Mode mode;
        const char *before, *typed;
        int nameColumn;
    } cases[] = {{PlaceSearch::Mode::Places, "Agra", "Luc", 0},
                 {PlaceSearch::Mode::Countries, "Ind", "Ne", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        PlaceSearch w(s);
        w.SetMode(c.mode);
        w.txtSText->SetText(c.before);
        ASSERT_GT(w.grdResults->rowCount(), 0);
        const int columns = w.grdResults->columnCount();
        Lock();
        w.txtSText->SetText(c.typed);
        LetGo();
        EXPECT_EQ(prompt.Messages.back(), inUse);
        EXPECT_EQ(w.grdResults->rowCount(), 0);
        EXPECT_EQ(w.grdResults->columnCount(), columns) << "the headings stay";
        if (c.mode == PlaceSearch::Mode::Places) {
            w.grdResults_Click();
            prompt.Messages.clear();
            w.cmdModify_Click();
            EXPECT_EQ(prompt.Messages, Messages{"Click the place to change in the list first."});
        }

        w.txtSText->SetText(std::string(c.typed) + " ");
        ASSERT_GT(w.grdResults->rowCount(), 0);
        for (int r = 0; r < w.grdResults->rowCount(); ++r)
            EXPECT_TRUE(w.grdResults->item(r, c.nameColumn)->text().startsWith(c.typed))
                << w.grdResults->item(r, c.nameColumn)->text().toStdString();
    }
}

// Another program that takes the file just after a write, while the windows
// read their lists again, does not make the saved write look refused: the
// user would add the same place twice.
TEST_F(LockedPlaces, AWriteSavedBeforeTheListsMeetTheLockIsToldAsSaved) {
    int refreshed = 0;
    zoneLists[this] = [this, &refreshed] {
        ++refreshed;
        Lock();
        db->OpenQuery("SELECT count(*) FROM Countries");
    };
    PlaceSearch w(s);
    w.SetMode(PlaceSearch::Mode::Places);
    TypePlace(w, "Nepal", "Patan", "85", "19");
    prompt.Messages.clear();
    w.cmdAdd_Click();
    LetGo();
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(prompt.Messages, Messages{"Data has Saved."});
    EXPECT_EQ(Column("SELECT \"Latitude\" FROM Places WHERE PlaceName = 'Patan'"),
              std::vector<std::string>{"27N40"});
    EXPECT_EQ(w.txtPlace->Text(), "");
}

// After the message the focus comes back to the box with the caret after
// the letters typed: the next letter is added to them, not put in their place.
TEST_F(LockedPlaces, TheLettersTypedBeforeAMessageStayWhenTheFocusComesBack) {
    PlaceSearch w(s);
    w.SetMode(PlaceSearch::Mode::Places);
    ASSERT_TRUE(ShowActive(w));
    w.txtSText->setFocus();
    Settle();
    QTest::keyClicks(w.txtSText, "Ag");
    MessageOver(w);
    ASSERT_TRUE(w.txtSText->hasFocus());
    QTest::keyClicks(w.txtSText, "r");
    EXPECT_EQ(w.txtSText->Text(), "Agr");
}

// A box the program focuses under a message is a new visit, even after an
// earlier message or when it is the box the window was left with: its text
// is selected to be typed over.
TEST_F(LockedPlaces, ABoxTheProgramFocusesUnderAMessageHasItsTextSelected) {
    PlaceSearch w(s);
    w.SetMode(PlaceSearch::Mode::Places);
    ASSERT_TRUE(ShowActive(w));
    using Focus = std::vector<QWidget*>;
    struct Case {
        const char* what;
        std::vector<Focus> underMessages;
    } const cases[] = {
        {"the place box under one message, the search box under the next", {{w.txtPlace}, {w.txtSText}}},
        {"the search box itself", {{w.txtSText}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w.txtSText->setFocus();
        w.txtSText->clear();
        Settle();
        QTest::keyClicks(w.txtSText, "Ag");
        ASSERT_EQ(w.txtSText->Text(), "Ag");
        for (const Focus& boxes : c.underMessages)
            MessageOver(w, [&boxes] {
                for (QWidget* box : boxes)
                    box->setFocus();
            });
        ASSERT_TRUE(w.txtSText->hasFocus());
        QTest::keyClicks(w.txtSText, "r");
        EXPECT_EQ(w.txtSText->Text(), "r");
    }
}

} // namespace
