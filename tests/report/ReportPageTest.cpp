/*
 * Draws single report pages by key and prints whole reports, then checks what was drawn: texts,
 * their positions, counts of new sheets, clears and pictures, and the messages the prompt
 * collected. Most tests record on a RecordingSurface and judge the page by its texts or by
 * TextsOnPage, which keeps only what follows the last clear; two print to a real PDF through
 * PrinterSurface. PrepareReport fills the page list that PrintAllPages walks, and EndPrintJob
 * closes the job and reports success. Several tests change the session between draws (chart mode,
 * year list, border settings), so the order of steps inside a test matters.
 */
#include "ReportFixture.h"

#include "QtFiles.h"
#include "common/Error.h"
#include "engine/ChartPlacement.h"
#include "output/Dictionary.h"
#include "output/WorkCharts.h"
#include "platform/hindi/HindiCodec.h"
#include "platform/surface/PainterSurface.h"
#include "report/PageLists.h"
#include "rules/RulesTexts.h"

#include <QPrinter>

#include <algorithm>

#include <gtest/gtest.h>

using namespace tormuna;
using tormuna::testing::PdfPages;
using tormuna::testing::ReportFixture;
using tormuna::testing::WriteBytes;

TEST(ReportPageTest, EachFixedPageDrawsItsContent) {
    ReportFixture f;
    auto& s = f.s;
    // Set before any page is drawn, so every DictText lookup below matches what the pages draw.
    SetTextStyle(s, "Sulekh");

    RecordingSurface basic;
    DrawReportPage(s, basic, "Basic", false, f.birthDate);
    EXPECT_TRUE(basic.HasText("Asha"));

    RecordingSurface nirayana;
    DrawReportPage(s, nirayana, "Nirayana", false, f.birthDate);
    const auto& lagna = nirayana.FindText(DictText(s, "_LAGNAKUNDLI"));
    const auto& navamsa = nirayana.FindText(DictText(s, s.Tables.VargaNameKeys(4)));
    const auto& chandra = nirayana.FindText(DictText(s, "_CHANDRAKUNDLI"));
    const auto& chalit = nirayana.FindText(DictText(s, "_NIRAYANA") + " " + DictText(s, "_BHAVACHALIT"));
    // Lagna and Navamsa headings share the top row with Lagna on the left; Chandra and the
    // Nirayana Chalit heading share the next row.
    EXPECT_EQ(lagna.y, navamsa.y);
    EXPECT_LT(lagna.x, navamsa.x);
    EXPECT_EQ(chandra.y, lagna.y + 4300 + 155); // half a line clears the charts above
    EXPECT_EQ(chalit.y, chandra.y);
    // Chart 0 is left holding the Bhav Chalit placement.
    Session check = s;
    // The copy gets the Bhav Chalit placement by itself; equality shows that drawing the Nirayana
    // page left s.Chart in that same state, so pages drawn from s afterwards see that placement.
    PlaceBhavChalit(check);
    EXPECT_EQ(s.Chart.VargaSign, check.Chart.VargaSign);

    for (const char* key : {"VimsMaha", "VimsPratya"}) {
        RecordingSurface dasha, frame;
        DrawReportPage(s, dasha, key, false, f.birthDate);
        DrawPageFrame(s, frame, false);
        // Each dasha page must draw at least ten texts beyond those of a bare frame, so the key
        // drew its table and not just the frame.
        EXPECT_GT(dasha.Texts().size(), frame.Texts().size() + 9) << key;
    }
    RecordingSurface maha, pratya;
    DrawReportPage(s, maha, "VimsMaha", false, f.birthDate);
    DrawReportPage(s, pratya, "VimsPratya", false, f.birthDate);
    // Different text counts show the two keys draw different tables rather than one page twice.
    EXPECT_NE(maha.Texts().size(), pratya.Texts().size());
}

