// What every decoder shares: a header beyond the caller's bound of pixels is
// TooLarge before anything is decoded, and says its size; ReadHeader reads
// just the header; the JPEG scale's rule on its own.
#include "decode_fixtures.h"
#include "image/decode/decode.h"

#include <gtest/gtest.h>

namespace {

using image::decode::Decode;
using image::decode::Format;
using image::decode::Header;
using image::decode::Outcome;
namespace fx = decode_fixtures;

// Builds a 24-bit BMP by hand: a 54-byte header (14 for the file, 40 for the picture), then rows
// filled with 0x7F. `put` stores four bytes, lowest first; header bytes nobody sets stay zero from
// the string's construction.
std::string Bmp24(int width, int height) {
    std::string bmp(54, '\0');
    const auto put = [&](std::size_t at, unsigned v) {
        for (int i = 0; i < 4; ++i) {
            bmp[at + i] = static_cast<char>(v >> (8 * i));
        }
    };
    // BMP rows are padded to a multiple of four bytes: width 40 gives 120, already a multiple,
    // while width 13 would go from 39 to 40.
    const unsigned row = static_cast<unsigned>((width * 3 + 3) / 4 * 4);
    bmp[0] = 'B', bmp[1] = 'M';
    put(2, 54 + row * height), put(10, 54), put(14, 40), put(18, width), put(22, height);
    bmp[26] = 1, bmp[28] = 24;
    return bmp + std::string(row * height, '\x7F');
}

TEST(DecodeBounds, AHeaderBeyondTheBoundIsTooLargeAndSaysItsSize) {
    const image::Picture picture = fx::Photo(40, 30);
    const struct {
        Format format;
        std::string bytes;
    } files[] = {
        {Format::Jpeg, fx::EncodeJpeg(picture)},
        {Format::Png, fx::EncodePng(picture)},
        {Format::Bmp, Bmp24(40, 30)},
    };
    for (const auto& file : files) {
        // 40 x 30 is 1200 pixels, so the bound is inclusive: 1200 admits the picture, 1199 refuses
        // it.
        const auto within = Decode(file.bytes, file.format, 0, 1200);
        EXPECT_EQ(within.outcome, Outcome::Picture) << static_cast<int>(file.format);
        const auto beyond = Decode(file.bytes, file.format, 0, 1199);
        EXPECT_EQ(beyond.outcome, Outcome::TooLarge) << static_cast<int>(file.format);
        ASSERT_TRUE(beyond.header.has_value());
        EXPECT_EQ(beyond.header->width, 40);
        EXPECT_EQ(beyond.header->height, 30);
        EXPECT_TRUE(beyond.picture.pixels.empty());
        EXPECT_EQ(image::decode::ReadHeader(file.bytes, file.format), beyond.header);
        // Ten bytes end before the dimensions in all three formats, so there is no header to
        // report.
        EXPECT_FALSE(image::decode::ReadHeader(file.bytes.substr(0, 10), file.format).has_value());
    }
}

TEST(DecodeBounds, JpegScaleRule) {
    struct Case {
        int width, height, fitSide, denominator;
    };
    // The longer side decides, whichever it is: 4000 / 2 = 2000 still covers 2000, but not 2001,
    // which keeps full size. Zero or a negative side also means full size, and 8 is the cap even
    // for a side of 1.
    const Case cases[] = {
        {4000, 3000, 0, 1},    {4000, 3000, -5, 1},   {4000, 3000, 4000, 1}, {4000, 3000, 2001, 1},
        {4000, 3000, 2000, 2}, {4000, 3000, 1001, 2}, {4000, 3000, 1000, 4}, {4000, 3000, 500, 8},
        {4000, 3000, 1, 8},    {3000, 4000, 1000, 4}, {100, 100, 1024, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(image::decode::JpegScaleDenominator(c.width, c.height, c.fitSide), c.denominator)
            << c.width << "x" << c.height << " in " << c.fitSide;
    }
}

} // namespace
