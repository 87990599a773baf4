// An INI file read once into memory and written back in one piece.
//
// It reads as the Windows profile functions read (sections and keys without
// case, blanks trimmed, one pair of enclosing quotes stripped, a key's first
// occurrence in a name's first section), but a thousand writes cost one
// write of the file, not a thousand: the profile functions rewrite the whole
// file for every key.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace Purlex {

// Decimal text as the file holds numbers: an optional sign, digits, nothing
// else, within 32 bits.
bool ParseDecimal(const std::string& text, int& value);

class TSettingsFile {
public:
    // Reads the file; a missing or unreadable one reads as empty. Files in
    // UTF-8 or UTF-16 with their byte-order mark are read too and saved back
    // in their own form; text is in the system code page here.
    explicit TSettingsFile(std::string path);
    const std::string& Path() const { return path_; }

    std::string ReadString(const std::string& section, const std::string& key, const std::string& def) const;
    // Decimal text; anything else (or a value outside 32 bits) gives the default.
    int ReadInteger(const std::string& section, const std::string& key, int def) const;
    // Any integer other than 0 is true; text that is no integer gives the default.
    bool ReadBool(const std::string& section, const std::string& key, bool def) const;

    // Kept in memory until Save. Line breaks become blanks; leading or
    // trailing blanks and enclosing quotes are protected so that the value
    // reads back as written. A new key goes to the end of its section, a new
    // section to the end of the file.
    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    void WriteInteger(const std::string& section, const std::string& key, int value);
    void WriteBool(const std::string& section, const std::string& key, bool value);
    // Every section of that name.
    void EraseSection(const std::string& section);

    // In file order; a name the file holds twice is listed twice.
    std::vector<std::string> SectionNames() const;
    std::vector<std::string> KeyNames(const std::string& section) const;

    // Writes the file when anything changed: a new file beside it, then put in
    // its place, so a failed write leaves the old file whole. A read-only file
    // keeps what it had. True when the file holds what was written.
    bool Save();

private:
    enum class TEncoding { Ansi, Utf8, Utf16 };
    struct TLine {
        std::string Key;        // the line itself when it has no "="
        std::string FoldedKey;  // for lookups
        bool HasValue = false;
        std::string Value;  // as stored: trimmed, quotes not yet stripped
    };
    struct TSection {
        std::string Name;  // empty for the lines above the first section
        std::string FoldedName;
        std::vector<TLine> Lines;
        bool Erased = false;
    };

    void Parse(const std::string& text);
    const TSection* FindSection(const std::string& name) const;
    const TLine* FindKey(const std::string& section, const std::string& key) const;
    TLine* FindKey(const std::string& section, const std::string& key);
    std::string Text() const;

    std::string path_;
    TEncoding encoding_ = TEncoding::Ansi;
    std::vector<TSection> sections_;
    std::unordered_map<std::string, std::size_t> firstSection_;  // folded name -> its first section
    bool changed_ = false;
};

}  // namespace Purlex
