/*
 * Reads prediction, remedy and grammar texts from the rules tables and prints headed, justified
 * paragraph blocks. Lookups pad the key with RulesKey and seek it through the named index. They
 * return the Hindi field converted to display codes or the English field, following HindiOutput.
 * PrintBlock widens LineGap for its body and restores it afterwards, even when it leaves by an
 * exception, so later output keeps its spacing.
 */
#include "rules/RulesTexts.h"

#include "common/Checked.h"
#include "common/Error.h"
#include "output/Dictionary.h"
#include "output/Justify.h"
#include "output/PageStyle.h"
#include "platform/core/Prompter.h"
#include "platform/db/DataFiles.h"
#include "platform/hindi/HindiCodec.h"

#include <algorithm>
#include <cctype>

namespace tormuna {

namespace {

// Upper case, blank-filled to 10 characters; longer keys stay as they are.
std::string RulesKey(std::string_view id) {
    // Example: "ravi5" becomes "RAVI5" followed by five blanks, ten characters in all.
    std::string k(id);
    std::transform(k.begin(), k.end(), k.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (k.size() < 10) k.append(10 - k.size(), ' ');
    return k;
}

// which selects the recordset member of DataFiles. A missing Files object or an unopened recordset
// throws, even for silent lookups.
TableRecordset& Recordset(ReportSession& s, std::shared_ptr<TableRecordset> DataFiles::*which,
                          const char* table) {
    if (!s.Files || !(s.Files.get()->*which))
        throw Error(std::string("The rules table \"") + table + "\" is not open");
    return *(s.Files.get()->*which);
}

// Seeks the key; on no match reports it unless silent.
bool SeekRulesKey(ReportSession& s, TableRecordset& rs, const char* index, const std::string& key,
                  bool silent) {
    rs.Index(index);
    rs.Seek("=", {DbValue(key)});
    if (!rs.NoMatch()) return true;
    if (!silent && s.Prompt) s.Prompt->Show("Not Found:" + key);
    return false;
}

// Restores LineGap if the block fails half way, so later pages keep their spacing.
struct LineGapGuard {
    Int16& gap;
    Int16 saved;
    bool done = false;
    // Restores the saved gap only when PrintBlock leaves before setting done, that is, when a call
    // in between throws.
    ~LineGapGuard() {
        if (!done) gap = saved;
    }
};

void PrintBlock(ReportSession& s, Surface& obj, std::string_view text, std::string_view heading, bool compact,
                bool keepFont) {
    const double scale = s.Print.Scale;
    // Compact mode sets the heading one size up, the body at text size, no extra gap, width 8000
    // and indent 50. Normal mode sets the heading two sizes up, the body one up, a gap of 50,
    // width 7150 and indent 350. All of these are scaled by Print.Scale; at scale 1 normal text
    // spans 7150 units starting 350 right of the margin.
    const int headingStep = compact ? 1 : 2;
    const int bodyStep = compact ? 0 : 1;
    const int gapStep = compact ? 0 : 50;
    const int widthStep = compact ? 1000 : 150;
    const int indent = compact ? 50 : 350;
    const int finalSteps = compact ? 1 : 2;
    auto& st = s.Style;
    const double left = s.Settings.LeftMargin;

    obj.SetFontSize((st.TextFontSize + headingStep) * scale);
    obj.SetFontBold(true);
    obj.SetFontUnderline(true);
    // A heading goes with at least two lines of its text.
    obj.SetCurrentY(
        KeepOnSheet(s, obj, obj.CurrentY(), obj.TextHeight(heading) + 2 * (st.LineGap + gapStep * scale)));
    obj.SetCurrentX(left);
    obj.Print(heading);
    obj.SetFontSize((st.TextFontSize + bodyStep) * scale);

    LineGapGuard guard{st.LineGap, st.LineGap};
    st.LineGap = RoundToInt<Int16>(st.LineGap + gapStep * scale, "line gap");
    obj.SetFontBold(false);
    obj.SetFontUnderline(false);

    const Int16 width = RoundToInt<Int16>((7000 + widthStep) * scale, "text width");
    const Int16 x = RoundToInt<Int16>(left + indent * scale, "text position");
    // Paragraphs end at CR LF; a bare LF, as texts edited elsewhere carry, ends one too.
    std::size_t from = 0;
    // Example: "A\r\nB" prints "A" then "B". Text that ends in a line break prints a last empty
    // paragraph, and empty text prints one empty paragraph.
    while (true) {
        const std::size_t brk = text.find('\n', from);
        std::size_t end = brk == std::string_view::npos ? text.size() : brk;
        if (brk != std::string_view::npos && end > from && text[end - 1] == '\r') --end;
        PrintJustifiedText(s, width, x, RoundToInt<Int16>(obj.CurrentY(), "text position"),
                           text.substr(from, end - from), obj);
        if (brk == std::string_view::npos) break;
        from = brk + 1;
    }

    if (!keepFont) obj.SetFontSize(st.TextFontSize * scale);
    // Subtracts the same scaled step that was added, so the closing advance below uses the
    // body-free gap.
    st.LineGap = RoundToInt<Int16>(st.LineGap - gapStep * scale, "line gap");
    guard.done = true;
    // Advances one restored line step in compact mode and two otherwise.
    obj.SetCurrentY(obj.CurrentY() + finalSteps * st.LineGap);
}

} // namespace

std::string GetPredictionText(ReportSession& s, std::string_view id, bool silent) {
    auto& rs = Recordset(s, &DataFiles::DataRecordset, "Data");
    const std::string key = RulesKey(id);
    if (!SeekRulesKey(s, rs, "ID", key, silent)) return {};
    const bool hindi = s.Style.HindiOutput;
    std::string prediction = hindi ? StoredHindiToCodes(rs.Field("DESCH").Text()) : rs.Field("DESCE").Text();
    std::string remedy = hindi ? StoredHindiToCodes(rs.Field("REMH").Text()) : rs.Field("REME").Text();
    // The Hindi fields DESCH and REMH go through StoredHindiToCodes; the English fields DESCE and
    // REME are used as stored.
    return prediction + "\r\n" + DictText(s, "UPAY") + "\r\n" + remedy;
}

std::string GetGrammarText(ReportSession& s, std::string_view key, bool silent) {
    auto& rs = Recordset(s, &DataFiles::GrammarRecordset, "Grammar");
    if (!SeekRulesKey(s, rs, "Grammar", RulesKey(key), silent)) return {};
    return s.Style.HindiOutput ? StoredHindiToCodes(rs.Field("HND").Text()) : rs.Field("ENG").Text();
}

void PrintTextBlock(ReportSession& s, Surface& obj, std::string_view text, std::string_view heading,
                    bool compact) {
    PrintBlock(s, obj, text, heading, compact, false);
}

void PrintTextBlockKeepFont(ReportSession& s, Surface& obj, std::string_view text, std::string_view heading,
                            bool compact) {
    PrintBlock(s, obj, text, heading, compact, true);
}

} // namespace tormuna