// Births whose balance a subtraction of dates without borrowing prints as
// year -1 or as a thirteenth month; both pages show it as years, months and days.
TEST(ReportPageTest, TheBalanceAtBirthReadsAsYearsMonthsAndDaysOnBothPages) {
    struct {
        const char* birth;
        std::string balance;
    } cases[] = {
        {"15 08 1947 00 00 00 28N37 77E13 82E30 0 1 0", "शनि 18 वर्ष 0 मास 26 दिन"},
        {"10 05 1995 17 17 12 28N37 77E13 82E30 0 1 0", "शुक्र 0 वर्ष 0 मास 0 दिन"},
        {"03 03 1985 14 25 00 33S52 151E13 150E00 0 1 0", "गुरु 8 वर्ष 0 मास 18 दिन"},
    };
    for (const auto& c : cases) {
        ReportFixture f(c.birth);
        SetTextStyle(f.s, "Sulekh");
        // Page texts are in the font's codes, so the prefix and the drawn texts are both turned
        // into Unicode before comparing; the Maha page writes the balance after this prefix, while
        // the Basic page writes it alone.
        const std::string bhogya = CodesToUnicode(DictText(f.s, "Bhogya") + " " + f.s.Style.ColonGlyph + " ");
        RecordingSurface basic, maha;
        DrawReportPage(f.s, basic, "Basic", false, f.birthDate);
        DrawReportPage(f.s, maha, "VimsMaha", false, f.birthDate);
        int onBasic = 0, onMaha = 0;
        for (const auto& op : basic.Texts())
            onBasic += CodesToUnicode(op.text) == c.balance;
        for (const auto& op : maha.Texts())
            onMaha += CodesToUnicode(op.text) == bhogya + c.balance;
        // Exactly one match on each page: a missing balance and a balance drawn twice both fail.
        EXPECT_EQ(onBasic, 1) << c.birth;
        EXPECT_EQ(onMaha, 1) << c.birth;
    }
}

TEST(ReportPageTest, ZorvathChartShowsTheAscendantOnlyWhenPrinted) {
    ReportFixture f;
    SetTextStyle(f.s, "Sulekh");
    const std::string lagna = " " + DictText(f.s, "LAGNA");
    for (bool printer : {false, true}) {
        // The surface is made as a printer or a screen to match the flag given to DrawReportPage.
        RecordingSurface page(printer);
        DrawReportPage(f.s, page, "Zorvath", printer, f.birthDate);
        EXPECT_TRUE(page.HasText(DictText(f.s, "_ZORVATH")));
        // Only texts after the last clear count, so an ascendant label drawn and then cleared on
        // screen does not count as shown.
        const auto texts = ReportFixture::TextsOnPage(page);
        const bool shown = std::any_of(texts.begin(), texts.end(),
                                       [&](const DrawOp& op) { return op.text.starts_with(lagna); });
        EXPECT_EQ(shown, printer);
    }
}

TEST(ReportPageTest, KeysAreComparedExactly) {
    ReportFixture f;
    // Case changes, the empty key, a bare "H", and "HLAGNA" and "LAGNA" are all unknown keys; each
    // must draw nothing at all, not even the frame.
    for (const char* key : {"hRAVI", "HRavi", "basic", "", "HLAGNA", "LAGNA", "H"}) {
        RecordingSurface page;
        DrawReportPage(f.s, page, key, false, f.birthDate);
        EXPECT_TRUE(page.Ops().empty()) << key;
    }
}

TEST(ReportPageTest, PlanetPagesShowOneChartAndThePlanetsPrediction) {
    ReportFixture f;
    auto& s = f.s;
    SetTextStyle(s, "Sulekh");
    const std::string heading = DictText(s, "General Predictions");
    const std::string zorvath = DictText(s, "_ZORVATH");

    // "H" pages: the birth chart whatever the chart mode.
    s.ChartMode = 0;
    RecordingSurface h;
    DrawReportPage(s, h, "HMANGAL", false, f.birthDate);
    auto texts = ReportFixture::TextsOnPage(h);
    EXPECT_EQ(ReportFixture::Count(texts, zorvath), 1);
    EXPECT_EQ(ReportFixture::Count(texts, heading), 1);
    // The house is found independently of the page; ASSERT stops the test if Mars is not placed,
    // since the prediction key below would be meaningless.
    const int house = PlaceChart(s.Chart.VargaSign, s.Tables.PlanetKeys, 1, false).HouseOf("MANGAL");
    ASSERT_GT(house, 0);
    // The prediction key is the planet key followed by its house, for example "MANGAL5" for Mars
    // in house 5.
    const std::string prediction = GetPredictionText(s, "MANGAL" + std::to_string(house), true);
    ASSERT_FALSE(prediction.empty());
    const auto& head = h.FindText(heading);
    // The planet's text block follows the heading, under the planet's name.
    bool nameBelow = false;
    // The name must lie below the heading's y, which shows the planet's block is drawn under the
    // heading.
    for (const auto& op : texts)
        nameBelow |= op.text == DictText(s, "MANGAL") && op.y > head.y;
    EXPECT_TRUE(nameBelow);

    // Bare keys in the birth-chart mode: one chart, and nothing drawn and cleared.
    s.ChartMode = 1;
    RecordingSurface birth;
    DrawReportPage(s, birth, "GURU", false, f.birthDate);
    // Counted over the whole recording, not just the last page, so a single clear anywhere fails.
    EXPECT_EQ(ReportFixture::Count(birth, DrawOp::Kind::Cls), 0);
    EXPECT_EQ(ReportFixture::Count(ReportFixture::TextsOnPage(birth), zorvath), 1);
}

