// The hand cursor (one 32 x 32 image, 1 bit per pixel with its mask, hot spot
// at the fingertip, no inverting pixel) and the application icon (16 and 32
// pixels at 8 bits with 256 colours, 48 at 24 bits, nothing transparent), and
// the icon's resources, which must carry the very images of the .ico file.
#include "skin_files.h"

#include <gtest/gtest.h>

#include <array>

namespace skin_test {
namespace {

using Bytes = std::vector<uint8_t>;

unsigned U16(const Bytes& b, size_t at) {
    return b.at(at) | b.at(at + 1) << 8;
}
uint32_t U32(const Bytes& b, size_t at) {
    return U16(b, at) | U16(b, at + 2) << 16;
}
int S32(const Bytes& b, size_t at) {
    return static_cast<int32_t>(U32(b, at));
}

// One image of an icon or cursor: BITMAPINFOHEADER, palette, colour rows and
// mask rows, both bottom first.
struct DibImage {
    int width = 0;
    int height = 0; // colour rows and mask rows together
    int bits = 0;
    int paletteSize = 0;
    Bytes bytes;
    size_t colourAt = 0;
    size_t maskAt = 0;

    static DibImage Parse(Bytes bytes) {
        DibImage d;
        d.width = S32(bytes, 4);
        d.height = S32(bytes, 8);
        d.bits = static_cast<int>(U16(bytes, 14));
        const uint32_t used = U32(bytes, 32);
        d.paletteSize = d.bits <= 8 ? (used ? static_cast<int>(used) : 1 << d.bits) : 0;
        d.colourAt = U32(bytes, 0) + 4u * static_cast<size_t>(d.paletteSize);
        d.maskAt = d.colourAt + static_cast<size_t>(RowBytes(d.width, d.bits) * d.width);
        d.bytes = std::move(bytes);
        return d;
    }
    static int RowBytes(int width, int bits) { return (width * bits + 31) / 32 * 4; }
    size_t expectedSize() const { return maskAt + static_cast<size_t>(RowBytes(width, 1) * width); }
    // A bit of a 1-bit-per-pixel plane, (x, y) counted from the top.
    bool Bit(size_t plane, int x, int y) const {
        const size_t row = plane + static_cast<size_t>((width - 1 - y) * RowBytes(width, 1));
        return (bytes.at(row + static_cast<size_t>(x / 8)) >> (7 - x % 8)) & 1;
    }
    bool Masked(int x, int y) const { return Bit(maskAt, x, y); }
    uint32_t PaletteEntry(int i) const {
        return U32(bytes, U32(bytes, 0) + 4u * static_cast<size_t>(i));
    }
};

class HandCursor : public ::testing::Test {
  protected:
    void SetUp() override {
        file = ReadBytes("hand.cur");
        ASSERT_GE(file.size(), 22u);
        image = DibImage::Parse(Bytes(file.begin() + U32(file, 18), file.end()));
    }
    bool Transparent(int x, int y) const { return image.Masked(x, y); }
    bool White(int x, int y) const { return image.Bit(image.colourAt, x, y); }
    bool Black(int x, int y) const { return !Transparent(x, y) && !White(x, y); }

