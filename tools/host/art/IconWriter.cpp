/*
 * Assembles icon and cursor files in memory. A 6-byte header (zero, type 1 or 2, image count)
 * comes first, then one 16-byte directory entry per image, then the image bodies in the same
 * order. Each entry's offset is the running sum of the earlier bodies. A body is the image's PNG
 * bytes when given; otherwise ImageBytes builds a 32-bit DIB with doubled height followed by a
 * 1-bit AND mask.
 */
#include "IconWriter.h"

#include "BmpWriter.h"

namespace Art {

namespace {

// 32-bit colour rows with alpha, then the AND mask (set where transparent).
std::vector<std::uint8_t> ImageBytes(const Picture& picture) {
    // The height factor 2 makes the header count the colour rows and the mask rows together.
    std::vector<std::uint8_t> out = DibBytes(picture, 32, {}, 2);
    // One bit per pixel, padded to four bytes. For example, width 16 gives 4 bytes and width 48
    // gives (48+31)/32 = 2 words, or 8 bytes.
    const int stride = ((picture.width + 31) / 32) * 4;
    for (int y = picture.height - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(static_cast<std::size_t>(stride), 0);
        for (int x = 0; x < picture.width; ++x)
            if (picture.at(x, y).a == 0)
                row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

}  // namespace

std::vector<std::uint8_t> IconFile(const std::vector<IconImage>& images, bool cursor) {
    std::vector<std::vector<std::uint8_t>> data;
    for (const IconImage& image : images)
        data.push_back(image.png.empty() ? ImageBytes(image.picture) : image.png);
    std::vector<std::uint8_t> out;
    PutU16(out, 0);
    PutU16(out, cursor ? 2 : 1);
    PutU16(out, static_cast<unsigned>(images.size()));
    // The first body follows the header and the whole directory. For example, 4 images put it at 6
    // + 4×16 = 70.
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const int size = images[i].size;
        // Width and height are one byte each, so 256 and above are stored as 0.
        out.push_back(static_cast<std::uint8_t>(size >= 256 ? 0 : size));
        out.push_back(static_cast<std::uint8_t>(size >= 256 ? 0 : size));
        out.push_back(0);  // no colour table
        out.push_back(0);
        PutU16(out, cursor ? static_cast<unsigned>(images[i].hotX) : 1);   // planes, or hot spot x
        PutU16(out, cursor ? static_cast<unsigned>(images[i].hotY) : 32);  // bits per pixel, or hot spot y
        PutU32(out, static_cast<std::uint32_t>(data[i].size()));
        PutU32(out, offset);
        offset += static_cast<std::uint32_t>(data[i].size());
    }
    for (const auto& bytes : data)
        out.insert(out.end(), bytes.begin(), bytes.end());
    return out;
}

}  // namespace Art
