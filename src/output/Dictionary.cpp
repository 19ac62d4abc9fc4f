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
    DataFiles& files = *s.Files;
    auto& rs = *files.DictionaryRecordset;
    std::string k = key.Text();
    std::transform(k.begin(), k.end(), k.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (k.size() < 25) k.append(25 - k.size(), ' ');

    const DictionaryTexts& texts = files.DictionaryTextsRead.Find(k, rs.Db(), [&] {
        DictionaryTexts read;
        rs.Index("ID");
        rs.Seek("=", {DbValue(k)});
        if (!rs.NoMatch()) {
            read.Found = true;
            read.English = rs.Field("ENG").ToValue();
            const DbValue hindi = rs.Field("HIN");
            if (!hindi.IsNull()) read.Hindi = Value(StoredHindiToCodes(hindi.Text()));
        }
        return read;
    });
    if (!texts.Found) {
        if (!silent && s.Prompt) s.Prompt->Show("Not Found:" + k);
        return Value();
    }
    return s.Style.HindiOutput ? texts.Hindi : texts.English;
}

std::string DictText(ReportSession& s, const Value& key, bool silent) {
    return GetDictText(s, key, silent).Text();
}

} // namespace tormuna
