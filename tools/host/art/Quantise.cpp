/*
 * Builds colour tables and maps colours onto them. Palette16 and Palette256 return fixed tables.
 * PaletteFor derives a table from a picture by median cut: boxes of distinct colours are split on
 * their widest channel until there are 256 boxes or none can split, and each box then gives its
 * pixel-weighted mean. Nearest returns a palette index as a byte, so it fits only palettes of at
 * most 256 colours.
 */
#include "Quantise.h"

#include <algorithm>
#include <map>

namespace Art {

Palette Palette16() {
    return {{0, 0, 0},     {128, 0, 0},     {0, 128, 0},     {128, 128, 0},  {0, 0, 128}, {128, 0, 128},
            {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0},    {0, 255, 0}, {255, 255, 0},
            {0, 0, 255},   {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};
}

Palette Palette256() {
    Palette palette = Palette16();
    // Six levels per channel, 0 to 255 in steps of 51, giving 216 entries after the first 16.
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                palette.push_back({static_cast<std::uint8_t>(r * 51), static_cast<std::uint8_t>(g * 51),
                                   static_cast<std::uint8_t>(b * 51)});
    // 24 more: greys between the cube's steps and the greens of the skin.
    for (int i = 0; i < 12; ++i) {
        // Greys 12, 33, 54 and so on up to 243, between the cube's grey steps of 51.
        const auto v = static_cast<std::uint8_t>(12 + i * 21);
        palette.push_back({v, v, v});
    }
    const Rgba greens[12] = {{94, 218, 84},   {46, 139, 53},   {63, 169, 69},   {31, 94, 36},
                             {42, 122, 48},   {223, 245, 221}, {230, 247, 228}, {212, 234, 212},
                             {238, 245, 238}, {165, 181, 165}, {200, 220, 200}, {71, 184, 77}};
    // 16 + 216 + 12 + 12 = 256 entries, so every index fits a byte.
    palette.insert(palette.end(), std::begin(greens), std::end(greens));
    return palette;
}

namespace {

// Distinct colours of a picture, each with the number of pixels that have it.
struct Box {
    std::vector<std::pair<Rgba, int>> colours;  // colour and its pixel count
    int Channel() const {                       // the widest channel: 0 r, 1 g, 2 b
        int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
        for (const auto& [c, n] : colours) {
            const int v[3] = {c.r, c.g, c.b};
            for (int k = 0; k < 3; ++k)
                lo[k] = std::min(lo[k], v[k]), hi[k] = std::max(hi[k], v[k]);
        }
        int best = 0;
        for (int k = 1; k < 3; ++k)
            if (hi[k] - lo[k] > hi[best] - lo[best]) best = k;
        // Ties go to the lower channel, r before g before b; -1 when the widest range is zero,
        // that is when all colours are equal.
        return hi[best] - lo[best] == 0 ? -1 : best;
    }
};

int ChannelOf(const Rgba& c, int k) {
    return k == 0 ? c.r : k == 1 ? c.g : c.b;
}

}  // namespace

Palette PaletteFor(const Picture& picture) {
    std::map<std::uint32_t, int> counts;
    for (const Rgba& p : picture.pixels)
        ++counts[(p.r << 16) | (p.g << 8) | p.b];
    Box all;
    for (const auto& [key, n] : counts)
        all.colours.push_back({{static_cast<std::uint8_t>(key >> 16), static_cast<std::uint8_t>(key >> 8),
                                static_cast<std::uint8_t>(key)},
                               n});
    std::vector<Box> boxes{all};
    // With 256 or fewer distinct colours every box ends up holding a single colour, so the palette
    // is exactly the picture's colours.
    while (boxes.size() < 256) {
        // Split the box with the most pixels that can still be split.
        int pick = -1;
        long most = 0;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            long pixels = 0;
            for (const auto& cn : boxes[i].colours)
                pixels += cn.second;
            // Only boxes with at least two colours and a nonzero range qualify; among them the one
            // with most pixels wins, the first on a tie.
            if (boxes[i].colours.size() > 1 && boxes[i].Channel() >= 0 && pixels > most)
                most = pixels, pick = static_cast<int>(i);
        }
        if (pick < 0) break;
        Box& box = boxes[pick];
        const int k = box.Channel();
        std::sort(box.colours.begin(), box.colours.end(),
                  [k](const auto& a, const auto& b) { return ChannelOf(a.first, k) < ChannelOf(b.first, k); });
        // The cut leaves a colour on each side, because it starts at 1 and stops before the last
        // colour. Counts 5, 1, 1, 1 (most 8, half 4) cut after the first colour, giving {5} and
        // {1, 1, 1}.
        long half = most / 2, seen = 0;
        std::size_t cut = 1;
        for (; cut < box.colours.size() - 1; ++cut) {
            seen += box.colours[cut - 1].second;
            if (seen >= half) break;
        }
        Box upper;
        upper.colours.assign(box.colours.begin() + cut, box.colours.end());
        // The lower part stays in place and the upper part is appended.
        box.colours.resize(cut);
        boxes.push_back(upper);
    }
    Palette palette;
    for (const Box& box : boxes) {
        long n = 0, r = 0, g = 0, b = 0;
        for (const auto& [c, count] : box.colours)
            n += count, r += c.r * count, g += c.g * count, b += c.b * count;
        // Adding n / 2 before dividing rounds the weighted mean to the nearest value.
        palette.push_back({static_cast<std::uint8_t>((r + n / 2) / n), static_cast<std::uint8_t>((g + n / 2) / n),
                           static_cast<std::uint8_t>((b + n / 2) / n)});
    }
    return palette;
}

std::uint8_t Nearest(const Palette& palette, Rgba colour) {
    int best = 0;
    long bestDistance = -1;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const long dr = palette[i].r - colour.r, dg = palette[i].g - colour.g, db = palette[i].b - colour.b;
        const long d = dr * dr + dg * dg + db * db;
        // Strict less keeps the lower index when distances are equal.
        if (bestDistance < 0 || d < bestDistance) bestDistance = d, best = static_cast<int>(i);
    }
    return static_cast<std::uint8_t>(best);
}

}  // namespace Art
