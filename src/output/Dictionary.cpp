#include "output/Dictionary.h"

#include "common/Error.h"
#include "platform/core/Prompter.h"
#include "platform/db/DataFiles.h"
#include "platform/hindi/HindiCodec.h"

#include <algorithm>
#include <cctype>

namespace tormuna {

Value GetDictText(ReportSession& s, const Value& key, bool silent) {
    if (!s.Files || !s.Files->DictionaryRecordset) throw Error("The dictionary data file is not open");
    auto& rs = *s.Files->DictionaryRecordset;
    rs.Index("ID");
    std::string k = key.Text();
    std::transform(k.begin(), k.end(), k.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (k.size() < 25) k.append(25 - k.size(), ' ');
    rs.Seek("=", {DbValue(k)});
    if (rs.NoMatch()) {
        if (!silent && s.Prompt) s.Prompt->Show("Not Found:" + k);
        return Value();
    }
    if (!s.Style.HindiOutput) return rs.Field("ENG").ToValue();
    const DbValue hindi = rs.Field("HIN");
    return hindi.IsNull() ? Value() : Value(StoredHindiToCodes(hindi.Text()));
}

std::string DictText(ReportSession& s, const Value& key, bool silent) {
    return GetDictText(s, key, silent).Text();
}

} // namespace tormuna