TEST(ReportPageTest, AnnualPagesUseTheChosenOrTheCurrentYear) {
    ReportFixture f;
    auto& s = f.s;
    SetTextStyle(s, "Sulekh");
    s.ChartMode = 0;
    s.VarshaYear = 2029;
    s.VarshaYears = 3;
    FillYearList(s.Preview, s);
    const std::string kundli = DictText(s, "_KUNDLI");
    const std::string heading = DictText(s, "General Predictions");

    struct {
        int choice; // -1 none
        std::string year;
        int chosenAfter;
    } cases[] = {{-1, "2030", 1}, {2, "2031", 2}};
    for (const auto& c : cases) {
        s.Preview.YearList.ListIndex = c.choice;
        RecordingSurface page;
        DrawReportPage(s, page, "SANI", false, f.birthDate);
        const auto texts = ReportFixture::TextsOnPage(page);
        EXPECT_EQ(ReportFixture::Count(texts, kundli + " " + c.year), 1) << c.year;
        // In chart mode 0 the annual page draws its annual chart and no Zorvath chart.
        EXPECT_EQ(ReportFixture::Count(texts, DictText(s, "_ZORVATH")), 0);
        EXPECT_EQ(ReportFixture::Count(texts, heading), 1);
        // Drawing writes the year it used back into the list's selection.
        EXPECT_EQ(s.Preview.YearList.ListIndex, c.chosenAfter);
    }

    // A current year that is not listed is used without changing the list.
    s.Preview.YearList.Clear();
    s.Preview.YearList.Items = {"1995"};
    RecordingSurface unlisted;
    DrawReportPage(s, unlisted, "SANI", false, f.birthDate);
    EXPECT_TRUE(unlisted.HasText(kundli + " 2030"));
    // With 2030 absent from the list, nothing is selected after the draw.
    EXPECT_FALSE(s.Preview.YearList.HasChoice());

    // The birth year is year of life 1; a year before it has no row.
    s.Preview.YearList.Items = {"1990", "1989"};
    s.Preview.YearList.ListIndex = 0;
    RecordingSurface first;
    DrawReportPage(s, first, "SANI", false, f.birthDate);
    EXPECT_TRUE(first.HasText(kundli + " 1990"));
    // No prompt message shows the birth year itself is accepted as a year of life.
    EXPECT_TRUE(f.prompt.Messages.empty());

    // The year of life counts from the birth date the page is given, not
    // from the form's inputs: a year earlier, 1989 is year of life 1.
    f.prompt.Messages.clear();
    RecordingSurface given;
    DrawReportPage(s, given, "SANI", false, "15-Jul-1989");
    // With the given birth a year earlier, 1990 becomes year of life 2 and is still accepted; the
    // page draws the planet's name once in its block.
    EXPECT_TRUE(f.prompt.Messages.empty());
    EXPECT_EQ(ReportFixture::Count(ReportFixture::TextsOnPage(given), DictText(s, "SANI")), 1);

    // A year before the birth or past the table's last year (2109): no box,
    // no annual chart; the page says why, in English, and gives the
    // prediction of the birth houses, as the "H" page does.
    RecordingSurface birthPage;
    DrawReportPage(s, birthPage, "HSANI", false, f.birthDate);
    // Collects every text from the heading to the end of the page; with no heading, find_if
    // returns end and the list is empty, which the size check below catches.
    const auto fromHeading = [&](const RecordingSurface& page) {
        const auto texts = ReportFixture::TextsOnPage(page);
        const auto head =
            std::find_if(texts.begin(), texts.end(), [&](const DrawOp& op) { return op.text == heading; });
        std::vector<std::string> out;
        for (auto it = head; it != texts.end(); ++it)
            out.push_back(it->text);
        return out;
    };
    // The table's last year comes from the birth: 1990 + 120 - 1 = 2109, so 2110 is the first year
    // past it.
    const std::pair<const char*, std::string> refused[] = {
        {"1989", "Prediction Age is Less than Birth Date."},
        {"2110",
         "There is no annual chart for 2110: the annual-chart table holds the years of life 1 to 120, "
         "for this native the years 1990 to 2109."}};
    for (const auto& [year, why] : refused) {
        s.Preview.YearList.Items = {"1990", year};
        s.Preview.YearList.ListIndex = 1;
        RecordingSurface page;
        DrawReportPage(s, page, "SANI", false, f.birthDate);
        // The refusal goes onto the page, not into a prompt message; front() is read only when the
        // check fails.
        EXPECT_TRUE(f.prompt.Messages.empty()) << f.prompt.Messages.front();
        const auto texts = ReportFixture::TextsOnPage(page);
        EXPECT_EQ(ReportFixture::Count(texts, kundli + " " + year), 0) << year;
        std::string notice;
        for (const auto& op : texts)
            if (op.font == s.Style.EngFont && op.size == 11) {              // not the frame's name and footer
                // Texts of a wrapped notice are joined with one space unless the previous line
                // already ends in one.
                if (!notice.empty() && notice.back() != ' ') notice += ' '; // a line break
                notice += op.text;
            }
        EXPECT_EQ(notice, why + " The prediction below is that of the birth chart.");
        // More than three texts after the heading, so the equality below is not just two empty
        // lists.
        EXPECT_GT(fromHeading(page).size(), 3u) << year;
        EXPECT_EQ(fromHeading(page), fromHeading(birthPage)) << year;
    }
}

