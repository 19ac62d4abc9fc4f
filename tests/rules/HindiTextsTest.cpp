/*
 * Checks the stored Hindi sentences of hindi:: against a shared table of readings and against
 * literal code strings. Vectors loads the table, keyed by the raw Windows-1252 bytes that the
 * hindi functions return. The first test requires every sentence to appear in that table and to
 * convert, through CodesToUnicode, to the Unicode reading listed beside it. The second test checks
 * that the Kalsarp texts hold no Latin system name and that two of them spell it in Devanagari.
 * The third pins each sentence to its exact codes.
 */
#include "rules/HindiTexts.h"
#include "platform/hindi/HindiCodec.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

using namespace tormuna;

namespace {
// Codes -> Unicode reading, from the shared table of stored Hindi texts.
std::map<std::string, std::string> Vectors() {
    // Binary mode keeps the bytes of each row as stored, so line-ending translation cannot change
    // a key or a reading.
    std::ifstream in(std::string(TORMUNA_SOURCE_DIR) + "/tests/platform/hindi/hindi-legacy-vectors.tsv",
                     std::ios::binary);
    // EXPECT rather than ASSERT, since gtest's ASSERT macros need a void function. A missing file
    // still fails here, and the empty map then makes every lookup in the tests fail too.
    EXPECT_TRUE(in);
    std::map<std::string, std::string> out;
    std::string row;
    while (std::getline(in, row)) {
        // Blank rows and rows starting with '#' are comments in the table and add no entry.
        if (row.empty() || row[0] == '#') continue;
        // A row with no tab gives npos, so the key is the whole row and tab + 1 wraps to 0, making
        // the reading the whole row as well.
        const auto tab = row.find('\t');
        // The first column is written in UTF-8 as the Windows-1252 characters of the codes, so it
        // is turned back into bytes to match what the hindi functions return. A repeated key keeps
        // the reading of its last row.
        out[Utf8ToWindows1252(row.substr(0, tab))] = row.substr(tab + 1);
    }
    return out;
}
} // namespace

TEST(HindiTextsTest, EverySentenceIsAStoredTextThatReadsAsItsVector) {
    // The table is read once and shared by every sentence checked below.
    const auto vectors = Vectors();
    // Thirteen fixed sentences, with the Rin and Kalsarp lists appended after them.
    std::vector<std::string> texts = {
        hindi::FindingOpen(),          hindi::FindingClose(),     hindi::ManglikClosing(),
        hindi::MangalBadClosing(),     hindi::RinClosing(),       hindi::KalsarpClosing(),
        hindi::ManglikTextStart(),     hindi::ManglikTextEnd(),   hindi::MangalBadTextStart(),
        hindi::MangalBadTextMiddle(),  hindi::MangalBadTextEnd(), hindi::MangalBadSunSaturn(),
        hindi::MangalBadVenusMercury()};
    // Every Rin sentence and then every Kalsarp sentence joins the check, so a sentence added to
    // either list must also be added to the table.
    texts.insert(texts.end(), hindi::RinTexts().begin(), hindi::RinTexts().end());
    texts.insert(texts.end(), hindi::KalsarpTexts().begin(), hindi::KalsarpTexts().end());
    for (const auto& t : texts) {
        // The lookup is by the exact byte string, so a single changed code makes the sentence look
        // absent.
        const auto it = vectors.find(t);
        // ASSERT stops at the first sentence missing from the table, and the message prints it in
        // UTF-8 so it is readable.
        ASSERT_NE(it, vectors.end()) << Windows1252ToUtf8(t);
        // The conversion must give exactly the table's reading, which catches a change in either
        // the codes or the codec.
        EXPECT_EQ(CodesToUnicode(t), it->second) << Windows1252ToUtf8(t);
    }
}

