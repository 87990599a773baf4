/*
 * Looks up the program's texts in a language file read as a single-file table store. The
 * "Contents" table maps a numeric language id (iCountry) to a country name (sCountry), and that
 * name, joined to a form name, picks the table whose records carry Tag, Caption and Hint.
 * TLanguageTexts::Open must succeed before FindTag, Caption, Hint or CaptionsFrom find anything;
 * it caches each tag's first position so that a window's many lookups need no repeated scans.
 * GetText, ReadLanguageList and ChangeLanguage each open their own store for the length of one
 * call.
 */
#include "Localisation.h"

#include "RegistryAccess.h"
#include "ProgramFolder.h"
#include "TextCase.h"

#include <algorithm>
#include <charconv>

namespace Purlex {
namespace {

constexpr char kInternationalKey[] = "Control Panel\\International";

// A whole decimal number, as the number columns give it; nothing otherwise.
std::optional<int> ParseNumber(const std::string& text) {
    // from_chars accepts a leading "-" but no spaces or "+". A partial parse such as "12a" stops
    // before the end and gives nothing, and a value outside int gives a non-zero errc.
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, fault] = std::from_chars(text.data(), end, value);
    if (text.empty() || fault != std::errc() || stop != end) return std::nullopt;
    return value;
}

// The same path serves as data and catalogue file, so the store opens as one file. An empty third
// name never exists, so it does not block the open.
bool OpenLanguageFile(TQBObject& store, const std::string& languageFile) {
    // No password: a language file with one does not open (and asks nothing).
    return store.OpenStore(languageFile, languageFile, "", "");
}

// As list boxes sort: by the user's collation, letter case aside.
bool ListOrder(const std::string& a, const std::string& b) {
    // Ties under the case-blind comparison fall back to byte order, so "English" sorts before
    // "english" and the order stays strict and repeatable.
    const int order = CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.data(), static_cast<int>(a.size()),
                                     b.data(), static_cast<int>(b.size()));
    return order == CSTR_LESS_THAN || (order == CSTR_EQUAL && a < b);
}

}  // namespace

std::string LanguageFile() {
    return Erasix::ProgramFolder() + kLanguageFileName;
}

int LngIDFromLanguageCode(const std::string& code) {
    // substr copes with short codes: "E" gives "e" and "" gives "". Neither matches a prefix, so
    // both map to English, as does "en-GB".
    const std::string prefix = AsciiLower(code.substr(0, 2));
    if (prefix == "nl") return 31;
    if (prefix == "fr") return 33;
    if (prefix == "it") return 39;
    if (prefix == "de") return 49;
    return kEnglishLngID;
}

int DefaultLngID() {
    return LngIDFromLanguageCode(ReadRegistryValue(HKEY_CURRENT_USER, kInternationalKey, "ftString", "sLanguage"));
}

std::string LanguageTableName(const std::string& formName, const std::string& country) {
    return formName + " (" + country + ")";
}

bool TLanguageTexts::Open(const std::string& languageFile, int lngID, const std::string& formName) {
    // Closing first means a failed reopen leaves no tags or table from an earlier language.
    Close();
    if (!OpenLanguageFile(store_, languageFile)) return false;
    // iCountry is compared as text, so 49 looks for "49". A 0 means no record.
    const int record = store_.FindRecord(kContentsTable, "iCountry", std::to_string(lngID));
    if (record == 0) {
        Close();
        return false;
    }
    // For formName "MainForm" and sCountry "English" this gives "MainForm (English)".
    table_ = LanguageTableName(formName, store_.ReadFieldText(kContentsTable, "sCountry", record));
    // A missing table counts as -1 and is clamped to 0, so Field rejects every position, yet Open
    // still returns true.
    records_ = std::max(store_.TableRecordCount(table_), 0);
    store_.ForEachFieldText(table_, "Tag", [this](int position, const std::string& tag) {
        // emplace keeps an existing key, so a repeated tag keeps its first position, as a scan
        // from the top would find.
        tags_.emplace(tag, position);
        return true;
    });
    return true;
}

