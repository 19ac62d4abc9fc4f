/*
 * Tests the main window's commands end to end on the real data files. MainCommands builds the
 * window with a recording prompter, a fixed clock, and temporary user and settings folders.
 * Lambdas replace the chart windows, the printer choice and the preview, so each test can inspect
 * captions, canvas images, session state, prompter messages and the pages written to a PDF file.
 */
#include "app/ChartObservations.h"
#include "app/frmZorvath.h"
#include "output/Dictionary.h"
#include "output/frmKundli.h"
#include "output/windows/prPreview.h"
#include "platform/core/Clock.h"
#include "platform/core/Prompter.h"
#include "platform/hindi/HindiWidgets.h"
#include "platform/surface/PainterSurface.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tormuna;

namespace {

// One QApplication for the whole test process, made on the first call and never deleted. argc and
// argv are static because QApplication keeps referring to them.
QApplication& App() {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

struct ShownChart {
    std::string caption;
    QImage canvas;
};

// The main window after its load on the real data files, with a native born
// on 15 Jul 1990 at 10:30 AM in Delhi; chart windows, printer and preview
// are caught instead of shown.
struct MainCommands {
    // Declared before main, so the folders, session, prompter and clock outlive the window, which
    // the destructor also resets first.
    QTemporaryDir userDir;
    QTemporaryDir configDir;
    Session s;
    RecordingPrompter prompt;
    // A fixed date keeps date-dependent output the same on every run.
    FixedClock today{{2030, 6, 1}};
    std::unique_ptr<frmZorvath> main;
    std::vector<ShownChart> charts;
    QString pdf;

    MainCommands() {
        App();
        // User-scope INI settings go to the temporary folder, so no run reads or changes another's
        // settings.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, configDir.path());
        s.Prompt = &prompt;
        s.Time = &today;
        main = std::make_unique<frmZorvath>(
            s, DataFileLocations{TORMUNA_PROGRAM_DIR, userDir.path().toStdString()});
        // The inputs are set after Form_Load, so what the load fills in does not override them.
        main->Form_Load();
        main->txtName(0)->setText("Asha");
        main->txtDOB(0)->setEditText("15-Jul-1990");
        main->txtTOB(0)->setText("10:30:00 AM");
        // Records the caption and a copy of the canvas instead of showing the window, so the
        // stored image does not depend on the window after the call.
        main->ShowKundli = [this](frmKundli& w) {
            charts.push_back({w.windowTitle().toStdString(), w.Picture2().Image().copy()});
        };
        pdf = userDir.filePath("job.pdf");
        // Every print gets a new high-resolution printer writing PDF to job.pdf in the user
        // folder.
        main->ChoosePrinter = [this] {
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            return printer;
        };
    }
    ~MainCommands() { main.reset(); }

    // Counts "/Type /Page" objects but not the "/Type /Pages" tree node, and returns 0 when no PDF
    // was written. Latin-1 maps each byte to one character, so binary content cannot break the
    // search.
    int PdfPages() const {
        QFile f(pdf);
        if (!f.open(QIODevice::ReadOnly)) return 0;
        const QString text = QString::fromLatin1(f.readAll());
        return static_cast<int>(text.count(QRegularExpression("/Type\\s*/Page(?!s)")));
    }
};

// Samples every third pixel in each direction and is true when all equal the top-left one, so a
// drawing thinner than that grid could be missed.
bool Blank(const QImage& image) {
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            if (image.pixel(x, y) != first) return false;
    return true;
}

// Searches chart entries 0 to 12 for the key and returns its house, or 0 when the chart leaves
// that body out.
int House(const ZorvathChartState& z, const std::string& key) {
    for (int i = 0; i <= 12; ++i)
        if (z.ChartEntryKey(i).Text() == key) return static_cast<int>(z.ChartEntryHouse(i).Num());
    return 0;
}

// Counts houses from the ascendant (body 1) in the given varga chart. Ascendant in sign 6 and body
// in sign 3 gives (3 - 6 + 12) % 12 + 1 = 10.
int HouseFromSigns(const Session& s, int body, int chart) {
    return (s.Chart.VargaSign(body, chart) - s.Chart.VargaSign(1, chart) + 12) % 12 + 1;
}

} // namespace

TEST(ChartWindowsTest, EachCommandShowsItsChartOfTheNativesData) {
    MainCommands f;
    frmZorvath& m = *f.main;
    m.lblLagna_Click();
    ASSERT_EQ(f.charts.size(), 1u) << (f.prompt.Messages.empty() ? "" : f.prompt.Messages.front());
    EXPECT_EQ(f.charts[0].caption, "Lagna Kundli");
    EXPECT_FALSE(Blank(f.charts[0].canvas));
    EXPECT_EQ(f.s.Birth.Name, "Asha");
    EXPECT_EQ(f.s.Birth.Year, 1990);
    EXPECT_EQ(f.s.Zorvath.ChartEntryKey(0).Text(), "LAGNA");
    EXPECT_EQ(House(f.s.Zorvath, "LAGNA"), 1);
    // The Moon (body 8) must sit in the house its sign gives, counted from the ascendant of chart
    // 1.
    EXPECT_EQ(House(f.s.Zorvath, "CHANDRA"), HouseFromSigns(f.s, 8, 1));

    // The Navamsa window draws chart 4: the entries describe it.
    m.lblNavmansh_Click();
    EXPECT_EQ(f.charts.back().caption, "Navmansha Kundli");
    EXPECT_EQ(House(f.s.Zorvath, "RAVI"), HouseFromSigns(f.s, 2, 4));

    // The Chandra chart counts the houses from the Moon and leaves out the ascendant.
    m.lblChandra_Click();
    EXPECT_EQ(f.charts.back().caption, "Chandra Kundli");
    // The Chandra chart's ascendant sign in chart 0 is the Moon's sign in chart 1.
    EXPECT_EQ(f.s.Chart.VargaSign(1, 0), f.s.Chart.VargaSign(8, 1));
    EXPECT_EQ(House(f.s.Zorvath, "CHANDRA"), 1);
    EXPECT_EQ(House(f.s.Zorvath, "LAGNA"), 0);

    m.lblNirnaya_Click();
    EXPECT_EQ(f.charts.back().caption, "Nirnaya Bhav Chalit Kundli");
    // The Nirnaya chart keeps chart 1's ascendant as chart 0's.
    EXPECT_EQ(f.s.Chart.VargaSign(1, 0), f.s.Chart.VargaSign(1, 1));
    EXPECT_EQ(House(f.s.Zorvath, "LAGNA"), 0);
    EXPECT_EQ(f.charts.size(), 4u);
    EXPECT_TRUE(f.prompt.Messages.empty()) << f.prompt.Messages.front();
}

TEST(AnnualChartWindowTest, TheYearOfLifeComesFromTheMainWindowsFirstYear) {
    MainCommands f;
    frmZorvath& m = *f.main;
    // The birth year itself is the first accepted year of life.
    m.txtVFrom->setText("1990");
    m.lblVKundli_Click();
    ASSERT_EQ(f.charts.size(), 1u) << (f.prompt.Messages.empty() ? "" : f.prompt.Messages.front());
    EXPECT_EQ(f.charts[0].caption, "VarshaPhal Kundli for 1990");
    EXPECT_FALSE(Blank(f.charts[0].canvas));

    const QImage first = f.charts[0].canvas;

    // A later year with the horoscope form still loaded: the new year everywhere.
    m.txtVFrom->setText("2000");
    m.lblVKundli_Click();
    ASSERT_EQ(f.charts.size(), 2u);
    EXPECT_EQ(f.charts[1].caption, "VarshaPhal Kundli for 2000");
    EXPECT_NE(f.charts[1].canvas, first);

    // A year before birth gives no new window and exactly one message.
    m.txtVFrom->setText("1989");
    m.lblVKundli_Click();
    EXPECT_EQ(f.charts.size(), 2u);
    EXPECT_EQ(f.prompt.Messages, std::vector<std::string>{"Prediction Age is Less than Birth Date."});
}

TEST(AnnualChartWindowTest, NoPlaceChosenShowsNothing) {
    MainCommands f;
    // A place missing from the list: no chart and no message at all.
    f.main->Panel(0)->cmbPlaces->SetText("No such place");
    f.main->lblVKundli_Click();
    EXPECT_TRUE(f.charts.empty());
    EXPECT_TRUE(f.prompt.Messages.empty()) << f.prompt.Messages.front();
}

TEST(MainPrintTest, ThePrintOptionChoosesThePages) {
    struct Case {
        const char* option;
        int pages;
    };
    // A fresh fixture per option, so no PDF or session state carries over between cases.
    for (const Case c : {Case{"HoroScope", 13}, Case{"Varsha Phal", 11}, Case{"Both", 22}}) {
        MainCommands f;
        f.main->cmbPrint->setCurrentText(c.option);
        f.main->lblPrint_Click();
        EXPECT_EQ(f.prompt.Messages, std::vector<std::string>{"Print has Completed."}) << c.option;
        EXPECT_EQ(f.PdfPages(), c.pages) << c.option;
        // The chart windows still find the two first pages.
        EXPECT_EQ(f.s.PageKeys(0), "Basic");
        EXPECT_EQ(f.s.PageKeys(1), "Nirayana");
        EXPECT_EQ(f.s.PageKeys(4), "RAVI");
        EXPECT_EQ(f.s.PageKeys(21), "HKETU");
        EXPECT_EQ(f.s.Birth.Name, "Asha");
        // The annual pages show the main window's first year.
        EXPECT_EQ(f.s.Preview.ComboBox2.Text(), "2030");
    }
}

TEST(MainPrintTest, NothingIsPrintedWithoutAPlaceOrAPrinter) {
    MainCommands f;
    f.main->Panel(0)->cmbPlaces->SetText("No such place");
    f.main->lblPrint_Click();
    EXPECT_TRUE(f.prompt.Messages.empty());
    EXPECT_FALSE(QFile::exists(f.pdf));

    MainCommands g;
    // A chooser that returns no printer must give the one message and no print.
    g.main->ChoosePrinter = [] { return std::unique_ptr<QPrinter>(); };
    g.main->lblPrint_Click();
    EXPECT_EQ(g.prompt.Messages, std::vector<std::string>{"No printer is available."});
}

TEST(DictionaryCommandTest, ThePreviewOpensWithTheTopicsOnly) {
    MainCommands f;
    // A print leaves the preview loaded with its report lists.
    f.main->lblPrint_Click();
    ASSERT_TRUE(f.s.Preview.Loaded);
    int opened = 0;
    // Catches the preview instead of showing it. The 26 topics must be the dictionary texts ZV1 to
    // ZV26, with the report lists and the print button hidden.
    f.main->ShowPreview = [&](prPreview& p) {
        ++opened;
        ASSERT_EQ(p.cmbTormunaDic->count(), 26);
        for (int n : {1, 26})
            EXPECT_EQ(p.cmbTormunaDic->itemText(n - 1),
                      DisplayText(p.cmbTormunaDic, DictText(f.s, "ZV" + std::to_string(n))));
        EXPECT_EQ(p.cmbTormunaDic->currentIndex(), 0);
        EXPECT_FALSE(p.cmbTormunaDic->isHidden());
        EXPECT_TRUE(p.ComboBox1->isHidden());
        EXPECT_TRUE(p.ComboBox2->isHidden());
        EXPECT_TRUE(p.cmdPrint->isHidden());
        EXPECT_EQ(f.s.Print.PrintMode, 2);
        EXPECT_EQ(f.s.Style.TextFont, "FS Hindi");
        EXPECT_FALSE(Blank(p.PreviewPic().Image()));
    };
    f.main->lblDic_Click();
    // A second click must open the preview again.
    f.main->lblDic_Click();
    EXPECT_EQ(opened, 2);
    // Closed, the preview is unloaded: the next report starts with its lists shown.
    EXPECT_FALSE(f.s.Preview.Loaded);
    // Reloading after the close restores the report list's visibility.
    f.s.Preview.EnsureLoaded();
    EXPECT_TRUE(f.s.Preview.ComboBox1.Visible);
}

TEST(ObservationsTest, TheLastTopicNumbersTheObservationsOfTheNativesChart) {
    MainCommands f;
    frmZorvath& m = *f.main;
    // The last grammar entry is the observations topic.
    m.cmbGrammar->setCurrentIndex(m.cmbGrammar->count() - 1);
    m.cmbGrammar_Click();
    // The birth chart was drawn for the rules: its entries are the native's.
    EXPECT_EQ(f.s.Zorvath.ChartEntryKey(0).Text(), "LAGNA");
    EXPECT_EQ(f.s.Birth.Name, "Asha");

    // Rebuilds the expected text from the same five observation sources in the same order. Each
    // sentence is numbered from 1, with the number between the bytes \xBC and \xBD.
    const ObservationNames name = [&](const std::string& key) { return DictText(f.s, key); };
    std::vector<std::string> sentences = ChartObservationSentences(f.s.Zorvath, name);
    for (const auto& more : {ManglikObservations(f.s.Zorvath, name), MangalBadObservations(f.s.Zorvath, name),
                             RinObservations(f.s.Zorvath), KalsarpObservations(f.s.Zorvath)})
        sentences.insert(sentences.end(), more.begin(), more.end());
    std::string stored = "\n\n";
    for (std::size_t i = 0; i < sentences.size(); ++i)
        stored += "\n \xBC" + std::to_string(i + 1) + "\xBD " + sentences[i];
    EXPECT_GE(sentences.size(), 4u);
    // DisplayText turns the stored text into what the widget shows.
    EXPECT_EQ(m.Text1->toPlainText(), DisplayText(m.Text1, stored));

    // A second choice starts again from 1.
    m.cmbGrammar_Click();
    EXPECT_EQ(m.Text1->toPlainText(), DisplayText(m.Text1, stored));
}
