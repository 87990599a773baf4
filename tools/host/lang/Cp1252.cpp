#include "Cp1252.h"

#include <cstdint>
#include <cstdio>

namespace Purlex {
namespace {

// Code points of bytes 0x80 to 0x9F; 0 where the code page has no character.
constexpr char32_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// The byte for a code point; -1 when there is none.
int Cp1252Byte(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
    for (int i = 0; i < 32; ++i)
        if (kHighControls[i] != 0 && kHighControls[i] == c) return 0x80 + i;
    return -1;
}

// One code point from `in` at `at`, strictly: no overlong forms, surrogates
// or values beyond U+10FFFF. Advances `at`; false for malformed input.
bool NextCodePoint(std::string_view in, std::size_t& at, char32_t& c) {
    const auto lead = static_cast<unsigned char>(in[at]);
    std::size_t extra = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        c = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        c = lead & 0x1F, extra = 1, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        c = lead & 0x0F, extra = 2, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        c = lead & 0x07, extra = 3, minimum = 0x10000;
    } else {
        return false;
    }
    if (in.size() - at - 1 < extra) return false;
    for (std::size_t i = 1; i <= extra; ++i) {
        const auto next = static_cast<unsigned char>(in[at + i]);
        if ((next & 0xC0) != 0x80) return false;
        c = (c << 6) | (next & 0x3F);
    }
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    at += 1 + extra;
    return true;
}

}  // namespace

bool Utf8ToCp1252(std::string_view utf8, std::string& out, std::string& error) {
    out.clear();
    std::size_t at = 0;
    for (std::size_t position = 1; at < utf8.size(); ++position) {
        char32_t c = 0;
        if (!NextCodePoint(utf8, at, c)) {
            error = "malformed UTF-8 at character " + std::to_string(position);
            return false;
        }
        const int byte = Cp1252Byte(c);
        if (byte < 0) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
            error = std::string("character ") + code + " at position " + std::to_string(position) +
                    " is not in Windows-1252";
            return false;
        }
        out += static_cast<char>(byte);
    }
    return true;
}

}  // namespace Purlex