TEST(ReportPageTest, ZorvathYogaJudgesTheBirthChartWithoutDrawingIt) {
    ReportFixture f;
    auto& s = f.s;
    SetTextStyle(s, "Sulekh");
    BuildPageList(s, HoroscopePageRows(s.Tables));
    s.Print.PrintMode = PrintingMode::Report;
    // The page is drawn as part of a report with a page already pending.
    s.Print.PagePending = true;
    RecordingSurface printer(true);
    DrawReportPage(s, printer, "ZorvathYoga", true, f.birthDate);
    // A new sheet for the page itself and one for each sheet its four
    // sections go on to, each with its frame; the inner pages start none.
    const int sheets = ReportFixture::Count(printer, DrawOp::Kind::NewPage);
    EXPECT_GE(sheets, 2);
    // The owner's name appears once per sheet, in that sheet's frame, so its count must equal the
    // count of new sheets.
    EXPECT_EQ(ReportFixture::Count(printer.Texts(), "Asha"), sheets);
    for (const char* key : {"MANGLIK", "ZV27", "ZV28", "ZV29"})
        EXPECT_TRUE(printer.HasText(DictText(s, key))) << key;
    // Nothing of the body runs into the footer.
    for (const auto& op : printer.Texts())
        if (op.font == s.Style.TextFont) {
            // 10.5 × 1440 = 15120, the fixture's FooterTop scaled by 1440; the bottom of each body
            // line, its top plus 310, must end at least 310 above that, at 14810 or less.
            EXPECT_LE(op.y + 310, 10.5 * 1440 - 310) << op.text;
        }
    // The birth chart is judged but never drawn.
    EXPECT_FALSE(printer.HasText(DictText(s, "_LAGNAKUNDLI")));
    EXPECT_TRUE(printer.HasText("Asha"));
}

TEST(ReportPageTest, PrintingStartsEachPageAfterTheFirstOnANewSheet) {
    ReportFixture f;
    auto& s = f.s;
    PrepareReport(s, ReportType::Horoscope, 2030, 1);
    // The judgement page takes sheets of its own after its first.
    RecordingSurface judgements(true);
    DrawReportPage(s, judgements, "ZorvathYoga", true, f.birthDate);
    // The judgement page's own extra sheets, counted alone so the full report's count can be
    // expected below.
    const int further = ReportFixture::Count(judgements, DrawOp::Kind::NewPage);
    // Cleared so the first job starts with no page pending.
    s.Print.PagePending = false;
    for (int job = 0; job < 2; ++job) {
        RecordingSurface printer(true);
        PrintAllPages(s, printer, f.birthDate);
        // The same count in both jobs shows that ending the first job leaves nothing pending to
        // add a sheet to the second.
        EXPECT_EQ(ReportFixture::Count(printer, DrawOp::Kind::NewPage), 13 + further) << job;
        EXPECT_TRUE(EndPrintJob(s.Print, printer));
        EXPECT_FALSE(s.Print.PagePending);
    }
}

