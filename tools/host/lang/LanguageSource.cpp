/*
 * Parses a language source into a TLanguageSource line by line and stops at the first fault,
 * reporting the origin and line. ParseLanguageSource splits the input at line feeds and hands each
 * line to a Parser. The Parser keeps the current line number and the headers seen so far. Headers
 * must all come before the first text record, tags must strictly ascend, and Finish checks that
 * all three headers appeared. Every text is converted to Windows-1252 and length-checked in bytes,
 * which is one byte per character.
 */
#include "LanguageSource.h"

#include "Cp1252.h"
#include "TableStoreFormat.h"

#include <limits>
#include <optional>

namespace Purlex {
namespace {

bool IsBlank(std::string_view line) {
    // An empty line also counts as blank.
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

// A positive decimal number that fits 32 bits, digits only.
std::optional<std::int32_t> ParsePositive(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    std::int64_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Checked after each digit, so the 64-bit value never overflows; "007" gives 7, while "0",
        // "+5" and "" are refused.
        if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    }
    if (value < 1) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t tab = line.find('\t', start);
        // Each tab ends a field, so "5<TAB>Open<TAB>" gives three fields with an empty hint, and
        // two tabs in a row give an empty field.
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

class Parser {
public:
    Parser(const std::string& origin, TLanguageSource& source, std::string& error)
        : origin_(origin), source_(source), error_(error) {}

    bool Line(std::string_view line, std::size_t number) {
        number_ = number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Empty lines are caught by IsBlank before front() is read.
        if (IsBlank(line) || line.front() == '#') return true;
        if (line.front() >= '0' && line.front() <= '9') return Record(line);
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            return Fail("expected a header (Name=value) or a text record (Tag<TAB>Caption[<TAB>Hint])");
        // Name and value are split at the first '=' and used untrimmed, so a space before '='
        // makes the name unknown.
        return Header(line.substr(0, equals), line.substr(equals + 1));
    }

    bool Finish() {
        // A zero line number makes Fail leave the line out, as the fault concerns the whole file.
        number_ = 0;
        if (!country_ || !language_ || !countryName_)
            return Fail("the headers iCountry, sLanguage and sCountry are all required");
        return true;
    }

private:
    bool Fail(const std::string& why) {
        error_ = origin_;
        // Messages read "origin:line: why", or "origin: why" when there is no line.
        if (number_ != 0) error_.append(":").append(std::to_string(number_));
        error_.append(": ").append(why);
        return false;
    }

    // Windows-1252 text without control characters, at most `limit` long.
    bool Text(std::string_view utf8, const std::string& what, std::size_t limit, std::string& out) {
        std::string why;
        if (!Utf8ToCp1252(utf8, out, why)) return Fail(what + ": " + why);
        for (const char c : out)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return Fail(what + ": control character");
        // The size is in bytes, which equals characters after the conversion to a single-byte code
        // page.
        if (out.size() > limit)
            return Fail(what + " is " + std::to_string(out.size()) + " characters long, at most " +
                        std::to_string(limit) + " are allowed");
        return true;
    }

    bool Header(std::string_view name, std::string_view value) {
        // Any header after a record is refused, which keeps all headers ahead of the texts.
        if (!source_.Texts.empty()) return Fail("header line after the first text record");
        // Marks the header as seen and gives true on its first use; a second use fails.
        const auto once = [&](bool& seen) {
            if (seen) return Fail("repeated header " + std::string(name));
            return seen = true;
        };
        if (name == "iCountry") {
            if (!once(country_)) return false;
            const auto number = ParsePositive(value);
            if (!number) return Fail("iCountry must be a positive decimal number");
            source_.Country = *number;
            return true;
        }
        if (name == "sLanguage") {
            if (!once(language_)) return false;
            return Text(value, "sLanguage", kMaxLanguageCode, source_.Language) &&
                   (!source_.Language.empty() || Fail("sLanguage is empty"));
        }
        if (name == "sCountry") {
            if (!once(countryName_)) return false;
            return Text(value, "sCountry", kMaxCountryName, source_.CountryName) &&
                   (!source_.CountryName.empty() || Fail("sCountry is empty"));
        }
        return Fail("unknown header " + std::string(name));
    }

    bool Record(std::string_view line) {
        const auto fields = SplitTabs(line);
        if (fields.size() < 2 || fields.size() > 3) return Fail("expected Tag<TAB>Caption or Tag<TAB>Caption<TAB>Hint");
        const auto tag = ParsePositive(fields[0]);
        if (!tag) return Fail("the tag must be a positive decimal number: " + std::string(fields[0]));
        if (!source_.Texts.empty()) {
            // Comparing with the previous tag is enough because every earlier record passed the
            // same check, so Texts stays strictly ascending.
            const std::int32_t last = source_.Texts.back().Tag;
            if (*tag == last) return Fail("duplicate tag " + std::to_string(*tag));
            if (*tag < last)
                return Fail("tag " + std::to_string(*tag) + " after " + std::to_string(last) + ": tags must ascend");
        }
        TLanguageText text;
        text.Tag = *tag;
        const std::string which = " of tag " + std::to_string(*tag);
        if (!Text(fields[1], "caption" + which, kQBMaxText, text.Caption)) return false;
        // With only two fields the hint stays empty.
        if (fields.size() == 3 && !Text(fields[2], "hint" + which, kQBMaxText, text.Hint)) return false;
        source_.Texts.push_back(std::move(text));
        return true;
    }

    // The parser writes straight into the caller's objects, so these must outlive it; here they
    // are the arguments of ParseLanguageSource.
    const std::string& origin_;
    TLanguageSource& source_;
    std::string& error_;
    std::size_t number_ = 0;
    bool country_ = false, language_ = false, countryName_ = false;
};

}  // namespace

bool ParseLanguageSource(std::string_view utf8, const std::string& origin, TLanguageSource& source,
                         std::string& error) {
    // Reset first so nothing from an earlier parse remains; after a failure it holds what was read
    // before the faulty line.
    source = TLanguageSource{};
    source.Origin = origin;
    if (utf8.substr(0, 3) == "\xEF\xBB\xBF") utf8.remove_prefix(3);
    Parser parser(origin, source, error);
    std::size_t number = 1;
    // Lines count from 1; a final line feed adds no empty line, because the loop ends when start
    // reaches the end.
    for (std::size_t start = 0; start < utf8.size(); ++number) {
        std::size_t end = utf8.find('\n', start);
        if (end == std::string_view::npos) end = utf8.size();
        if (!parser.Line(utf8.substr(start, end - start), number)) return false;
        start = end + 1;
    }
    return parser.Finish();
}

}  // namespace Purlex
