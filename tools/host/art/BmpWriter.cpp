/*
 * Builds Windows bitmap bytes in memory. DibBytes writes a 40-byte info header, a colour table for
 * 8 bits or fewer, and then the pixel rows bottom row first, each padded to a multiple of four
 * bytes. BmpFile puts a 14-byte file header in front, whose pixel offset skips both headers and
 * the table. Indexed pixels become palette indices through Nearest, with one lookup per distinct
 * colour. PutU16 and PutU32 write every number little-endian.
 */
#include "BmpWriter.h"

#include <map>

namespace Art {

// Low byte first. The cast drops any bits above 16, so callers split wider values themselves, as
// PutU32 does.
void PutU16(std::vector<std::uint8_t>& out, unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

std::vector<std::uint8_t> DibBytes(const Picture& picture, int bitsPerPixel, const Palette& palette, int heightFactor) {
    // Bytes per row rounded up to whole 32-bit words. For example, width 10 at 4 bits is 40 bits,
    // so (40+31)/32 = 2 words, or 8 bytes.
    const int stride = ((picture.width * bitsPerPixel + 31) / 32) * 4;
    std::vector<std::uint8_t> out;
    PutU32(out, 40);
    PutU32(out, static_cast<std::uint32_t>(picture.width));
    // Only the header height is multiplied by `heightFactor`. The image size below and the rows
    // written use the picture's real height.
    PutU32(out, static_cast<std::uint32_t>(picture.height * heightFactor));
    PutU16(out, 1);
    PutU16(out, static_cast<unsigned>(bitsPerPixel));
    PutU32(out, 0);  // BI_RGB
    PutU32(out, static_cast<std::uint32_t>(stride * picture.height));
    PutU32(out, 2835);  // 72 dpi
    PutU32(out, 2835);
    const bool indexed = bitsPerPixel <= 8;
    // The colours-used count equals the palette size, and every palette entry is written, even
    // ones that no pixel uses.
    PutU32(out, indexed ? static_cast<std::uint32_t>(palette.size()) : 0);
    PutU32(out, 0);
    if (indexed)
        for (const Rgba& c : palette)
            out.insert(out.end(), {c.b, c.g, c.r, 0});

    // The key holds red, green and blue only, so two pixels that differ just in alpha share one
    // cached index.
    std::map<std::uint32_t, std::uint8_t> nearest;  // the artwork repeats its colours
    auto index = [&](const Rgba& c) {
        const std::uint32_t key = (c.r << 16) | (c.g << 8) | c.b;
        auto it = nearest.find(key);
        if (it == nearest.end()) it = nearest.emplace(key, Nearest(palette, c)).first;
        return it->second;
    };
    // Rows go out from the picture's last row to its first, because an info header with a positive
    // height means bottom-up storage.
    for (int y = picture.height - 1; y >= 0; --y) {
        // Each row starts zeroed, so the padding bytes are 0 and the 4-bit case can OR nibbles
        // into it.
        std::vector<std::uint8_t> row(static_cast<std::size_t>(stride), 0);
        for (int x = 0; x < picture.width; ++x) {
            const Rgba& c = picture.at(x, y);
            if (bitsPerPixel == 32) {
                const std::size_t at = static_cast<std::size_t>(x) * 4;
                row[at] = c.b, row[at + 1] = c.g, row[at + 2] = c.r, row[at + 3] = c.a;
            } else if (bitsPerPixel == 8) {
                row[static_cast<std::size_t>(x)] = index(c);
            } else {  // 4
                // Two pixels per byte, the even x in the high nibble. For example, x = 0 with
                // index 3 and x = 1 with index 5 give byte 0x35.
                row[static_cast<std::size_t>(x / 2)] |= static_cast<std::uint8_t>(index(c) << (x % 2 ? 0 : 4));
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

std::vector<std::uint8_t> BmpFile(const Picture& picture, int bitsPerPixel, const Palette& palette) {
    const std::vector<std::uint8_t> dib = DibBytes(picture, bitsPerPixel, palette);
    const std::uint32_t colourTable = bitsPerPixel <= 8 ? static_cast<std::uint32_t>(palette.size()) * 4 : 0;
    std::vector<std::uint8_t> out{'B', 'M'};
    // The file size is the 14-byte file header plus the DIB, and the DIB already includes its
    // header, table and rows.
    PutU32(out, static_cast<std::uint32_t>(14 + dib.size()));
    PutU32(out, 0);
    // Pixels start after both headers and the table. For example, 16 palette entries give 14 + 40
    // + 64 = 118, and 32 bits gives 54.
    PutU32(out, 14 + 40 + colourTable);
    out.insert(out.end(), dib.begin(), dib.end());
    return out;
}

}  // namespace Art
