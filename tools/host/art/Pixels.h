// A picture as straight (not premultiplied) RGBA rows, top row first, and
// the PAM files the renderer's output is converted to.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Art {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Rgba&) const = default;
};

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Rgba> pixels;  // width * height, row by row from the top
    const Rgba& at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// A PAM file (P7) of depth 3 or 4 and maxval 255; nothing when it is not one.
std::optional<Picture> ReadPam(const std::string& path);

// The picture composed over an opaque colour.
Picture OverColour(const Picture& picture, Rgba background);

std::optional<std::vector<std::uint8_t>> ReadBytes(const std::string& path);
bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace Art
