/*
 * Formats byte counts as Kb, Mb or Gb texts, choosing the unit from the highest set bit, and
 * shortens long texts for the 60-character progress label. A path keeps its drive and as many
 * trailing folders as fit; text without a backslash keeps its last 60 characters.
 */
#include "WashTexts.h"

#include <bit>
#include <cmath>
#include <cstdio>

namespace Purlex {

namespace {

constexpr std::size_t kLabelWidth = 60;

std::string Whole(double value, const char* unit) {
    return std::to_string(std::llround(value)) + unit;
}

}  // namespace

std::string SizeToText(std::uint32_t bytes) {
    if (bytes == 0) return "0 Kb";
    // Examples: 512 gives e = 9, so the text has two decimals ("0.50 Kb"). 1536 gives e = 10, so
    // llround makes 1.5 into "2 Kb". 1048576 gives e = 20, so the text is "1 Mb".
    const int e = std::bit_width(bytes) - 1;  // whole part of log2
    if (e < 10) {
        char text[16];
        std::snprintf(text, sizeof text, "%.2f Kb", bytes / 1024.0);
        return text;
    }
    if (e < 20) return Whole(bytes / 1024.0, " Kb");
    if (e < 30) return Whole(bytes / (1024.0 * 1024.0), " Mb");
    return Whole(bytes / (1024.0 * 1024.0 * 1024.0), " Gb");
}

std::string EntriesText(std::int32_t count, std::uint32_t bytes) {
    return std::to_string(count) + "/" + SizeToText(bytes);
}

std::string ShortenForLabel(const std::string& text) {
    if (text.size() <= kLabelWidth) return text;
    const std::size_t slash = text.find('\\');
    if (slash == std::string::npos) return ".." + text.substr(text.size() - kLabelWidth);

    const std::size_t head = slash + 1;  // the drive, "C:\"
    std::string rest = text.substr(head);
    // When the drive part alone is 60 or longer, room is 0 and the loop keeps only the last name.
    const std::size_t room = head < kLabelWidth ? kLabelWidth - head : 0;
    // Drops leading folders of rest one at a time until it fits in room or no backslash is left.
    // The result can still be longer than 60 when the last name alone is too long.
    for (std::size_t at = rest.find('\\'); at != std::string::npos && rest.size() > room; at = rest.find('\\'))
        rest.erase(0, at + 1);
    return text.substr(0, head) + "..\\" + rest;
}

}  // namespace Purlex
