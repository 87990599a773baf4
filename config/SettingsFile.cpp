/*
 * Keeps an INI-style file in memory as sections of lines, reads and changes keys there, and writes
 * the whole text back on Save. The constructor loads and decodes the file once and remembers a
 * UTF-8 or UTF-16 mark so that Save writes the same encoding. Section names are found through
 * firstSection_, which maps each folded name to the index of the first section bearing it; keys
 * are matched by folded name within that section. Writes set changed_, and Save touches the file
 * only when it is set.
 */
#include "SettingsFile.h"

#include <windows.h>

#include <charconv>

#include "LongPath.h"
#include "WholeFile.h"

namespace Purlex {
namespace {

constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";
constexpr char kUtf16Mark[] = "\xFF\xFE";

// What the profile functions count as a blank (0x1A ends old DOS files).
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f' || c == '\x1A';
}

std::string Trimmed(const std::string& text) {
    std::size_t first = 0, last = text.size();
    while (first < last && IsSpace(text[first]))
        ++first;
    while (last > first && IsSpace(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

// Names compare without case, as the system code page knows it.
std::string Folded(const std::string& name) {
    std::string folded = Trimmed(name);
    if (!folded.empty()) CharLowerBuffA(folded.data(), static_cast<DWORD>(folded.size()));
    return folded;
}

std::wstring Utf16FromBytes(const std::string& bytes) {
    // Bytes are read as little-endian pairs, so 41 00 gives L'A'; an odd last byte is dropped.
    std::wstring wide(bytes.size() / 2, L'\0');
    for (std::size_t i = 0; i < wide.size(); ++i)
        wide[i] = static_cast<wchar_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                       static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    return wide;
}

std::string BytesFromUtf16(const std::wstring& wide) {
    std::string bytes;
    bytes.reserve(wide.size() * 2);
    for (const wchar_t c : wide) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>((c >> 8) & 0xFF));
    }
    return bytes;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// What the file must hold so that a read returns `value`: the reader trims
// blanks and strips one pair of enclosing quotes, and a line break would
// start a new line of the file.
std::string Protect(std::string value) {
    for (char& c : value)
        if (c == '\r' || c == '\n') c = ' ';
    if (value.empty()) return value;
    const char first = value.front(), last = value.back();
    // A value such as 'x', or one with a blank at either end such as ' a', is wrapped in double
    // quotes so that the reader's trimming and quote stripping give it back unchanged.
    const bool quoted = value.size() >= 2 && (first == '"' || first == '\'') && last == first;
    if (IsBlank(first) || IsBlank(last) || quoted) return '"' + value + '"';
    return value;
}

std::string Unquoted(const std::string& stored) {
    if (stored.size() >= 2 && (stored.front() == '"' || stored.front() == '\'') && stored.back() == stored.front())
        return stored.substr(1, stored.size() - 2);
    return stored;
}

}  // namespace

bool ParseDecimal(const std::string& text, int& value) {
    if (text.empty()) return false;
    const char* first = text.data();
    const char* last = first + text.size();
    // std::from_chars accepts no plus sign, so one is skipped; "+-5" keeps its plus and fails, and
    // "12x" fails because the whole text must be consumed.
    if (*first == '+' && text.size() > 1 && first[1] != '-') ++first;
    const auto result = std::from_chars(first, last, value);
    return result.ec == std::errc() && result.ptr == last;
}

TSettingsFile::TSettingsFile(std::string path) : path_(std::move(path)) {
    // When ReadWholeFile gives no content, the settings start empty.
    std::string bytes = Erasix::ReadWholeFile(path_).value_or(std::string());
    if (bytes.rfind(kUtf8Mark, 0) == 0) {
        encoding_ = TEncoding::Utf8;
        // The mark is cut off and the text brought to the narrow form the parser works on; text
        // without a mark is parsed as it is.
        bytes = Erasix::Narrow(Erasix::Widen(bytes.substr(3), CP_UTF8));
    } else if (bytes.rfind(kUtf16Mark, 0) == 0) {
        encoding_ = TEncoding::Utf16;
        bytes = Erasix::Narrow(Utf16FromBytes(bytes.substr(2)));
    }
    Parse(bytes);
}

void TSettingsFile::Parse(const std::string& text) {
    // Section 0 has no name and is never listed or erased, and Text writes it without a header.
    sections_.push_back({});  // the lines above the first section
    // Blank lines at a section's end are dropped because Text puts one blank line between
    // sections; keeping them would add another blank line on each save.
    const auto dropTrailingBlanks = [this] {
        auto& lines = sections_.back().Lines;
        while (!lines.empty() && lines.back().Key.empty() && !lines.back().HasValue)
            lines.pop_back();
    };
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = Trimmed(text.substr(start, end - start));
        start = end + 1;

        const std::size_t close = line.rfind(']');
        // A header needs a leading '[' and a ']' somewhere after it; the name is the text between
        // them, and anything after the last ']' is dropped.
        if (!line.empty() && line.front() == '[' && close != std::string::npos) {
            dropTrailingBlanks();
            const std::string name = line.substr(1, close - 1);
            sections_.push_back({name, Folded(name), {}, false});
            // emplace keeps an existing entry, so lookups and new keys go to the first section of
            // a repeated name; later ones are only written back.
            firstSection_.emplace(sections_.back().FoldedName, sections_.size() - 1);
            continue;
        }
        TLine entry;
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) {
            // Lines without '=' (comments, blank lines, stray text) keep HasValue false and are
            // written back unchanged.
            entry.Key = line;
        } else {
            entry.Key = Trimmed(line.substr(0, equals));
            entry.HasValue = true;
            entry.Value = Trimmed(line.substr(equals + 1));
        }
        entry.FoldedKey = Folded(entry.Key);
        sections_.back().Lines.push_back(std::move(entry));
    }
    dropTrailingBlanks();
}

