/*
 * Reads PAM pictures and whole files into memory, writes byte buffers out, and flattens a
 * picture's transparency onto a solid colour. ReadPam loads the file through ReadBytes, reads the
 * header keys as text and then copies the binary tuples after the header into straight RGBA
 * pixels; OverColour takes such a picture and returns an opaque copy.
 */
#include "Pixels.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace Art {

std::optional<Picture> ReadPam(const std::string& path) {
    const auto bytes = ReadBytes(path);
    if (!bytes) return std::nullopt;
    const std::string text(bytes->begin(), bytes->end());
    const std::size_t end = text.find("ENDHDR\n");
    // The header is the text between the leading "P7\n" and the first "ENDHDR\n"; a file without
    // both is refused.
    if (text.rfind("P7\n", 0) != 0 || end == std::string::npos) return std::nullopt;
    std::istringstream header(text.substr(3, end - 3));
    Picture picture;
    int depth = 0, maxval = 0;
    std::string key;
    // Keys may come in any order, and a repeated key keeps its last value.
    while (header >> key) {
        if (key == "WIDTH")
            header >> picture.width;
        else if (key == "HEIGHT")
            header >> picture.height;
        else if (key == "DEPTH")
            header >> depth;
        else if (key == "MAXVAL")
            header >> maxval;
        else
            header.ignore(1 << 20, '\n');  // TUPLTYPE and comments
    }
    const std::size_t count = static_cast<std::size_t>(picture.width) * picture.height;
    // 7 is the length of "ENDHDR\n", so this is the offset of the first tuple.
    const std::size_t data = end + 7;
    // Extra bytes after the last tuple are allowed, too few are not: a 2 x 2 picture of depth 4
    // needs at least 16 bytes after the header.
    if (picture.width <= 0 || picture.height <= 0 || (depth != 3 && depth != 4) || maxval != 255 ||
        text.size() - data < count * depth)
        return std::nullopt;
    picture.pixels.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const auto* p = reinterpret_cast<const std::uint8_t*>(text.data() + data + i * depth);
        // Depth 3 files get full opacity.
        picture.pixels[i] = {p[0], p[1], p[2], depth == 4 ? p[3] : std::uint8_t{255}};
    }
    return picture;
}

Picture OverColour(const Picture& picture, Rgba background) {
    Picture out = picture;
    for (Rgba& p : out.pixels) {
        auto mix = [&](std::uint8_t c, std::uint8_t b) {
            // Rounded blend of straight alpha: a = 255 keeps the colour, a = 0 gives the
            // background, and a = 128 over black turns 255 into (32640 + 127) / 255 = 128.
            return static_cast<std::uint8_t>((c * p.a + b * (255 - p.a) + 127) / 255);
        };
        p = {mix(p.r, background.r), mix(p.g, background.g), mix(p.b, background.b), 255};
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace Art