    Bytes file;
    DibImage image;
};

TEST_F(HandCursor, IsOneMonochromeImageWithItsHotSpotAtTheFingertip) {
    EXPECT_EQ(U16(file, 2), 2u); // a cursor
    EXPECT_EQ(U16(file, 4), 1u); // one image
    EXPECT_EQ(file[6], 32);
    EXPECT_EQ(file[7], 32);
    EXPECT_EQ(U16(file, 10), 6u); // hot spot x
    EXPECT_EQ(U16(file, 12), 0u); // hot spot y
    EXPECT_EQ(image.width, 32);
    EXPECT_EQ(image.height, 64);
    EXPECT_EQ(image.bits, 1);
    EXPECT_EQ(image.PaletteEntry(0) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(image.PaletteEntry(1) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(file.size(), U32(file, 18) + image.expectedSize());
    EXPECT_EQ(U32(file, 14), image.expectedSize());
    EXPECT_TRUE(Black(6, 0));
    EXPECT_TRUE(Black(7, 0));
}

TEST_F(HandCursor, NoPixelInvertsTheScreen) {
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            EXPECT_FALSE(Transparent(x, y) && White(x, y)) << "at " << x << "," << y;
}

TEST_F(HandCursor, HandFillsColumns2To17AndRows0To18) {
    int left = 32, right = -1, top = 32, bottom = -1;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (!Transparent(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    EXPECT_EQ(left, 2);
    EXPECT_EQ(right, 17);
    EXPECT_EQ(top, 0);
    EXPECT_EQ(bottom, 18);
}

TEST_F(HandCursor, HasAFingerBumpsAThumbAndAFlatLowerEdge) {
    // The index finger: outlined columns 5 and 8 around a white inside.
    for (int y = 1; y <= 4; ++y) {
        EXPECT_TRUE(Black(5, y) && White(6, y) && White(7, y) && Black(8, y)) << "row " << y;
        EXPECT_TRUE(Transparent(4, y) && Transparent(9, y)) << "row " << y;
    }
    // Three bent fingers: black runs along row 5 parted by transparent gaps.
    int runs = 0;
    for (int x = 9; x <= 17; ++x)
        runs += Black(x, 5) && !Black(x - 1, 5);
    EXPECT_EQ(runs, 2) << "bumps after the one joined to the finger";
    EXPECT_TRUE(Black(8, 5) && Black(9, 5));
    // The thumb: the only opaque pixels left of column 5, all on rows 8-13.
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 5; ++x) {
            if (!Transparent(x, y)) {
                EXPECT_TRUE(x >= 2 && y >= 8 && y <= 13) << "at " << x << "," << y;
            }
        }
    }
    // The flat lower edge: one black row.
    int edge = 0;
    for (int x = 0; x < 32; ++x)
        edge += Black(x, 18);
    EXPECT_GE(edge, 10);
}

struct IconFormat {
    int size;
    int bits;
};

constexpr std::array<IconFormat, 3> kIconFormats = {{{16, 8}, {32, 8}, {48, 24}}};

// The images of the .ico file, in order.
std::vector<Bytes> IcoImages(const Bytes& ico) {
    std::vector<Bytes> images;
    for (unsigned i = 0; i < U16(ico, 4); ++i) {
        const size_t entry = 6 + 16 * i;
        const size_t offset = U32(ico, entry + 12);
        images.emplace_back(ico.begin() + static_cast<long>(offset),
                            ico.begin() + static_cast<long>(offset + U32(ico, entry + 8)));
    }
    return images;
}

TEST(ApplicationIcon, HoldsThreeOpaqueImagesAtTheirDepths) {
    const Bytes ico = ReadBytes("velmora.ico");
    ASSERT_GE(ico.size(), 6u);
    EXPECT_EQ(U16(ico, 2), 1u); // an icon
    ASSERT_EQ(U16(ico, 4), kIconFormats.size());
    const std::vector<Bytes> images = IcoImages(ico);
    for (size_t i = 0; i < kIconFormats.size(); ++i) {
        const IconFormat f = kIconFormats[i];
        const size_t entry = 6 + 16 * i;
        EXPECT_EQ(ico[entry], f.size);
        EXPECT_EQ(ico[entry + 1], f.size);
        EXPECT_EQ(U16(ico, entry + 6), static_cast<unsigned>(f.bits));
        const DibImage image = DibImage::Parse(images[i]);
        EXPECT_EQ(image.width, f.size);
        EXPECT_EQ(image.height, 2 * f.size);
        EXPECT_EQ(image.bits, f.bits);
        EXPECT_EQ(image.paletteSize, f.bits == 8 ? 256 : 0);
        ASSERT_EQ(image.bytes.size(), image.expectedSize()) << f.size;
        for (int y = 0; y < f.size; ++y)
            for (int x = 0; x < f.size; ++x)
                EXPECT_FALSE(image.Masked(x, y)) << f.size << " at " << x << "," << y;
    }
}

TEST(ApplicationIcon, ResourcesCarryTheIcoImagesAsIcons30001To30003) {
    const std::vector<Bytes> images = IcoImages(ReadBytes("velmora.ico"));
    const Bytes group = ReadBytes("icon-group.bin");
    ASSERT_EQ(group.size(), 6 + 14 * kIconFormats.size());
    EXPECT_EQ(U16(group, 2), 1u);
    EXPECT_EQ(U16(group, 4), kIconFormats.size());
    for (size_t i = 0; i < kIconFormats.size(); ++i) {
        const unsigned id = 30001 + static_cast<unsigned>(i);
        const size_t entry = 6 + 14 * i;
        EXPECT_EQ(group[entry], kIconFormats[i].size);
        EXPECT_EQ(U16(group, entry + 6), static_cast<unsigned>(kIconFormats[i].bits));
        EXPECT_EQ(U32(group, entry + 8), images[i].size());
        EXPECT_EQ(U16(group, entry + 12), id);
        EXPECT_EQ(ReadBytes("icon-" + std::to_string(id) + ".bin"), images[i]) << id;
    }
}

} // namespace
} // namespace skin_test