// A border that cannot be shown is named to the user once a session, however
// many pages and print jobs follow, and every page still prints without it.
TEST(ReportPageTest, AFailingBorderIsToldOnceAndThePagesPrintWithoutIt) {
    QTemporaryDir dir;
    const std::string corrupt = dir.filePath("corrupt.bmp").toStdString();
    // The file starts like a bitmap but holds no picture; the other border file is never created.
    ASSERT_TRUE(WriteBytes(QString::fromStdString(corrupt), "BM not a picture"));
    const std::string missing = dir.filePath("missing.wmf").toStdString();
    for (const std::string& border : {missing, corrupt}) {
        ReportFixture f;
        auto& s = f.s;
        PrepareReport(s, ReportType::Horoscope, 2030, 1);
        // A print job without a border gives the reference counts of sheets and pictures.
        RecordingSurface plain(true);
        PrintAllPages(s, plain, f.birthDate);
        EndPrintJob(s.Print, plain);

        s.Settings.BorderOn = true;
        s.Settings.BorderFile = border;
        for (int job = 0; job < 2; ++job) {
            RecordingSurface printer(true);
            PrintAllPages(s, printer, f.birthDate);
            EXPECT_TRUE(EndPrintJob(s.Print, printer));
            // With a bad border, the same sheets and the same pictures as without one: no page is
            // lost and no border picture is added.
            EXPECT_EQ(ReportFixture::Count(printer, DrawOp::Kind::NewPage),
                      ReportFixture::Count(plain, DrawOp::Kind::NewPage))
                << border;
            EXPECT_EQ(ReportFixture::Count(printer, DrawOp::Kind::Picture),
                      ReportFixture::Count(plain, DrawOp::Kind::Picture))
                << border;
            EXPECT_TRUE(printer.HasText("Asha")) << border;
        }
        // Exactly one message over both jobs and all their pages, and it names the border file's
        // path.
        ASSERT_EQ(f.prompt.Messages.size(), 1u) << border;
        EXPECT_NE(f.prompt.Messages[0].find(border), std::string::npos) << f.prompt.Messages[0];
        EXPECT_EQ(f.prompt.Titles[0], "Zorvath");
    }
}

TEST(ReportPageTest, TheCombinedReportPrintsItsPagesInListOrder) {
    ReportFixture f;
    auto& s = f.s;
    PrepareReport(s, ReportType::Both, 2030, 1);
    RecordingSurface printer(true);
    PrintAllPages(s, printer, f.birthDate);
    // Starts with one sheet so that texts before the first new page have somewhere to go.
    std::vector<std::vector<std::string>> sheets(1);
    for (const auto& op : printer.Ops()) {
        if (op.kind == DrawOp::Kind::NewPage) sheets.emplace_back();
        if (op.kind == DrawOp::Kind::Text) sheets.back().push_back(op.text);
    }
    ASSERT_EQ(sheets.size(), 22u);
    const auto has = [&](int sheet, const std::string& text) {
        const auto& t = sheets[static_cast<std::size_t>(sheet)];
        return std::find(t.begin(), t.end(), text) != t.end();
    };
    const std::string lagna = DictText(s, "_LAGNAKUNDLI");
    const std::string predictions = DictText(s, "General Predictions");
    const std::string annual = DictText(s, "_KUNDLI") + " 2030";
    for (int i = 0; i < 22; ++i) {
        // The footer numbers sheet i as page i + 1; the Lagna chart is only on the second sheet,
        // predictions start at the fifth, and annual charts at the fourteenth.
        EXPECT_EQ(has(i, "Page -" + std::to_string(i + 1)), true) << i;
        EXPECT_EQ(has(i, lagna), i == 1) << i;
        EXPECT_EQ(has(i, predictions), i >= 4) << i;
        EXPECT_EQ(has(i, annual), i >= 13) << i;
    }
    // Each prediction page holds its own planet's text block.
    for (int i = 4; i < 22; ++i)
        EXPECT_TRUE(has(i, DictText(s, s.Tables.PlanetKeys(2 + (i - 4) % 9)))) << i;
}

