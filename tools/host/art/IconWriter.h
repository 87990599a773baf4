// Icon and cursor files.
#pragma once

#include <cstdint>
#include <vector>

#include "Pixels.h"

namespace Art {

struct IconImage {
    Picture picture;                // used when `png` is empty
    std::vector<std::uint8_t> png;  // a 256 x 256 image is stored as PNG
    int size = 0;                   // width and height
    int hotX = 0, hotY = 0;         // cursors only
};

// An icon file (type 1) or, with `cursor`, a cursor file (type 2) whose
// entries carry their hot spots.
std::vector<std::uint8_t> IconFile(const std::vector<IconImage>& images, bool cursor);

}  // namespace Art
