// The program's texts in the chosen language. Every text has a number and a
// built-in English default; the language file (a table store) may hold the
// same number for the language `LngID` names, and then its text is used.
// Nothing here reports failures: a missing file, language, table or number
// leaves the default in place.
#pragma once

#include "TQBObject.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Purlex {

inline constexpr char kLanguageFileName[] = "Purlex.lng";
inline constexpr char kMainFormName[] = "MainForm";  // every window uses its table
inline constexpr char kContentsTable[] = "Contents";
// LngID is the international dialling code of the language's country.
constexpr int kEnglishLngID = 44;

// The program folder followed by "Purlex.lng".
std::string LanguageFile();

// By the first two letters of a language code, in any case: "nl" 31,
// "fr" 33, "it" 39, "de" 49; anything else, and an empty code, 44.
int LngIDFromLanguageCode(const std::string& code);
// The language of the Windows regional settings ("sLanguage" of
// HKEY_CURRENT_USER "Control Panel\International"), for a first start.
int DefaultLngID();

// "MainForm (English)": the text table of a language in the language file.
std::string LanguageTableName(const std::string& formName, const std::string& country);

// One language of a language file, open for the lookups of one call: a
// GetText, or the translation of one window.
class TLanguageTexts {
public:
    // Finds the first "Contents" record whose iCountry is `lngID` and its text
    // table. False when the file does not open or no record matches; every
    // lookup then finds nothing.
    bool Open(const std::string& languageFile, int lngID, const std::string& formName);
    void Close();

    // Position (from 1, in the table's order) of the first record whose Tag is
    // `tag`; 0 when there is none.
    int FindTag(int tag) const;
    // A record's Caption and Hint as stored, untrimmed (an empty caption is a
    // text). Nothing when the position lies outside the table or the field
    // cannot be read.
    std::optional<std::string> Caption(int position) const;
    std::optional<std::string> Hint(int position) const;
    // Captions of the records from `position` on, one per list item, at most
    // `count`; fewer when the table ends first (those items keep their texts).
    std::vector<std::string> CaptionsFrom(int position, std::size_t count) const;

private:
    std::optional<std::string> Field(const char* column, int position) const;

    TQBObject store_;
    std::string table_;
    int records_ = 0;
    // Tag text -> its first record: a window's translation looks up every
    // control's text, and each scan of the table reads every record.
    std::unordered_map<std::string, int> tags_;
};

// The text with `number` in the language `lngID`, else `defaultText`. Opens
// and closes the language file.
std::string GetText(int number, const std::string& formName, const std::string& languageFile, int lngID,
                    const std::string& defaultText);

// The languages offered: the sCountry of every "Contents" record whose
// sLanguage holds no "_", sorted alphabetically, and the position of the
// current language (`lngID`) in it, -1 when it is not offered. Empty without
// a language file.
struct TLanguageList {
    std::vector<std::string> Names;
    int Selected = -1;
};
TLanguageList ReadLanguageList(const std::string& languageFile, int lngID);

// The user picked the language list's entry `name`: `lngID` becomes the
// iCountry of the first "Contents" record with that sCountry (kept when there
// is none or it is no number). True only when it changed; then, and only
// then, the caller saves and reloads the settings.
bool ChangeLanguage(const std::string& languageFile, const std::string& name, int& lngID);

}  // namespace Purlex
