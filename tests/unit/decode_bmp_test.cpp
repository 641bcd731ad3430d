// BMP decoding: 24-bit bottom-up, 32-bit with an alpha mask and top-down,
// and 8-bit palette files give their pixels top row first; a file cut short
// or whose pixels lie beyond its end is Damaged (stb_image alone would read
// zeros there); RLE compression is Unsupported.
#include "image/decode/decode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using image::decode::Decode;
using image::decode::Format;
using image::decode::Header;
using image::decode::Outcome;

std::string U16(unsigned v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}
std::string U32(unsigned v) {
    return U16(v & 0xFFFF) + U16(v >> 16);
}

struct BmpFile {
    int width;
    int height; // negative: top row first
    int bits;
    unsigned compression = 0;      // 0 plain, 1 RLE8, 3 bit fields
    std::vector<unsigned> masks;   // red, green, blue, alpha with bit fields
    std::vector<unsigned> palette; // 0x00RRGGBB
    std::string pixels;            // rows as stored, padded to four bytes
};

std::string Write(const BmpFile& file) {
    const bool v4 = !file.masks.empty();
    const unsigned infoSize = v4 ? 108 : 40;
    const unsigned offset = 14 + infoSize + static_cast<unsigned>(file.palette.size()) * 4;
    std::string bmp =
        "BM" + U32(offset + static_cast<unsigned>(file.pixels.size())) + U32(0) + U32(offset);
    bmp += U32(infoSize) + U32(static_cast<unsigned>(file.width)) +
           U32(static_cast<unsigned>(file.height)) + U16(1) +
           U16(static_cast<unsigned>(file.bits)) + U32(file.compression) +
           U32(static_cast<unsigned>(file.pixels.size())) + U32(2835) + U32(2835) +
           U32(static_cast<unsigned>(file.palette.size())) + U32(0);
    if (v4) {
        for (unsigned mask : file.masks) {
            bmp += U32(mask);
        }
        bmp += std::string(infoSize - 40 - 16, '\0');
    }
    for (unsigned colour : file.palette) {
        bmp += U32(colour);
    }
    return bmp + file.pixels;
}

// 3 x 2, 24-bit, bottom row first: blue, white, black below red, green, grey.
BmpFile Rgb24() {
    std::string bottom = std::string("\xFF\x00\x00", 3) + "\xFF\xFF\xFF" + std::string(3, '\0') +
                         std::string(3, '\0');
    std::string top = std::string("\x00\x00\xFF", 3) + std::string("\x00\xFF\x00", 3) +
                      "\x80\x80\x80" + std::string(3, '\0');
    return {.width = 3, .height = 2, .bits = 24, .pixels = bottom + top};
}

TEST(DecodeBmp, KindsWindowsWritesGiveTheirPixelsTopRowFirst) {
    const auto rgb = Decode(Write(Rgb24()), Format::Bmp);
    ASSERT_EQ(rgb.outcome, Outcome::Picture);
    EXPECT_EQ(rgb.header, (Header{.width = 3, .height = 2}));
    EXPECT_EQ(rgb.picture.pixels,
              (std::vector<std::uint32_t>{0xFFFF0000u, 0xFF00FF00u, 0xFF808080u, 0xFF0000FFu,
                                          0xFFFFFFFFu, 0xFF000000u}));

    // Top-down, bytes B, G, R, A under an alpha mask: transparency kept, not premultiplied.
    const BmpFile argb{.width = 2,
                       .height = -1,
                       .bits = 32,
                       .compression = 3,
                       .masks = {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u},
                       .pixels = std::string("\x30\x20\x10\x80\x00\x00\xFF\x00", 8)};
    const auto alpha = Decode(Write(argb), Format::Bmp);
    ASSERT_EQ(alpha.outcome, Outcome::Picture);
    EXPECT_EQ(alpha.header, (Header{.width = 2, .height = 1, .alpha = true}));
    EXPECT_EQ(alpha.picture.pixels, (std::vector<std::uint32_t>{0x80102030u, 0x00FF0000u}));

    const BmpFile indexed{.width = 2,
                          .height = 2,
                          .bits = 8,
                          .palette = {0x00112233u, 0x00445566u},
                          .pixels = std::string("\x01\x00\x00\x00\x00\x01\x00\x00", 8)};
    const auto palette = Decode(Write(indexed), Format::Bmp);
    ASSERT_EQ(palette.outcome, Outcome::Picture);
    EXPECT_EQ(palette.picture.pixels,
              (std::vector<std::uint32_t>{0xFF112233u, 0xFF445566u, 0xFF445566u, 0xFF112233u}));
}

TEST(DecodeBmp, FilesShortOfTheirPixelsAreDamaged) {
    const std::string whole = Write(Rgb24());
    for (std::size_t length = 0; length < whole.size(); ++length) {
        EXPECT_EQ(Decode(whole.substr(0, length), Format::Bmp).outcome, Outcome::Damaged) << length;
    }
    // Pixels said to start beyond the end of the file.
    std::string far = whole;
    far.replace(10, 4, U32(4000));
    EXPECT_EQ(Decode(far, Format::Bmp).outcome, Outcome::Damaged);
    // A header that claims 7000 x 7000 over six pixels.
    std::string lying = whole;
    lying.replace(18, 8, U32(7000) + U32(7000));
    EXPECT_EQ(Decode(lying, Format::Bmp).outcome, Outcome::Damaged);
}

TEST(DecodeBmp, RleCompressionIsUnsupported) {
    const BmpFile rle{.width = 2,
                      .height = 1,
                      .bits = 8,
                      .compression = 1,
                      .palette = {0, 0xFFFFFFu},
                      .pixels = std::string("\x02\x01\x00\x01", 4)};
    EXPECT_EQ(Decode(Write(rle), Format::Bmp).outcome, Outcome::Unsupported);
}

} // namespace
