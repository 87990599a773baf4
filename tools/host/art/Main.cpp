// artgen: writes the program's built-in pictures from the artwork that the
// build rendered out of data/art (PAM files; the 256-pixel icon as PNG).
//
//   artgen palettes PAL16.bmp PAL256.bmp
//   artgen bmp8 IN.pam OUT.bmp          8 bits, the picture's own colours
//   artgen bmp256 IN.pam OUT.bmp        8 bits, the shared 256-colour palette
//   artgen bmp32 IN.pam OUT.bmp         32 bits with alpha
//   artgen masked IN.pam OUT.bmp        8 bits, shared palette, transparent = magenta
//   artgen ico OUT.ico 16.pam 32.pam 48.pam 256.png
//   artgen cur OUT.cur IN.pam HOTX HOTY
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BmpWriter.h"
#include "IconWriter.h"
#include "Pixels.h"
#include "Quantise.h"

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "artgen: %s\n", message.c_str());
    return 1;
}

// The window's white behind semi-transparent edges of list pictures.
constexpr Art::Rgba kWhite{255, 255, 255, 255};
constexpr Art::Rgba kMagenta{255, 0, 255, 255};

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Fail("no command");
    const std::string& command = args[0];
    if (command == "palettes" && args.size() == 3) {
        Art::Picture square{10, 10, std::vector<Art::Rgba>(100)};
        for (int i = 0; i < 100; ++i)
            square.pixels[i] = Art::Palette16()[i % 16];
        if (!Art::WriteBytes(args[1], Art::BmpFile(square, 4, Art::Palette16())))
            return Fail("cannot write " + args[1]);
        for (int i = 0; i < 100; ++i)
            square.pixels[i] = Art::Palette256()[i];
        if (!Art::WriteBytes(args[2], Art::BmpFile(square, 8, Art::Palette256())))
            return Fail("cannot write " + args[2]);
        return 0;
    }
    if ((command == "bmp8" || command == "bmp256" || command == "bmp32" || command == "masked") && args.size() == 3) {
        auto picture = Art::ReadPam(args[1]);
        if (!picture) return Fail("cannot read " + args[1]);
        std::vector<std::uint8_t> bytes;
        if (command == "bmp32") {
            bytes = Art::BmpFile(*picture, 32);
        } else if (command == "masked") {
            for (Art::Rgba& p : picture->pixels)
                p = p.a < 128 ? kMagenta : p;
            bytes = Art::BmpFile(Art::OverColour(*picture, kWhite), 8, Art::Palette256());
        } else {
            const Art::Picture opaque = Art::OverColour(*picture, kWhite);
            bytes = Art::BmpFile(opaque, 8, command == "bmp8" ? Art::PaletteFor(opaque) : Art::Palette256());
        }
        if (!Art::WriteBytes(args[2], bytes)) return Fail("cannot write " + args[2]);
        return 0;
    }
    if (command == "ico" && args.size() == 6) {
        std::vector<Art::IconImage> images;
        for (int i = 2; i <= 4; ++i) {
            auto picture = Art::ReadPam(args[i]);
            if (!picture) return Fail("cannot read " + args[i]);
            images.push_back({*picture, {}, picture->width});
        }
        auto png = Art::ReadBytes(args[5]);
        if (!png) return Fail("cannot read " + args[5]);
        images.push_back({{}, *png, 256});
        if (!Art::WriteBytes(args[1], Art::IconFile(images, false))) return Fail("cannot write " + args[1]);
        return 0;
    }
    if (command == "cur" && args.size() == 5) {
        auto picture = Art::ReadPam(args[2]);
        if (!picture) return Fail("cannot read " + args[2]);
        const Art::IconImage image{
            *picture, {}, picture->width, std::atoi(args[3].c_str()), std::atoi(args[4].c_str())};
        if (!Art::WriteBytes(args[1], Art::IconFile({image}, true))) return Fail("cannot write " + args[1]);
        return 0;
    }
    return Fail("unknown command or wrong arguments: " + command);
}
