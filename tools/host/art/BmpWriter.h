// Windows bitmap files: 4 and 8 bits per pixel with a colour table, and 32
// bits per pixel with straight alpha.
#pragma once

#include <cstdint>
#include <vector>

#include "Pixels.h"
#include "Quantise.h"

namespace Art {

// A BITMAPINFOHEADER and the pixel rows, bottom row first, as in a bitmap
// file after its file header and as in an icon's image (`heightFactor` 2
// there: the colour rows and the mask count together).
std::vector<std::uint8_t> DibBytes(const Picture& picture, int bitsPerPixel, const Palette& palette,
                                   int heightFactor = 1);
// A bitmap file: 4 or 8 bits per pixel (each pixel the nearest colour of the
// palette, whose every entry is written), or 32 with the picture's alpha.
std::vector<std::uint8_t> BmpFile(const Picture& picture, int bitsPerPixel, const Palette& palette = {});

void PutU16(std::vector<std::uint8_t>& out, unsigned value);
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value);

}  // namespace Art
