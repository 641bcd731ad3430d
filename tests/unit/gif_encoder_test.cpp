// The GIF writer, read back by another decoder (giflib): every palette size,
// so every starting code size; sizes that fit nothing; data that fills the
// string table many times over; transparency; and what it refuses. Also the
// file's own fields that a reader may take on trust: the colour table padded
// to a power of two, the smallest legal code size, no interlace.
#include "giflib_reader.h"
#include "image/image.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>

namespace {

using image::EncodeGif;
using image::IndexedPicture;

using velmora_test::Decode;
using velmora_test::Decoded;

IndexedPicture RandomPicture(int width, int height, int colours, unsigned seed) {
    std::mt19937 random(seed);
    IndexedPicture p;
    p.width = width;
    p.height = height;
    for (int i = 0; i < colours; ++i)
        p.palette.push_back({static_cast<std::uint8_t>(random()),
                             static_cast<std::uint8_t>(random()),
                             static_cast<std::uint8_t>(random())});
    std::uniform_int_distribution<int> index(0, colours - 1);
    p.indices.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::uint8_t& i : p.indices)
        i = static_cast<std::uint8_t>(index(random));
    return p;
}

void ExpectSame(const IndexedPicture& p, const Decoded& d) {
    EXPECT_EQ(d.frames, 1);
    EXPECT_EQ(d.width, p.width);
    EXPECT_EQ(d.height, p.height);
    EXPECT_EQ(d.screenWidth, p.width);
    EXPECT_EQ(d.screenHeight, p.height);
    EXPECT_FALSE(d.interlaced);
    ASSERT_GE(d.colours.size(), p.palette.size());
    EXPECT_TRUE(std::equal(p.palette.begin(), p.palette.end(), d.colours.begin()));
    ASSERT_EQ(d.indices.size(), p.indices.size());
    const auto diff = std::mismatch(p.indices.begin(), p.indices.end(), d.indices.begin());
    EXPECT_TRUE(diff.first == p.indices.end())
        << "first wrong pixel at " << (diff.first - p.indices.begin()) << " of "
        << p.indices.size();
    EXPECT_EQ(d.transparent, p.transparent);
}

struct RoundTrip {
    const char* name;
    int width, height, colours;
    int tableSize; // entries the colour table must have
    int codeSize;  // the LZW minimum code size byte
};

// Cases print as their names, not as their bytes.
void PrintTo(const RoundTrip& c, std::ostream* os) {
    *os << c.name;
}

class GifRoundTrip : public testing::TestWithParam<RoundTrip> {};

// Random indices are the hardest data for LZW: every few pixels make a new
// string, so the larger pictures fill the 4096 codes again and again.
TEST_P(GifRoundTrip, GiflibReadsBackEveryIndexAndColour) {
    const RoundTrip c = GetParam();
    const IndexedPicture p = RandomPicture(c.width, c.height, c.colours, 1234u + c.colours);
    const std::vector<std::uint8_t> gif = EncodeGif(p);
    const Decoded d = Decode(gif);
    ExpectSame(p, d);
    EXPECT_EQ(d.colourCount, c.tableSize);
    // Header, screen descriptor, table; then the image descriptor and its code size.
    const std::size_t descriptor = 13 + 3 * static_cast<std::size_t>(c.tableSize);
    ASSERT_GT(gif.size(), descriptor + 10);
    EXPECT_EQ(gif[descriptor], 0x2C);
    EXPECT_EQ(gif[descriptor + 10], c.codeSize);
    EXPECT_EQ(gif.back(), 0x3B);
}

INSTANTIATE_TEST_SUITE_P(
    CodeSizes, GifRoundTrip,
    testing::Values(RoundTrip{"one_pixel_one_colour", 1, 1, 1, 2, 2},
                    RoundTrip{"two_colours", 61, 17, 2, 2, 2},
                    RoundTrip{"three_colours", 13, 97, 3, 4, 2},
                    RoundTrip{"four_colours", 64, 64, 4, 4, 2},
                    RoundTrip{"eight_colours", 101, 3, 8, 8, 3},
                    RoundTrip{"sixteen_colours", 1, 999, 16, 16, 4},
                    RoundTrip{"seventeen_colours", 999, 1, 17, 32, 5},
                    RoundTrip{"sixty_four_colours", 257, 255, 64, 64, 6},
                    RoundTrip{"one_hundred_twenty_eight", 127, 129, 128, 128, 7},
                    RoundTrip{"one_hundred_twenty_nine", 333, 77, 129, 256, 8},
                    RoundTrip{"all_256_many_clears", 1021, 509, 256, 256, 8},
                    RoundTrip{"two_colours_many_clears", 2003, 1001, 2, 2, 2}),
    [](const testing::TestParamInfo<RoundTrip>& info) { return std::string(info.param.name); });

