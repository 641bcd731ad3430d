// The skin's pictures as the bitmaps the Windows program embeds
// (tools/skin/dib.h): the layout GDI reads, on a small picture worked out by
// hand, and every committed picture read back pixel by pixel from its bitmap.
#include "../../tools/skin/dib.h"
#include "skin_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

namespace skin_test {
namespace {

uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

// Reads a packed bitmap as GDI would: the header, the colour table, then the
// rows, bottom first, each padded to four bytes.
struct ReadBack {
    explicit ReadBack(const std::vector<uint8_t>& b)
        : bytes(b), width(static_cast<int>(U32(b, 4))), height(static_cast<int>(U32(b, 8))),
          bits(b[14] | b[15] << 8), colours(U32(b, 32)) {}

    uint32_t tableEntry(size_t i) const { return U32(bytes, 40 + 4 * i); }

    int index(int x, int y) const {
        const size_t stride = (static_cast<size_t>(width) * bits + 31) / 32 * 4;
        const size_t row = 40 + 4 * colours + stride * static_cast<size_t>(height - 1 - y);
        const uint8_t byte = bytes.at(row + static_cast<size_t>(x) * bits / 8);
        return bits == 8 ? byte : (x % 2 == 0 ? byte >> 4 : byte & 0x0F);
    }

    const std::vector<uint8_t>& bytes;
    int width, height, bits;
    uint32_t colours;
};

TEST(SkinBitmap, ASmallPictureLaysOutAsGdiReadsIt) {
    // Three pixels wide, two high, two colours: 4 bits a pixel, rows of one
    // and a half bytes padded to four, the bottom row first, the left pixel
    // in the high nibble, colours as blue, green, red, zero.
    const skin::IndexedBitmap picture{3, 2, {0x395962, 0xFFCC00}, {0, 1, 1, 1, 0, 0}};
    const std::vector<uint8_t> expected = {
        40,   0,    0,    0, 3,    0,    0,    0,
        2,    0,    0,    0, 1,    0,    4,    0, // size, width, height, planes, bits
        0,    0,    0,    0, 8,    0,    0,    0,
        0,    0,    0,    0, 0,    0,    0,    0, // BI_RGB, image bytes, resolution
        2,    0,    0,    0, 0,    0,    0,    0, // colours used, important
        0x62, 0x59, 0x39, 0, 0x00, 0xCC, 0xFF, 0, // the table
        0x10, 0x00, 0,    0,                      // bottom row: 1 0 0
        0x01, 0x10, 0,    0,                      // top row: 0 1 1
    };
    EXPECT_EQ(skin::PackedDib(picture), expected);
}

TEST(SkinBitmap, RefusesWhatNoBitmapCanHold) {
    struct Case {
        const char* what;
        skin::IndexedBitmap picture;
    } cases[] = {
        {"no colour table", {1, 1, {}, {0}}},
        {"257 colours", {1, 1, std::vector<uint32_t>(257), {0}}},
        {"an index past the table", {2, 1, {0, 0xFFFFFF}, {1, 2}}},
        {"fewer indices than pixels", {2, 2, {0}, {0, 0, 0}}},
    };
    for (const Case& c : cases)
        EXPECT_THROW(skin::PackedDib(c.picture), std::invalid_argument) << c.what;
}

TEST(SkinBitmap, EveryCommittedPictureReadsBackPixelForPixel) {
    int pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(SKIN_DIR)) {
        if (entry.path().extension() != ".gif")
            continue;
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        const GifFile gif = ReadGif(name);
        skin::IndexedBitmap picture{gif.width, gif.height, {}, gif.indices};
        for (const Colour& c : gif.table)
            picture.table.push_back(c.rgb);
        const std::vector<uint8_t> dib = skin::PackedDib(picture);
        const ReadBack back(dib);

        ASSERT_EQ(back.width, gif.width);
        ASSERT_EQ(back.height, gif.height);
        EXPECT_EQ(back.bits, gif.table.size() <= 16 ? 4 : 8);
        ASSERT_EQ(back.colours, gif.table.size());
        for (size_t i = 0; i < gif.table.size(); ++i)
            EXPECT_EQ(back.tableEntry(i), gif.table[i].rgb) << "colour " << i;
        int wrong = 0;
        for (int y = 0; y < gif.height; ++y)
            for (int x = 0; x < gif.width; ++x)
                wrong += back.index(x, y) != gif.indices[static_cast<size_t>(y) * gif.width + x];
        EXPECT_EQ(wrong, 0) << "pixels whose colour changed";
        const size_t stride = (static_cast<size_t>(gif.width) * back.bits + 31) / 32 * 4;
        EXPECT_EQ(dib.size(), 40 + 4 * gif.table.size() + stride * gif.height);
        ++pictures;
    }
    EXPECT_EQ(pictures, 20);
}

} // namespace
} // namespace skin_test