void TLanguageTexts::Close() {
    store_.CloseStore();
    table_.clear();
    records_ = 0;
    tags_.clear();
}

int TLanguageTexts::FindTag(int tag) const {
    // The tag is matched as decimal text, so a stored "007" never matches 7.
    const auto found = tags_.find(std::to_string(tag));
    return found == tags_.end() ? 0 : found->second;
}

std::optional<std::string> TLanguageTexts::Field(const char* column, int position) const {
    // ReadFieldText gives "" both for an unreadable field and for an empty caption. The Failed
    // test tells these apart, so only the first gives nothing.
    if (position < 1 || position > records_ || store_.ReadField(table_, column, position).Failed) return std::nullopt;
    return store_.ReadFieldText(table_, column, position);
}

std::optional<std::string> TLanguageTexts::Caption(int position) const {
    return Field("Caption", position);
}
std::optional<std::string> TLanguageTexts::Hint(int position) const {
    return Field("Hint", position);
}

std::vector<std::string> TLanguageTexts::CaptionsFrom(int position, std::size_t count) const {
    std::vector<std::string> captions;
    // The position runs as long long so that ++at cannot overflow when records_ is the largest
    // int. The loop stops at the first caption that cannot be read.
    for (long long at = position; captions.size() < count && at <= records_; ++at) {
        auto caption = Caption(static_cast<int>(at));
        if (!caption) break;
        captions.push_back(std::move(*caption));
    }
    return captions;
}

std::string GetText(int number, const std::string& formName, const std::string& languageFile, int lngID,
                    const std::string& defaultText) {
    TLanguageTexts texts;
    if (!texts.Open(languageFile, lngID, formName)) return defaultText;
    // An unknown number gives position 0, which Caption rejects, so the default is returned.
    return texts.Caption(texts.FindTag(number)).value_or(defaultText);
}

TLanguageList ReadLanguageList(const std::string& languageFile, int lngID) {
    TLanguageList list;
    TQBObject store;
    if (!OpenLanguageFile(store, languageFile)) return list;

    struct Entry {
        std::string Name;
        bool Current;
    };
    std::vector<Entry> entries;
    const std::string current = std::to_string(lngID);
    // A missing Contents table counts as -1, so the loop does not run and the list stays empty.
    const int count = store.TableRecordCount(kContentsTable);
    for (int record = 1; record <= count; ++record) {
        // The records that follow an unreadable one lie beyond the file's end.
        const TQBValue name = store.ReadField(kContentsTable, "sCountry", record);
        if (name.Failed) break;
        if (store.ReadFieldText(kContentsTable, "sLanguage", record).find('_') != std::string::npos) continue;
        entries.push_back({store.ReadFieldText(kContentsTable, "sCountry", record),
                           store.ReadFieldText(kContentsTable, "iCountry", record) == current});
    }

    // stable_sort keeps the file's order among names that compare equal, so Selected below marks
    // the first current entry in that order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return ListOrder(a.Name, b.Name); });
    for (const Entry& entry : entries) {
        if (entry.Current && list.Selected < 0) list.Selected = static_cast<int>(list.Names.size());
        list.Names.push_back(entry.Name);
    }
    return list;
}

bool ChangeLanguage(const std::string& languageFile, const std::string& name, int& lngID) {
    TQBObject store;
    if (!OpenLanguageFile(store, languageFile)) return false;
    const int record = store.FindRecord(kContentsTable, "sCountry", name);
    if (record == 0) return false;
    const auto chosen = ParseNumber(store.ReadFieldText(kContentsTable, "iCountry", record));
    // Picking the language already in use returns false, so the caller does not reload.
    if (!chosen || *chosen == lngID) return false;
    lngID = *chosen;
    return true;
}

}  // namespace Purlex