const TSettingsFile::TSection* TSettingsFile::FindSection(const std::string& name) const {
    const auto found = firstSection_.find(Folded(name));
    return found == firstSection_.end() ? nullptr : &sections_[found->second];
}

// The key's first line in the name's first section, as the profile functions look.
const TSettingsFile::TLine* TSettingsFile::FindKey(const std::string& section, const std::string& key) const {
    const TSection* found = FindSection(section);
    if (!found) return nullptr;
    const std::string folded = Folded(key);
    for (const TLine& line : found->Lines)
        if (line.FoldedKey == folded) return &line;
    return nullptr;
}

TSettingsFile::TLine* TSettingsFile::FindKey(const std::string& section, const std::string& key) {
    // The non-const overload reuses the const search and returns the same line as modifiable.
    return const_cast<TLine*>(static_cast<const TSettingsFile&>(*this).FindKey(section, key));
}

std::string TSettingsFile::ReadString(const std::string& section, const std::string& key,
                                      const std::string& def) const {
    const TLine* line = FindKey(section, key);
    // A key line without '=' reads as missing and yields def.
    return line && line->HasValue ? Unquoted(line->Value) : def;
}

int TSettingsFile::ReadInteger(const std::string& section, const std::string& key, int def) const {
    int value = 0;
    // An empty or non-numeric value gives def, so neither "abc" nor "" reads as 0.
    return ParseDecimal(ReadString(section, key, ""), value) ? value : def;
}

bool TSettingsFile::ReadBool(const std::string& section, const std::string& key, bool def) const {
    int value = 0;
    return ParseDecimal(ReadString(section, key, ""), value) ? value != 0 : def;
}

void TSettingsFile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
    const std::string stored = Protect(value);
    if (TLine* line = FindKey(section, key)) {
        // Writing the same stored value again leaves changed_ as it is, so Save has nothing to do.
        if (line->HasValue && line->Value == stored) return;
        line->HasValue = true;
        line->Value = stored;
        changed_ = true;
        return;
    }
    const std::string folded = Folded(section);
    // A missing section, including one erased earlier, is appended as a new section at the end.
    auto found = firstSection_.find(folded);
    if (found == firstSection_.end()) {
        sections_.push_back({Trimmed(section), folded, {}, false});
        found = firstSection_.emplace(folded, sections_.size() - 1).first;
    }
    sections_[found->second].Lines.push_back({Trimmed(key), Folded(key), true, stored});
    changed_ = true;
}

void TSettingsFile::WriteInteger(const std::string& section, const std::string& key, int value) {
    WriteString(section, key, std::to_string(value));
}

void TSettingsFile::WriteBool(const std::string& section, const std::string& key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

void TSettingsFile::EraseSection(const std::string& section) {
    const std::string folded = Folded(section);
    // Erasing a section that is not present changes nothing.
    if (firstSection_.erase(folded) == 0) return;
    // Every section of that name is marked instead of removed, so the indices held in
    // firstSection_ stay valid; section 0 is skipped.
    for (std::size_t i = 1; i < sections_.size(); ++i)
        if (sections_[i].FoldedName == folded) sections_[i].Erased = true;
    changed_ = true;
}

std::vector<std::string> TSettingsFile::SectionNames() const {
    std::vector<std::string> names;
    for (std::size_t i = 1; i < sections_.size(); ++i)
        if (!sections_[i].Erased) names.push_back(sections_[i].Name);
    return names;
}

std::vector<std::string> TSettingsFile::KeyNames(const std::string& section) const {
    std::vector<std::string> names;
    if (const TSection* found = FindSection(section))
        for (const TLine& line : found->Lines)
            if (line.HasValue && !(line.Key.size() && line.Key.front() == ';')) names.push_back(line.Key);
    return names;
}

std::string TSettingsFile::Text() const {
    std::string text;
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        const TSection& section = sections_[i];
        // Erased sections are left out, and so is an empty section 0, so a file with no lines
        // above its first header gains none.
        if (section.Erased || (i == 0 && section.Lines.empty())) continue;
        if (!text.empty()) text += "\r\n";
        if (i > 0) text += "[" + section.Name + "]\r\n";
        for (const TLine& line : section.Lines)
            text += line.HasValue ? line.Key + "=" + line.Value + "\r\n" : line.Key + "\r\n";
    }
    return text;
}

bool TSettingsFile::Save() {
    if (!changed_) return true;
    const DWORD attributes = GetFileAttributesA(path_.c_str());
    // A read-only file or a directory at the path is refused before anything is written; a missing
    // file is allowed.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
        return false;

    std::string bytes = Text();
    if (encoding_ == TEncoding::Utf8) bytes = kUtf8Mark + Erasix::Narrow(Erasix::Widen(bytes), CP_UTF8);
    if (encoding_ == TEncoding::Utf16) bytes = kUtf16Mark + BytesFromUtf16(Erasix::Widen(bytes));

    // The text goes to a .new file first and replaces the old file only after it has been written
    // whole, so a failed write leaves the old file as it was.
    const std::string fresh = path_ + ".new";
    DeleteFileA(fresh.c_str());
    // The new file takes over the old one's hidden and system flags.
    const DWORD kept =
        attributes == INVALID_FILE_ATTRIBUTES ? 0 : attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    if (!Erasix::WriteWholeFile(fresh, bytes) || (kept && !SetFileAttributesA(fresh.c_str(), kept)) ||
        !MoveFileExA(fresh.c_str(), path_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileA(fresh.c_str());
        return false;
    }
    // Cleared only after the move succeeds, so a failed save can be tried again.
    changed_ = false;
    return true;
}

}  // namespace Purlex
