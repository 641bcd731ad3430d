// The palette's choice is the same on any number of threads, to the bit: its
// entries and its typical error, on one thread, on the pool with no helpers
// and on pools of several; and the same as it was chosen on one thread before
// its loops were shared out, so that a split which moves a result is caught
// even when it moves it alike on every count. The pictures are a photograph's
// kind (far more colours than are cut themselves), a drawing's (few enough to
// cut) and one with transparent holes; each is large enough that every loop
// is split into several pieces.
#include "decode_fixtures.h"
#include "image/quantise_colours.h"
#include "image/quantise_importance.h"
#include "image/quantise_palette.h"
#include "sys/testing/threads.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <ostream>
#include <random>

namespace {

using image::Picture;
using image::quantiser::ChoosePalette;
using image::quantiser::Palette;

using decode_fixtures::Make;

std::uint32_t Level(int v) {
    return static_cast<std::uint32_t>(v < 0 ? 0 : v > 255 ? 255 : v);
}

// Gradients with grain, in integers only, so that the picture is the same
// wherever the test is built: mt19937's raw outputs are fixed by the
// language, a distribution's are not.
Picture Photo(int width, int height, std::uint32_t seed, bool holes) {
    std::mt19937 random(seed);
    return Make(width, height, [&](int x, int y) {
        const int grain = static_cast<int>(random() % 25) - 12;
        const int r = 40 + x * 180 / width + grain;
        const int g = 220 - y * 160 / height + ((x * y) % 37) - grain / 2;
        const int b = 90 + ((x + 2 * y) % 140) + grain;
        std::uint32_t alpha = 255;
        if (holes) {
            const int dx = x % 64 - 32, dy = y % 48 - 24;
            if (dx * dx + dy * dy < 200)
                alpha = (x + y) % 3 == 0 ? 100 : 0;
        }
        return (alpha << 24) | (Level(r) << 16) | (Level(g) << 8) | Level(b);
    });
}

// Bands of flat colours, some thousands in all: under the count at which the
// colours themselves are cut.
Picture Drawing(int width, int height) {
    return Make(width, height, [&](int x, int y) {
        const std::uint32_t r = static_cast<std::uint32_t>(x / 8 % 32) * 8;
        const std::uint32_t g = static_cast<std::uint32_t>(y / 4 % 32) * 8;
        const std::uint32_t b = static_cast<std::uint32_t>((x + y) / 64 % 4) * 64;
        return 0xFF000000u | (r << 16) | (g << 8) | b;
    });
}

// FNV-1a over the entries and the typical error's bits.
std::uint64_t Fingerprint(const Palette& palette) {
    std::uint64_t h = 14695981039346656037u;
    const auto mix = [&](std::uint64_t byte) { h = (h ^ byte) * 1099511628211u; };
    for (const auto& e : palette.entries)
        for (const std::uint8_t c : e)
            mix(c);
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(palette.typicalError);
    for (int i = 0; i < 8; ++i)
        mix((bits >> (8 * i)) & 0xFF);
    return h;
}

struct Case {
    const char* name;
    std::function<Picture()> picture;
    std::size_t colours;
    bool cutHistogram;         // more colours than are cut themselves
    std::uint64_t fingerprint; // as chosen on one thread before the loops were shared
};

// Cases print as their names, not as their bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class QuantisePalette : public testing::TestWithParam<Case> {};

TEST_P(QuantisePalette, IsTheSameOnAnyNumberOfThreads) {
    const Picture picture = GetParam().picture();
    EXPECT_EQ(image::quantiser::CountColours(picture).size() > 32768, GetParam().cutHistogram);
    base::OneThread one;
    const Palette reference = ChoosePalette(picture, GetParam().colours, one);
    EXPECT_EQ(Fingerprint(reference), GetParam().fingerprint)
        << std::hex << Fingerprint(reference) << std::dec << " of " << reference.entries.size()
        << " entries, typical error " << reference.typicalError;
    for (const std::size_t helpers : {std::size_t{0}, std::size_t{3}, std::size_t{7}}) {
        sys::testing::Threads threads(helpers);
        const Palette palette = ChoosePalette(picture, GetParam().colours, threads);
        EXPECT_EQ(palette.entries, reference.entries) << helpers << " helpers";
        EXPECT_EQ(std::bit_cast<std::uint64_t>(palette.typicalError),
                  std::bit_cast<std::uint64_t>(reference.typicalError))
            << helpers << " helpers";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, QuantisePalette,
    testing::Values(
        Case{"Photo", [] { return Photo(400, 300, 7, false); }, 256, true, 0x4048ae8df06070e5},
        Case{"PhotoWithHoles", [] { return Photo(360, 270, 3, true); }, 255, true,
             0x21bdd35642f0dc02},
        Case{"Drawing", [] { return Drawing(512, 256); }, 256, false, 0x78102dbf51aed7f4},
        Case{"FewEntries", [] { return Photo(300, 200, 5, false); }, 16, true, 0xbcb8a263e64b9a11}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The weights and the counted colours, which the palette is chosen over, are
// themselves the same on any number of threads.
TEST(QuantisePalette, WeightsAndColoursAreTheSameOnAnyNumberOfThreads) {
    const Picture picture = Photo(700, 500, 9, true);
    const auto weights = image::quantiser::Importance(picture);
    const auto colours = image::quantiser::CountColours(picture, weights);
    for (const std::size_t helpers : {std::size_t{0}, std::size_t{3}, std::size_t{7}}) {
        sys::testing::Threads threads(helpers);
        EXPECT_EQ(image::quantiser::Importance(picture, threads), weights) << helpers << " helpers";
        const auto counted = image::quantiser::CountColours(picture, weights, threads);
        ASSERT_EQ(counted.size(), colours.size()) << helpers << " helpers";
        for (std::size_t i = 0; i < colours.size(); ++i) {
            ASSERT_EQ(counted[i].rgb, colours[i].rgb) << helpers << " helpers, colour " << i;
            ASSERT_EQ(counted[i].count, colours[i].count) << helpers << " helpers, colour " << i;
        }
    }
}

} // namespace
