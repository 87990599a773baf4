/*
 * Writes parsed language sources as tables through a TQBWriter. The first table is Contents, with
 * one record per language. It is followed by one text table per language, both in ascending
 * iCountry order. Sources are sorted and checked for a shared iCountry or sCountry before anything
 * is written. After that, the first writer failure stops all further writing, and the writer's
 * LastError becomes the error.
 */
#include "LanguageStore.h"

#include <algorithm>

namespace Purlex {
namespace {

TQBColumn NumberColumn(const std::string& name) {
    TQBColumn column;
    column.Name = name;
    column.Type = qbtInteger;
    return column;
}

TQBColumn StringColumn(const std::string& name, std::size_t width) {
    TQBColumn column;
    column.Name = name;
    column.Type = qbtString;
    // A zero width is raised to 1, so a table whose hints are all empty still gets a one-byte
    // column.
    column.Width = static_cast<std::uint16_t>(std::max<std::size_t>(width, 1));
    return column;
}

// As wide as the longest text, so the file holds no 255-byte padding.
std::size_t Longest(const std::vector<TLanguageText>& texts, std::string TLanguageText::*member) {
    std::size_t longest = 0;
    for (const auto& text : texts)
        longest = std::max(longest, (text.*member).size());
    return longest;
}

}  // namespace

bool BuildLanguageStore(std::vector<TLanguageSource> sources, TQBWriter& writer, std::string& error) {
    if (sources.empty()) {
        error = "no language sources";
        return false;
    }
    // The sort works on the copy taken by value, so the caller's vector is left as it was.
    std::stable_sort(sources.begin(), sources.end(),
                     [](const auto& a, const auto& b) { return a.Country < b.Country; });
    for (auto a = sources.begin(); a != sources.end(); ++a) {
        for (auto b = a + 1; b != sources.end(); ++b) {
            // Every pair is compared and the first pair found is reported, by iCountry when both
            // values are shared.
            if (a->Country == b->Country || a->CountryName == b->CountryName) {
                error = a->Origin + " and " + b->Origin + " share their " +
                        (a->Country == b->Country ? "iCountry " + std::to_string(a->Country)
                                                  : "sCountry " + a->CountryName);
                return false;
            }
        }
    }

    const int contents =
        writer.AddTable("Contents", {NumberColumn("iCountry"), StringColumn("sLanguage", kMaxLanguageCode),
                                     StringColumn("sCountry", kMaxCountryName)});
    // A table number of 0 counts as failure; once ok is false, the && skips every later AddRecord.
    bool ok = contents != 0;
    for (const auto& source : sources) {
        ok = ok && writer.AddRecord(contents, {TQBValue::Int(source.Country), TQBValue::Str(source.Language),
                                               TQBValue::Str(source.CountryName)});
    }
    for (const auto& source : sources) {
        if (!ok) break;
        const int table = writer.AddTable(
            "MainForm (" + source.CountryName + ")",
            {NumberColumn("Tag"), StringColumn("Caption", Longest(source.Texts, &TLanguageText::Caption)),
             StringColumn("Hint", Longest(source.Texts, &TLanguageText::Hint))});
        ok = table != 0;
        for (const auto& text : source.Texts) {
            ok = ok && writer.AddRecord(
                           table, {TQBValue::Int(text.Tag), TQBValue::Str(text.Caption), TQBValue::Str(text.Hint)});
        }
    }
    if (!ok) error = writer.LastError();
    return ok;
}

}  // namespace Purlex