// Runs make long strings: the table fills with ever longer entries, and codes
// that refer to the entry being made (the KwKwK case) come up at every step.
TEST(GifEncoder, LongRunsAndRepeatsReadBackExactly) {
    struct Case {
        const char* name;
        int width, height;
        std::function<std::uint8_t(std::size_t)> index;
    };
    std::mt19937 random(7);
    std::vector<std::uint8_t> runs;
    while (runs.size() < 700u * 900u) {
        const auto value = static_cast<std::uint8_t>(random() % 5);
        runs.insert(runs.end(), 1 + random() % 3000, value);
    }
    const Case cases[] = {
        {"one colour, enough for a full table", 3001, 2999, [](std::size_t) { return 0; }},
        {"one colour of eight", 1111, 1111, [](std::size_t) { return 5; }},
        {"runs of random lengths", 700, 900, [&](std::size_t i) { return runs[i]; }},
        {"a short cycle", 4099, 513,
         [](std::size_t i) { return static_cast<std::uint8_t>(i % 3); }},
        {"a ramp of all indices", 4096, 300,
         [](std::size_t i) { return static_cast<std::uint8_t>((i / 7) % 256); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IndexedPicture p;
        p.width = c.width;
        p.height = c.height;
        p.indices.resize(static_cast<std::size_t>(c.width) * static_cast<std::size_t>(c.height));
        for (std::size_t i = 0; i < p.indices.size(); ++i)
            p.indices[i] = c.index(i);
        const int top = *std::max_element(p.indices.begin(), p.indices.end());
        for (int i = 0; i <= std::max(top, 7); ++i)
            p.palette.push_back(
                {static_cast<std::uint8_t>(i), 0, static_cast<std::uint8_t>(255 - i)});
        ExpectSame(p, Decode(EncodeGif(p)));
    }
}

TEST(GifEncoder, MarksTheTransparentIndexInAGraphicControlExtension) {
    for (const int transparent : {0, 2, 200, 255}) {
        SCOPED_TRACE(transparent);
        IndexedPicture p = RandomPicture(97, 31, std::max(transparent + 1, 3), 99u);
        p.transparent = transparent;
        const std::vector<std::uint8_t> gif = EncodeGif(p);
        ExpectSame(p, Decode(gif));
    }
    // And none where no index is transparent.
    const IndexedPicture opaque = RandomPicture(5, 5, 4, 3u);
    const std::vector<std::uint8_t> gif = EncodeGif(opaque);
    const std::vector<std::uint8_t> graphicControl{0x21, 0xF9};
    EXPECT_TRUE(std::search(gif.begin(), gif.end(), graphicControl.begin(), graphicControl.end()) ==
                gif.end());
    EXPECT_EQ(Decode(gif).transparent, -1);
}

// An icon's worth of colours with transparent holes, through both halves:
// every opaque pixel reads back as its own colour, every hole as transparent.
TEST(GifEncoder, AQuantisedIconReadsBackPixelForPixel) {
    image::Picture icon;
    icon.width = 45;
    icon.height = 29;
    for (int i = 0; i < icon.width * icon.height; ++i)
        icon.pixels.push_back(
            i % 11 == 0
                ? 0x00FFFFFFu
                : 0xFF000000u | ((static_cast<std::uint32_t>(i) * 40503u) % 97u * 0x020301u));
    const IndexedPicture indexed = image::Quantise(icon);
    const Decoded d = Decode(EncodeGif(indexed));
    ASSERT_EQ(d.indices.size(), icon.pixels.size());
    ASSERT_GE(d.transparent, 0);
    for (std::size_t i = 0; i < icon.pixels.size(); ++i) {
        if (i % 11 == 0) {
            EXPECT_EQ(d.indices[i], d.transparent) << "pixel " << i;
            continue;
        }
        const auto& c = d.colours[d.indices[i]];
        const std::uint32_t rgb = (std::uint32_t{c[0]} << 16) | (std::uint32_t{c[1]} << 8) | c[2];
        ASSERT_EQ(rgb, icon.pixels[i] & 0xFFFFFF) << "pixel " << i;
    }
}

TEST(GifEncoder, RefusesWhatNoGifCanHold) {
    struct Case {
        const char* name;
        std::function<void(IndexedPicture&)> spoil;
    };
    const Case cases[] = {
        {"no pixels", [](IndexedPicture& p) { p = {}; }},
        {"zero width", [](IndexedPicture& p) { p.width = 0; }},
        {"negative height", [](IndexedPicture& p) { p.height = -4; }},
        {"a side past 65535",
         [](IndexedPicture& p) {
             p.width = 65536;
             p.height = 1;
             p.indices.assign(65536, 0);
         }},
        {"fewer indices than pixels", [](IndexedPicture& p) { p.indices.pop_back(); }},
        {"an index past the palette", [](IndexedPicture& p) { p.indices[7] = 4; }},
        {"no palette", [](IndexedPicture& p) { p.palette.clear(); }},
        {"257 colours", [](IndexedPicture& p) { p.palette.resize(257); }},
        {"transparent past the palette", [](IndexedPicture& p) { p.transparent = 4; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IndexedPicture p = RandomPicture(4, 3, 4, 5u);
        ASSERT_NO_THROW(EncodeGif(p));
        c.spoil(p);
        EXPECT_THROW(EncodeGif(p), std::invalid_argument);
    }
}

} // namespace
