/*
 * Parses one plug-in definition text into records appended to a shared vector. A [key] line opens
 * a new record numbered after all records already present. Each name=value line after it is added
 * to that record's value text, with lines joined by CR LF. Every line is converted to Windows-1252
 * first, and the key and the value text are each held to 65535 bytes.
 */
#include "PluginSource.h"

#include <cstdint>
#include <limits>

#include "Cp1252.h"

namespace Purlex {
namespace {

constexpr std::size_t kMaxText = std::numeric_limits<std::uint16_t>::max();

class Parser {
public:
    Parser(const std::string& origin, std::vector<TPluginRecord>& records, std::string& error)
        : origin_(origin), records_(records), error_(error) {}

    bool Line(std::string_view utf8, int number) {
        line_ = number;
        if (!utf8.empty() && utf8.back() == '\r') utf8.remove_suffix(1);
        // The blank and comment tests run on the raw line, before conversion.
        if (utf8.find_first_not_of(" \t") == std::string_view::npos || utf8.front() == '#') return true;
        std::string text, why;
        if (!Utf8ToCp1252(utf8, text, why)) return Fail(why);
        // This also refuses a tab anywhere in the line.
        for (unsigned char c : text)
            if (c < 0x20) return Fail("control character");
        if (text.front() == '[') return Key(text);
        // open_ belongs to this parser alone, so values at the top of a second file never join the
        // last record of the file before.
        if (!open_) return Fail("a value line before the first [key]");
        const std::size_t equals = text.find('=');
        if (equals == std::string::npos || equals == 0) return Fail("expected name=value");
        TPluginRecord& record = records_.back();
        if (!record.ValueText.empty()) record.ValueText += "\r\n";
        record.ValueText += text;
        // Checked after appending, so the limit counts the CR LF separators too.
        if (record.ValueText.size() > kMaxText) return Fail("the record's values exceed 65535 bytes");
        return true;
    }

    bool Finish() {
        if (!open_) return Fail("no [key] in the file");
        return true;
    }

private:
    bool Key(const std::string& text) {
        const std::size_t close = text.rfind(']');
        // The key runs to the last ']', so "[a]b]" gives the key "a]b", while "[a] x" is refused.
        if (close == std::string::npos || close + 1 != text.size()) return Fail("a key line must end with ]");
        const std::string key = text.substr(1, close - 1);
        if (key.empty()) return Fail("empty key");
        if (key.size() > kMaxText) return Fail("key longer than 65535 bytes");
        TPluginRecord record;
        // Numbers start at 1 and continue across files: the first key of a file read after three
        // records gets 4.
        record.Number = static_cast<std::int32_t>(records_.size() + 1);
        record.KeyText = key;
        records_.push_back(std::move(record));
        open_ = true;
        return true;
    }

    bool Fail(const std::string& why) {
        error_ = origin_ + ":" + std::to_string(line_) + ": " + why;
        return false;
    }

    const std::string& origin_;
    std::vector<TPluginRecord>& records_;
    std::string& error_;
    bool open_ = false;
    int line_ = 0;
};

}  // namespace

bool ParsePluginSource(std::string_view utf8, const std::string& origin, std::vector<TPluginRecord>& records,
                       std::string& error) {
    Parser parser(origin, records, error);
    int number = 0;
    while (!utf8.empty()) {
        const std::size_t end = utf8.find('\n');
        const std::string_view line = utf8.substr(0, end);
        if (!parser.Line(line, ++number)) return false;
        // Without a final line feed, the rest of the input is the last line; with one, no empty
        // line follows.
        utf8.remove_prefix(end == std::string_view::npos ? utf8.size() : end + 1);
    }
    return parser.Finish();
}

}  // namespace Purlex