TEST(ReportPageTest, TheCombinedReportPrintsOnePdfPagePerKey) {
    ReportFixture f;
    PrepareReport(f.s, ReportType::Both, 2030, 2);
    ASSERT_EQ(f.s.Preview.PageList.ListCount(), 22);
    QTemporaryDir dir;
    const QString path = dir.filePath("report.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    PrinterSurface surface(printer);
    PrintAllPages(f.s, surface, f.birthDate);
    // The surface counts 22 pages before the job ends; PdfPages then counts the page objects
    // actually written to the file.
    EXPECT_EQ(surface.Page(), 22);
    ASSERT_TRUE(EndPrintJob(f.s.Print, surface));
    EXPECT_EQ(PdfPages(path), 22);
    // front() is read only when the check fails.
    EXPECT_TRUE(f.prompt.Messages.empty()) << f.prompt.Messages.front();
}

// A job either prints whole or says why it did not, and the next job never
// starts with a page left pending by the one that failed.
TEST(ReportPageTest, APrintJobThatFailsSaysWhyEvenWithoutWords) {
    ReportFixture f;
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("job.pdf"));
    struct Wordless : std::exception {
        const char* what() const noexcept override { return ""; }
    };
    // An empty returned message means the job succeeded.
    EXPECT_EQ(PrintAsOneJob(f.s.Print, printer, [](Surface& obj) { obj.Print("page"); }), "");
    // The job marks a page pending and then throws, so each check below shows the failure cleared
    // it.
    auto failing = [&](auto thrown) {
        return PrintAsOneJob(f.s.Print, printer, [&](Surface&) {
            f.s.Print.PagePending = true;
            throw thrown;
        });
    };
    // An Error's own message is returned as the reason.
    EXPECT_EQ(failing(Error("out of paper")), "out of paper");
    EXPECT_FALSE(f.s.Print.PagePending);
    // An exception with an empty what() must still give a non-empty reason.
    EXPECT_NE(failing(Wordless()), "");
    EXPECT_FALSE(f.s.Print.PagePending);
}

// Printing every page: each annual page marks its own planet, whatever page the
// preview shows and whatever the form's planet box holds.
TEST(ReportPageTest, PrintedAnnualPagesEmphasiseTheirOwnPlanet) {
    ReportFixture f;
    auto& s = f.s;
    PrepareReport(s, ReportType::Both, 2030, 1);
    s.Preview.PageList.ListIndex = 13; // the preview shows the Sun's annual page
    // Both the preview's shown page and the form's planet point elsewhere; neither may change
    // which planet each printed page marks.
    s.Horoscope.VGraha = "GURU";
    RecordingSurface printer(true);
    PrintAllPages(s, printer, f.birthDate);
    std::vector<std::string> red(1);
    for (const auto& op : printer.Ops()) {
        if (op.kind == DrawOp::Kind::NewPage) red.emplace_back();
        // Bold red texts are gathered per sheet, joined with "|".
        if (op.kind == DrawOp::Kind::Text && op.bold && op.color == Rgb{255, 0, 0})
            red.back() += op.text + "|";
    }
    ASSERT_EQ(red.size(), 22u);
    for (int i = 13; i < 22; ++i) {
        // Sheets 13 to 21 are the annual pages; each must mark the name of its own page key.
        const std::string name = DictText(s, s.PageKeys(i));
        EXPECT_NE(red[static_cast<std::size_t>(i)].find(name), std::string::npos) << s.PageKeys(i);
    }
}

// The "H" pages of a South Indian Zorvath chart take the planet's house from the chart.
TEST(ReportPageTest, SouthIndianHPagesPrintThePlanetsOwnPrediction) {
    ReportFixture f;
    auto& s = f.s;
    SetTextStyle(s, "Sulekh");
    s.ChartStyle = ChartStyle::SouthIndian;
    for (int p = 2; p <= 10; ++p) {
        const std::string key = s.Tables.PlanetKeys(p);
        const int house =
            static_cast<int>(WrapToRange(s.Chart.VargaSign(p, 1) - s.Chart.VargaSign(1, 1) + 1, 12));
        RecordingSurface page;
        DrawReportPage(s, page, "H" + key, false, f.birthDate);
        const std::string prediction = GetPredictionText(s, key + std::to_string(house), true);
        ASSERT_FALSE(prediction.empty()) << key;
        RecordingSurface expected;
        // The same prediction printed alone gives the texts the page's block must reproduce.
        PrintTextBlock(s, expected, prediction, DictText(s, key), false);
        std::vector<std::string> want, got;
        for (const auto& op : expected.Texts())
            if (!op.text.empty()) want.push_back(op.text);
        bool inBlock = false;
        for (const auto& op : ReportFixture::TextsOnPage(page)) {
            // Collection starts at the planet's bold underlined name and runs to the end of the
            // page, which must match the block text for text.
            inBlock |= op.text == DictText(s, key) && op.bold && op.underline;
            if (inBlock) got.push_back(op.text);
        }
        EXPECT_EQ(got, want) << key << " in house " << house;
    }
}
