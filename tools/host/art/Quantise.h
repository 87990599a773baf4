// Colour tables for 8-bit and 4-bit pictures.
#pragma once

#include <cstdint>
#include <vector>

#include "Pixels.h"

namespace Art {

using Palette = std::vector<Rgba>;

// The 16 colours of the standard VGA palette, for 4-bit displays.
Palette Palette16();
// The shared 256-colour palette: the 16 VGA colours, a 6 x 6 x 6 colour
// cube, and greys and greens for the artwork's gradients.
Palette Palette256();
// At most 256 colours for an opaque picture: its own colours when they are
// few enough, else a median cut of them.
Palette PaletteFor(const Picture& picture);

// The index of the nearest colour of `palette` (squared distance).
std::uint8_t Nearest(const Palette& palette, Rgba colour);

}  // namespace Art
