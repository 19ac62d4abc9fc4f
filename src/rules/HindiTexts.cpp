/*
 * Holds the fixed judgement sentences as display-font codes. Each accessor converts its Devanagari
 * text through UnicodeToCodes on its first call and caches the result in a function-local static,
 * so later calls return the same string by reference. Single sentences go through Sentence with
 * SentenceSpellings. The debt texts use no spelling overrides, and the Kalsarp texts use
 * KalsarpSpellings, so one word can come out in different codes across these groups. The judgement
 * sections and panel observations join these pieces with planet names and house digits.
 */
#include "rules/HindiTexts.h"

#include "platform/hindi/HindiCodec.h"

#include <span>
#include <string_view>

namespace tormuna::hindi {

namespace {

// The closing and Mangal Bad sentences spell these words with the two-key
// forms of the typewriter layout, where the debts have the single codes.
constexpr HindiSpelling SentenceSpellings[] = {
    {"घर", "?kj"},   {"कारण", "dkj.k"}, {"ऋण", "_.k"},  {"शनी", "'kuh"},
    {"साथ", "lkFk"}, {"शुक्र", "'kqdz"},  {"बुध", "cq/k"},
};

// The Kalsarp remedies keep the older spelling of these words.
constexpr HindiSpelling KalsarpSpellings[] = {
    {"दोष", "nksÔ"}, {"कर्कोटक", "ddksZVd"}, {"और", "vkSj"}, {"चकौर", "pdkSj"}, {"चंद्र", "panz"},
};

// Every single-sentence accessor below converts through here, so a change to SentenceSpellings
// changes all of them but leaves RinTexts and KalsarpTexts alone.
std::string Sentence(std::string_view text) {
    return UnicodeToCodes(text, SentenceSpellings);
}

// N is deduced from the text array, so the number of texts must equal the std::array size the
// caller declares, or the call fails to compile. Each text is converted on its own with the same
// spelling span, in source order.
template <std::size_t N>
std::array<std::string, N> AllCodes(const char* const (&texts)[N], std::span<const HindiSpelling> spellings) {
    std::array<std::string, N> out;
    for (std::size_t i = 0; i < N; ++i)
        out[i] = UnicodeToCodes(texts[i], spellings);
    return out;
}

} // namespace

// The two brackets go around a decimal number before each finding's sentence, e.g. FindingOpen,
// "3", FindingClose, then the sentence, on both the judgement page and the panel.
const std::string& FindingOpen() {
    static const std::string codes = Sentence(" (");
    return codes;
}

const std::string& FindingClose() {
    static const std::string codes = Sentence(") ");
    return codes;
}

// Returned by the Manglik section as its closing sentence, and used alone by the panel's Manglik
// list when no body qualifies.
const std::string& ManglikClosing() {
    static const std::string codes = Sentence("आपकी कुण्डली में मांगलीक दोष नहीं है।");
    return codes;
}

const std::string& MangalBadClosing() {
    static const std::string codes = Sentence("आपकी कुण्डली में मंगल बद नही है।");
    return codes;
}

const std::string& RinClosing() {
    static const std::string codes = Sentence("आपकी कुण्डली में किसी प्रकार का ऋण नही है।");
    return codes;
}

const std::string& KalsarpClosing() {
    static const std::string codes = Sentence("आपकी कुण्डली में कालसर्प योग नहीं है।");
    return codes;
}

// Start ends in a blank and End begins with one. The caller adds the blank between the planet name
// and the house digits.
const std::string& ManglikTextStart() {
    static const std::string codes = Sentence("आपकी कुंडली में ");
    return codes;
}

const std::string& ManglikTextEnd() {
    static const std::string codes = Sentence(" नं0 घर में है जिस कारण आपमें मांगलिक दोष हो रहा है।");
    return codes;
}

// The general Mangal Bad finding is start, the planet's chart text, middle, house digits, then
// end. Middle and end bring their own surrounding blanks.
const std::string& MangalBadTextStart() {
    static const std::string codes = Sentence("आपकी कुण्डली में मंगल बद है। जो ");
    return codes;
}

const std::string& MangalBadTextMiddle() {
    static const std::string codes = Sentence(" के ");
    return codes;
}

const std::string& MangalBadTextEnd() {
    static const std::string codes = Sentence(" में होने के कारण हो रहा है।");
    return codes;
}

// Replaces the general sentence when MangalBadOf reports the Sun-with-Saturn kind, so no planet
// name or house is filled in.
const std::string& MangalBadSunSaturn() {
    static const std::string codes = Sentence("आपकी कुण्डली में मंगल बद है। जो सूर्य और शनी के साथ होने के "
                                              "कारण है।");
    return codes;
}

// Likewise for the Venus-with-Mercury kind.
const std::string& MangalBadVenusMercury() {
    static const std::string codes = Sentence("आपकी कुण्डली में मंगल बद है। जो शुक्र और बुध के साथ होने के "
                                              "कारण है।");
    return codes;
}

// Indexed by the debt number minus one: RinDebtOf's debt 1 selects the first text, debt 9 the
// last, and 0 selects nothing.
const std::array<std::string, 9>& RinTexts() {
    static const char* const texts[] = {
        "आपकी जन्म कुण्डली के अनुसार आपको बृहस्पति अर्थात् पितृ ऋण का दोष है।",
        "आपकी जन्म कुण्डली के अनुसार आपको सूर्य अर्थात् अपना ऋण का दोष है।",
        "आपकी जन्म कुण्डली के अनुसार आपको चंद्रमा अर्थात् मातृ ऋण का दोष है।",
        "आपकी जन्म कुण्डली के अनुसार आपको शुक्र अर्थात् स्त्री ऋण का दोष है।",
        "आपकी जन्म कुण्डली के अनुसार आपको मंगल अर्थात् सगे संबंधियों ऋण का दोष है।",
        "आपकी जन्म कुण्डली के अनुसार आपको बुध अर्थात् बहन स्त्री के भाई ऋण का दोष है।",
        "आपकी जन्म कुण्डली के अनुसार आपको शनि अर्थात् जालिमाना ऋण का दोष है।",
        "आपकी जन्म कुण्डली के अनुसार आपको राहु अर्थात् पैदा ही न हुए का ऋण का दोष है।",
        "आपकी जन्म कुण्डली के अनुसार आपको केतु अर्थात् कुदरती ऋण का दोष है।",
    };
    // The empty span means no spelling overrides, so every word of the debts gets UnicodeToCodes'
    // default codes.
    static const std::array<std::string, 9> codes = AllCodes(texts, {});
    return codes;
}

// Indexed by Rahu's house minus one, so Rahu in house 5 selects the fifth text. KalsarpSection
// checks that the house is in 1..12 before indexing.
const std::array<std::string, 12>& KalsarpTexts() {
    static const char* const texts[] = {
        "आपकी जन्म कुण्डली में अनंत नामक कालसर्प दोष है। यहां राहु का उपाय होगा। चांदी की ठोस गोली अपने पास "
        "रखने से इस काल सर्प दोष का प्रभाव दूर हो जाता है। ",
        "आपकी जन्म कुण्डली में कुलिक नामक कालसर्प दोष है। यहां केतु का उपाय होगा। केतु, जो दुरंगी, या "
        "ज्यादा रंगों की वस्तुओं का कारक है, उसके लिए उपाय होगा। ऐसा कंबल जो दोरंगा या ज्यादा रंगों का हो, "
        "उसे मंदिर में दें। ऐसा करने से इस काल सर्प दोष का प्रभाव, बहुत सीमा तक कम हो जाता है। ",
        "आपकी जन्म कुण्डली में वासुकी नामक कालसर्प दोष है। यहां पर केतु का उपाय होगा। यहां केतु बृहस्पति के "
        "पक्के प्रभाव में है, इसलिए सोना, जो बृहस्पति का कारक धातु है, धारण करने से केतु का प्रभाव शुभ हो "
        "जाएगा। ",
        "आपकी जन्म कुण्डली में शंखपाल नामक कालसर्प दोष है। यहां पर चतुर्थ भाव में राहु का उपाय नहीं करेंगे, "
        "बल्कि दशम भाव के केतु का उपाय करेंगे। ज़ोरवाथ के अनुसार चांदी की डिब्बी में शहद भर कर, घर से बाहर "
        "जमीन में दबाने से केतु का प्रभाव नष्ट हो जाएगा।",
        "आपकी जन्म कुण्डली में पद्म नामक कालसर्प दोष है। यहां पर राहु का उपाय होगा, घर में चांदी का ठोस "
        "हाथी रखना चाहिए। राहु का कारक हाथी है, इसलिए हमें चांदी का ठोस हाथी बनवाना होगा। इसका उपाय यह है "
        "की इस बिगड़े हुए हाथी को चांदी का बना कर, यानी इसमें चंद्र का शांतिपूर्वक प्रभाव पैदा करके, इसके "
        "बुरे स्वभाव को बदलना; ठोस इसलिए क्योंकि अंदर से अगर खोखला होगा, तो उस अंधेरे में भी राहु का प्रभाव "
        "रह जाता है। ",
        "आपकी जन्म कुण्डली में महापद्म नामक कालसर्प दोष है। बेशक छठे भाव में राहु हर मुसीबत को काटने वाला "
        "चूहा है। किंतु फिर भी इसमें कुछ बुरे प्रभाव देने की प्रवृति होती है। इसलिए राहु में बुध का असर "
        "शामिल कर लेंगे। यानी बुध को शक्तिशाली कर लेंगे, इसके लिए हम अपनी बहन की सेवा करें, या किसी फूल को "
        "अपने पास रखें। बुध को शक्तिशाली करने का तर्क है, कि यहां पर काल पुरूष कुंडली के हिसाब से बुध की "
        "कन्या राशि आती है और बुध राहु से मित्रता करता है। ",
        "आपकी जन्म कुण्डली में तक्षक नामक कालसर्प दोष है। सप्तम भाव के राहु के लिए, बृहस्पति और चंद्र के "
        "असर को मिलाकर, राहु के अशुभ प्रभाव को कम करना होगा। इसके लिए ज़ोरवाथ के उपायों के अनुसार एक चांदी "
        "की डिब्बी में गंगा जल, या बहती नदी या नहर का पानी डाल कर, जो बृहस्पति का कारक है और एक चांदी का "
        "चकौर टुकड़ा डाल कर ऊपर से डिब्बी को ढक्कन लगाकर घर में रखना चाहिए। ध्यान रहे कि डिब्बी का पानी "
        "सूुखे नहीं; यानी डिब्बी में फिर से पानी डाल दें। ",
        "आपकी जन्म कुण्डली में कर्कोटक नामक कालसर्प दोष है। यहां पर राहु का उपाय करना होगा। यहां पर राहु के "
        "अशुभ प्रभाव को दूर करने के लिए 800 ग्राम सिक्के के आठ टुकड़े करके एक साथ बहते पानी में बहाने "
        "चाहिए। सिक्का इसलिए क्योंकि यह राहु की वस्तु कारक है। ",
        "आपकी जन्म कुण्डली में शंखचूड नामक कालसर्प दोष है। यहां पर केतु का उपाय होगा। केतु के मित्र "
        "बृहस्पति की सहायता से केतु को शांत करने के लिए तीन दिन, लगातार चने की दाल बहते पानी में बहानी "
        "चाहिए। ऐसा करने से केतु के स्वभाव में शुभता आ जाएगी। ",
        "आपकी जन्म कुण्डली में घातक नामक कालसर्प दोष है। यहां पर केतु के अशुभ असर को दूर करने के लिए चतुर्थ "
        "भाव की बुनियाद को मजबूत करना होगा; यानी पीतल के बर्तन में बहती नदी या नहर का पानी भर कर घर में "
        "रखना चाहिए। ऊपर पीतल का ढ़क्कन होना चाहिए। ",
        "आपकी जन्म कुण्डली में विषधर नामक कालसर्प दोष है। यहां पर राहु के अशुभ प्रभाव को दूर करना होगा, "
        "जिसके लिए 400 ग्राम सिक्के के दस टुकड़े करा कर एक साथ बहते पानी में बहाना चाहिए।",
        "आपकी जन्म कुण्डली में शेषनाग नामक कालसर्प दोष है। यहां पर राहु-केतु दोनों की स्थिति अशुभ होने के "
        "कारण दोनों ग्रहों का उपाय करना चाहिए। राहु के लिए एक लाल रंग की बोरी के आकार की थैली बनाकर, उसमें "
        "सौंफ या खांड भरकर, उसे अपने सोने वाले कमरे में रखनी चाहिए। केतु को शुभ करने के लिए उसमें उसके "
        "मित्र बृहस्पति के असर को शामिल करना होगा; यानी बृहस्पति के कारक धातु सोने को पहनने से केतु के फल "
        "में शुभता आ जाएगी।",
    };
    // Converted with KalsarpSpellings, which no other text here uses.
    static const std::array<std::string, 12> codes = AllCodes(texts, KalsarpSpellings);
    return codes;
}

} // namespace tormuna::hindi