// The test runs in two parts: first a scan of the raw codes for the Latin name, then a check of
// the converted reading.
TEST(HindiTextsTest, TheSystemsNameInsideKalsarpTextsIsWrittenInDevanagari) {
    // Latin letters in a Hindi-font text would draw as unrelated glyphs.
    for (const auto& t : hindi::KalsarpTexts())
        EXPECT_EQ(t.find("Zorvath"), std::string::npos);
    // Kinds count from 1, so kind 4 reads KalsarpTexts()[3] and kind 7 reads KalsarpTexts()[6].
    for (int kind : {4, 7}) {
        // The search runs on the Unicode reading, because the Devanagari name only exists after
        // conversion.
        const std::string reading = CodesToUnicode(hindi::KalsarpTexts()[kind - 1]);
        EXPECT_NE(reading.find("ज़ोरवाथ"), std::string::npos) << kind;
    }
}

// Each sentence keeps the codes the pages have always printed, written here
// as the Windows-1252 characters of the codes. Some words keep the older
// two-key spellings (?kj for घर, nksÔ for दोष) that other sentences do not.
TEST(HindiTextsTest, EachSentenceKeepsItsCodes) {
    // Each case pairs a sentence with its literal codes, and the loop below compares them one by
    // one.
    const struct {
        // Bound by reference to the string the hindi function returns, so the loop compares that
        // same string.
        const std::string& text;
        // The literal is UTF-8 source text that spells each code byte as its Windows-1252
        // character.
        const char* codes;
    } cases[] = {
        {hindi::FindingOpen(), " ¼"},
        {hindi::FindingClose(), "½ "},
        {hindi::ManglikClosing(), "vkidh dq.Myh esa ekaxyhd n¨Ô ugha gSA"},
        {hindi::MangalBadClosing(), "vkidh dq.Myh esa eaxy cn ugh gSA"},
        {hindi::RinClosing(), "vkidh dq.Myh esa fdlh izdkj dk _.k ugh gSA"},
        {hindi::KalsarpClosing(), "vkidh dq.Myh esa dkyliZ ;¨x ugha gSA"},
        {hindi::ManglikTextStart(), "vkidh dqaMyh esa "},
        {hindi::ManglikTextEnd(), " ua0 ?kj esa gS ftl dkj.k vkiesa ekaxfyd n¨Ô g¨ jgk gSA"},
        {hindi::MangalBadTextStart(), "vkidh dq.Myh esa eaxy cn gSA t¨ "},
        {hindi::MangalBadTextMiddle(), " ds "},
        {hindi::MangalBadTextEnd(), " esa g¨us ds dkj.k g¨ jgk gSA"},
        {hindi::MangalBadSunSaturn(),
         "vkidh dq.Myh esa eaxy cn gSA t¨ lw;Z Ñj 'kuh ds lkFk g¨us ds dkj.k gSA"},
        {hindi::MangalBadVenusMercury(), "vkidh dq.Myh esa eaxy cn gSA t¨ 'kqdz Ñj cq/k ds lkFk g¨us ds "
                                         "dkj.k gSA"},
        {hindi::RinTexts()[0], "vkidh tUe dq.Myh ds vuqlkj vkid¨ c`gLifr vÉZkr~ fir` _Æ dk n¨Ô gSA"},
        {hindi::RinTexts()[1], "vkidh tUe dq.Myh ds vuqlkj vkid¨ lw;Z vÉZkr~ viuk _Æ dk n¨Ô gSA"},
        {hindi::RinTexts()[2], "vkidh tUe dq.Myh ds vuqlkj vkid¨ paæek vÉZkr~ ekr` _Æ dk n¨Ô gSA"},
        {hindi::RinTexts()[3], "vkidh tUe dq.Myh ds vuqlkj vkid¨ ÓqØ vÉZkr~ L=h _Æ dk n¨Ô gSA"},
        {hindi::RinTexts()[4], "vkidh tUe dq.Myh ds vuqlkj vkid¨ eaxy vÉZkr~ lxs lacafÌ;¨a _Æ dk n¨Ô gSA"},
        {hindi::RinTexts()[5], "vkidh tUe dq.Myh ds vuqlkj vkid¨ cqÌ vÉZkr~ cgu L=h ds ÒkbZ _Æ dk n¨Ô gSA"},
        {hindi::RinTexts()[6], "vkidh tUe dq.Myh ds vuqlkj vkid¨ Ófu vÉZkr~ tkfyekuk _Æ dk n¨Ô gSA"},
        {hindi::RinTexts()[7], "vkidh tUe dq.Myh ds vuqlkj vkid¨ jkgq vÉZkr~ iSnk gh u gq, dk _Æ dk n¨Ô gSA"},
        {hindi::RinTexts()[8], "vkidh tUe dq.Myh ds vuqlkj vkid¨ dsrq vÉZkr~ dqnjrh _Æ dk n¨Ô gSA"},
        {hindi::KalsarpTexts()[0],
         "vkidh tUe dq.Myh esa vuar uked dkyliZ nksÔ gSA ;gka jkgq dk mik; g¨xkA "
         "pkanh dh B¨l x¨yh vius ikl jÂus ls bl dky liZ nksÔ dk izÒko nwj g¨ tkrk gSA "},
        {hindi::KalsarpTexts()[1],
         "vkidh tUe dq.Myh esa dqfyd uked dkyliZ nksÔ gSA ;gka dsrq dk mik; g¨xkA "
         "dsrq] t¨ nqjaxh] ;k T;knk jax¨a dh oLrqv¨a dk dkjd gS] mlds fy, mik; g¨xkA ,slk dacy t¨ n¨jaxk ;k "
         "T;knk jax¨a dk g¨] mls eafnj esa nsaA ,slk djus ls bl dky liZ nksÔ dk izÒko] cgqr lhek rd de g¨ "
         "tkrk gSA "},
        {hindi::KalsarpTexts()[2],
         "vkidh tUe dq.Myh esa oklqdh uked dkyliZ nksÔ gSA ;gka ij dsrq dk mik; "
         "g¨xkA ;gka dsrq c`gLifr ds iDds izÒko esa gS] blfy, l¨uk] t¨ c`gLifr dk dkjd Ìkrq gS] ÌkjÆ djus "
         "ls dsrq dk izÒko ÓqÒ g¨ tk,xkA "},
        {hindi::KalsarpTexts()[3],
         "vkidh tUe dq.Myh esa ÓaÂiky uked dkyliZ nksÔ gSA ;gka ij prqÉZ Òko esa "
         "jkgq dk mik; ugha djsaxs] cfYd nÓe Òko ds dsrq dk mik; djsaxsA t+¨jokÉ ds vuqlkj pkanh dh fMCch "
         "esa Ógn Òj dj] Äj ls ckgj tehu esa nckus ls dsrq dk izÒko u“V g¨ tk,xkA"},
        {hindi::KalsarpTexts()[4],
         "vkidh tUe dq.Myh esa in~e uked dkyliZ nksÔ gSA ;gka ij jkgq dk mik; "
         "g¨xk] Äj esa pkanh dk B¨l gkÉh jÂuk pkfg,A jkgq dk dkjd gkÉh gS] blfy, gesa pkanh dk B¨l gkÉh "
         "cuokuk g¨xkA bldk mik; ;g gS dh bl fcxM+s gq, gkÉh d¨ pkanh dk cuk dj] ;kuh blesa panz dk "
         "ÓkafriwoZd izÒko iSnk djds] blds cqjs LoÒko d¨ cnyuk( B¨l blfy, D;¨afd vanj ls vxj Â¨Âyk g¨xk] r¨ "
         "ml vaÌsjs esa Òh jkgq dk izÒko jg tkrk gSA "},
        {hindi::KalsarpTexts()[5],
         "vkidh tUe dq.Myh esa egkin~e uked dkyliZ nksÔ gSA csÓd NBs Òko esa jkgq "
         "gj eqlhcr d¨ dkVus okyk pwgk gSA fdarq fQj Òh blesa dqN cqjs izÒko nsus dh izo`fr g¨rh gSA blfy, "
         "jkgq esa cqÌ dk vlj Ókfey dj ysaxsA ;kuh cqÌ d¨ ÓfDrÓkyh dj ysaxs] blds fy, ge viuh cgu dh lsok "
         "djsa] ;k fdlh Qwy d¨ vius ikl jÂsaA cqÌ d¨ ÓfDrÓkyh djus dk rdZ gS] fd ;gka ij dky iq:Ô dqaMyh ds "
         "fglkc ls cqÌ dh dU;k jkfÓ vkrh gS vkSj cqÌ jkgq ls fe=rk djrk gSA "},
        {hindi::KalsarpTexts()[6],
         "vkidh tUe dq.Myh esa rÕd uked dkyliZ nksÔ gSA lIre Òko ds jkgq ds fy,] "
         "c`gLifr vkSj panz ds vlj d¨ feykdj] jkgq ds vÓqÒ izÒko d¨ de djuk g¨xkA blds fy, t+¨jokÉ ds "
         "mik;¨a ds vuqlkj ,d pkanh dh fMCch esa xaxk ty] ;k cgrh unh ;k ugj dk ikuh Mky dj] t¨ c`gLifr dk "
         "dkjd gS vkSj ,d pkanh dk pdkSj VqdM+k Mky dj Åij ls fMCch d¨ <Ddu yxkdj Äj esa jÂuk pkfg,A /;ku "
         "jgs fd fMCch dk ikuh lwqÂs ugha( ;kuh fMCch esa fQj ls ikuh Mky nsaA "},
        {hindi::KalsarpTexts()[7],
         "vkidh tUe dq.Myh esa ddksZVd uked dkyliZ nksÔ gSA ;gka ij jkgq dk mik; "
         "djuk g¨xkA ;gka ij jkgq ds vÓqÒ izÒko d¨ nwj djus ds fy, 800 xzke flDds ds vkB VqdM+s djds ,d lkÉ "
         "cgrs ikuh esa cgkus pkfg,A flDdk blfy, D;¨afd ;g jkgq dh oLrq dkjd gSA "},
        {hindi::KalsarpTexts()[8],
         "vkidh tUe dq.Myh esa ÓaÂpwM uked dkyliZ nksÔ gSA ;gka ij dsrq dk mik; "
         "g¨xkA dsrq ds fe= c`gLifr dh lgk;rk ls dsrq d¨ Ókar djus ds fy, rhu fnu] yxkrkj pus dh nky cgrs "
         "ikuh esa cgkuh pkfg,A ,slk djus ls dsrq ds LoÒko esa ÓqÒrk vk tk,xhA "},
        {hindi::KalsarpTexts()[9],
         "vkidh tUe dq.Myh esa Äkrd uked dkyliZ nksÔ gSA ;gka ij dsrq ds vÓqÒ vlj "
         "d¨ nwj djus ds fy, prqÉZ Òko dh cqfu;kn d¨ etcwr djuk g¨xk( ;kuh ihry ds crZu esa cgrh unh ;k ugj "
         "dk ikuh Òj dj Äj esa jÂuk pkfg,A Åij ihry dk <+Ddu g¨uk pkfg,A "},
        {hindi::KalsarpTexts()[10],
         "vkidh tUe dq.Myh esa foÔÌj uked dkyliZ nksÔ gSA ;gka ij jkgq ds vÓqÒ "
         "izÒko d¨ nwj djuk g¨xk] ftlds fy, 400 xzke flDds ds nl VqdM+s djk dj ,d lkÉ cgrs ikuh esa cgkuk "
         "pkfg,A"},
        {hindi::KalsarpTexts()[11],
         "vkidh tUe dq.Myh esa ÓsÔukx uked dkyliZ nksÔ gSA ;gka ij jkgqµdsrq "
         "n¨u¨a dh fLÉfr vÓqÒ g¨us ds dkjÆ n¨u¨a xzg¨a dk mik; djuk pkfg,A jkgq ds fy, ,d yky jax dh c¨jh "
         "ds vkdkj dh ÉSyh cukdj] mlesa l©aQ ;k ÂkaM Òjdj] mls vius l¨us okys dejs esa jÂuh pkfg,A dsrq d¨ "
         "ÓqÒ djus ds fy, mlesa mlds fe= c`gLifr ds vlj d¨ Ókfey djuk g¨xk( ;kuh c`gLifr ds dkjd Ìkrq l¨us "
         "d¨ iguus ls dsrq ds Qy esa ÓqÒrk vk tk,xhA"},
    };
    // Converting the bytes to UTF-8 lets them be compared with the literals as written. For
    // example, FindingOpen must convert to exactly a space followed by ¼.
    for (const auto& c : cases)
        EXPECT_EQ(Windows1252ToUtf8(c.text), c.codes);
}
