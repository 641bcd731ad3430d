// The quantiser: pictures whose colours fit keep every pixel exactly, with one
// entry for all transparent pixels; pictures of more colours get at most 256
// entries, all different and all used when the picture has the colours for
// them, a faithful picture, and error diffusion that keeps each area's
// average colour, leaves a smooth sky without bands and skin without specks
// of another hue; odd sizes and transparency everywhere break nothing; sizes
// that do not match the pixels are refused.
#include "image/image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <random>
#include <set>
#include <stdexcept>

namespace {

using image::IndexedPicture;
using image::Picture;
using image::Quantise;

constexpr std::uint32_t Argb(std::uint32_t alpha, std::uint32_t rgb) {
    return (alpha << 24) | (rgb & 0xFFFFFF);
}

Picture Make(int width, int height, const std::function<std::uint32_t(int x, int y)>& pixel) {
    Picture p;
    p.width = width;
    p.height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            p.pixels.push_back(pixel(x, y));
    return p;
}

std::uint32_t RgbOf(const std::array<std::uint8_t, 3>& c) {
    return (std::uint32_t{c[0]} << 16) | (std::uint32_t{c[1]} << 8) | c[2];
}

// Every index is in the palette, which has at most 256 entries; transparent
// pixels, and only they, take the transparent index.
void ExpectWellFormed(const Picture& in, const IndexedPicture& out) {
    EXPECT_EQ(out.width, in.width);
    EXPECT_EQ(out.height, in.height);
    ASSERT_EQ(out.indices.size(), in.pixels.size());
    EXPECT_LE(out.palette.size(), 256u);
    for (std::size_t i = 0; i < in.pixels.size(); ++i) {
        ASSERT_LT(out.indices[i], out.palette.size()) << "pixel " << i;
        const bool transparent = (in.pixels[i] >> 24) < image::kOpaqueAlpha;
        ASSERT_EQ(out.indices[i] == out.transparent, transparent) << "pixel " << i;
    }
}

double Psnr(const Picture& in, const IndexedPicture& out) {
    double squares = 0;
    for (std::size_t i = 0; i < in.pixels.size(); ++i) {
        const std::uint32_t want = in.pixels[i];
        const auto& got = out.palette[out.indices[i]];
        for (int ch = 0; ch < 3; ++ch) {
            const double d = static_cast<double>((want >> (16 - 8 * ch)) & 0xFF) - got[ch];
            squares += d * d;
        }
    }
    const double mse = squares / (3.0 * static_cast<double>(in.pixels.size()));
    return 10 * std::log10(255.0 * 255.0 / mse);
}

struct FewColours {
    const char* name;
    Picture picture;
    std::size_t entries; // the palette's size, the transparent entry included
};

// Cases print as their names, not as their bytes.
void PrintTo(const FewColours& c, std::ostream* os) {
    *os << c.name;
}

class QuantiseFewColours : public testing::TestWithParam<FewColours> {};

TEST_P(QuantiseFewColours, KeepsEveryPixelExactly) {
    const FewColours& c = GetParam();
    const IndexedPicture out = Quantise(c.picture);
    ExpectWellFormed(c.picture, out);
    EXPECT_EQ(out.palette.size(), c.entries);
    for (std::size_t i = 0; i < c.picture.pixels.size(); ++i) {
        if (out.indices[i] == out.transparent)
            continue;
        ASSERT_EQ(RgbOf(out.palette[out.indices[i]]), c.picture.pixels[i] & 0xFFFFFF)
            << "pixel " << i;
    }
}

std::uint32_t Scattered(int i) {
    return static_cast<std::uint32_t>(i) * 2654435761u & 0xFFFFFF;
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, QuantiseFewColours,
    testing::Values(
        FewColours{"one_pixel", Make(1, 1, [](int, int) { return Argb(255, 0x123456); }), 1},
        FewColours{"one_transparent_pixel", Make(1, 1, [](int, int) { return Argb(0, 0x123456); }),
                   1},
        FewColours{"all_transparent_of_many_colours",
                   Make(33, 7, [](int x, int y) { return Argb(x % 128, Scattered(x + 33 * y)); }),
                   1},
        FewColours{"one_colour", Make(50, 40, [](int, int) { return Argb(255, 0xFF8000); }), 1},
        FewColours{"a_column_of_200_colours",
                   Make(1, 300, [](int, int y) { return Argb(255, Scattered(y % 200)); }), 200},
        FewColours{"a_row_of_256_colours",
                   Make(700, 1, [](int x, int) { return Argb(255, Scattered(x % 256)); }), 256},
        // Colours one level apart stay apart: no histogram precision is lost.
        FewColours{
            "256_neighbouring_greys",
            Make(37, 23, [](int x, int y) { return Argb(255, ((x + 37 * y) % 256) * 0x010101); }),
            256},
        FewColours{"255_colours_and_transparency",
                   Make(61, 19,
                        [](int x, int y) {
                            const int i = x + 61 * y;
                            return i % 256 == 255 ? Argb(0, 0) : Argb(255, Scattered(i % 256));
                        }),
                   256},
        // Alpha below 128 is transparent, from 128 up it is ignored.
        FewColours{
            "alpha_threshold",
            Make(256, 3,
                 [](int x, int y) { return Argb(static_cast<std::uint32_t>(x), 0x336699 + y); }),
            4}),
    [](const testing::TestParamInfo<FewColours>& info) { return std::string(info.param.name); });

TEST(Quantise, TransparentPixelsShareOneEntryBesideTheColours) {
    const Picture in = Make(40, 30, [](int x, int y) {
        return (x + y) % 3 == 0 ? Argb(static_cast<std::uint32_t>(x), 0xABCDEF)
                                : Argb(255, 0x102030);
    });
    const IndexedPicture out = Quantise(in);
    ExpectWellFormed(in, out);
    ASSERT_EQ(out.palette.size(), 2u);
    EXPECT_GE(out.transparent, 0);
    EXPECT_EQ(RgbOf(out.palette[1 - static_cast<std::size_t>(out.transparent)]), 0x102030u);
}

// One colour more than fits: the palette is chosen, and still holds the
// transparent entry that no opaque pixel takes.
TEST(Quantise, OneColourTooManyIsQuantisedWithinTheLimit) {
    struct Case {
        const char* name;
        Picture picture;
    };
    const Case cases[] = {
        {"257 opaque colours", Make(257, 3, [](int x, int) { return Argb(255, Scattered(x)); })},
        {"256 colours and transparency",
         Make(257, 3, [](int x, int) { return x == 256 ? Argb(3, 0) : Argb(255, Scattered(x)); })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const IndexedPicture out = Quantise(c.picture);
        ExpectWellFormed(c.picture, out);
        EXPECT_GE(out.palette.size(), 200u);
    }
}

// A screenshot's few hundred colours, crowded: 300 shades around a dozen
// colours, each shade a patch of its own. All 256 entries are used on them,
// and nearly every patch keeps its exact colour.
TEST(Quantise, AFewHundredCrowdedColoursUseEveryEntry) {
    const std::uint32_t bases[] = {0x000000, 0x204060, 0xF0F0F0, 0x806040, 0x10E020, 0xE01010,
                                   0x3030C0, 0xC0C000, 0x00C0C0, 0x7F7F7F, 0xA050F0, 0x402010};
    const Picture in = Make(300 * 4, 6, [&](int x, int) {
        const int shade = x / 4;
        const auto offset = static_cast<std::uint32_t>(shade / 12);
        return Argb(255, bases[shade % 12] + ((offset % 5) << 16) + ((offset / 5) << 8));
    });
    const IndexedPicture out = Quantise(in);
    ExpectWellFormed(in, out);
    EXPECT_EQ(out.palette.size(), 256u);
    EXPECT_GT(Psnr(in, out), 45.0);
}

// Smooth gradients under a little noise: a photograph's kind of colours.
Picture PhotoLike(int width, int height, unsigned seed) {
    std::mt19937 random(seed);
    std::normal_distribution<double> noise(0, 4);
    return Make(width, height, [&](int x, int y) {
        const double u = static_cast<double>(x) / width, v = static_cast<double>(y) / height;
        const auto level = [&](double value) {
            return static_cast<std::uint32_t>(std::clamp(value + noise(random), 0.0, 255.0));
        };
        const std::uint32_t r = level(255 * u * v + 40 * std::sin(9 * v));
        const std::uint32_t g = level(200 * (1 - u) + 50 * std::cos(7 * u * v));
        const std::uint32_t b = level(128 + 127 * std::sin(5 * u + 3 * v));
        return Argb(255, (r << 16) | (g << 8) | b);
    });
}

TEST(Quantise, APhotographKeepsItsLikeness) {
    const Picture in = PhotoLike(320, 240, 11);
    const IndexedPicture out = Quantise(in);
    ExpectWellFormed(in, out);
    EXPECT_EQ(out.palette.size(), 256u);
    EXPECT_EQ(out.transparent, -1);
    // A uniform palette of 6 x 7 x 6 levels gives about 25 dB here; ours 32.7.
    EXPECT_GT(Psnr(in, out), 31.5);
}

// A grey ramp of 257 levels, one more than fits, and pictures whose colours
// crowd a few areas: every entry is a different colour, and the palette is
// full. (Entries left unused in one round of refinement once all went to the
// same colour: the ramp kept 25 copies, at 58 dB.)
TEST(Quantise, EveryEntryIsADifferentColour) {
    struct Case {
        const char* name;
        Picture picture;
        double leastPsnr;
    };
    std::mt19937 random(7);
    std::normal_distribution<double> grain(0, 1.5);
    const auto grey = [](int level) {
        return Argb(255, static_cast<std::uint32_t>(level) * 0x010101);
    };
    const Case cases[] = {
        // Every level of grey and one more grey, a level bluer than the
        // middle one: 256 of them kept exactly, one a level off.
        {"257 greys",
         Make(257, 4, [&](int x, int) { return x < 256 ? grey(x) : Argb(255, 0x808081); }), 70},
        {"257 greys, shuffled",
         Make(257, 4,
              [&](int x, int y) {
                  const int level = (x * 97 + y) % 257;
                  return level < 256 ? grey(level) : Argb(255, 0x808081);
              }),
         70},
        // 99.5 % of a grey photograph with a few coloured marks: the greys
        // keep their many levels, not the 64 of a 6-bit histogram.
        {"a grey photograph with coloured marks",
         Make(400, 300,
              [&](int x, int y) {
                  if ((x / 4 * 31 + y / 4 * 17) % 200 == 0)
                      return Argb(255, Scattered(x + y));
                  const double v = 40 + 0.4 * x + 0.2 * y + grain(random);
                  return grey(static_cast<int>(std::clamp(v, 0.0, 255.0)));
              }),
         45},
        {"a photograph", PhotoLike(200, 150, 3), 30},
        {"noise", Make(64, 64, [&](int, int) { return Argb(255, random()); }), 10},
        {"two colours and a few of many more",
         Make(300, 20,
              [](int x, int y) {
                  return x < 280 ? Argb(255, (x + y) % 2 ? 0x102030u : 0xF0E0D0u)
                                 : Argb(255, Scattered(x * 20 + y));
              }),
         20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const IndexedPicture out = Quantise(c.picture);
        ExpectWellFormed(c.picture, out);
        EXPECT_EQ(out.palette.size(), 256u);
        std::set<std::uint32_t> colours;
        for (const auto& entry : out.palette)
            colours.insert(RgbOf(entry));
        EXPECT_EQ(colours.size(), out.palette.size());
        EXPECT_GT(Psnr(c.picture, out), c.leastPsnr);
    }
}

// A photograph of more colours than the histogram's cells are refined over,
// most of its pixels one colour: each colour weighs as many pixels as have
// it, so that colour is an entry exactly (weighed once, like each of the
// many colours around it, its entry would sit among them).
TEST(Quantise, TheColourOfMostPixelsIsAnEntryExactly) {
    constexpr std::uint32_t kMost = 0x659AC5;
    std::mt19937 random(12);
    std::normal_distribution<double> near(0, 12);
    const Picture in = Make(300, 300, [&](int x, int y) {
        if ((x + y) % 5 < 3)
            return Argb(255, kMost);
        std::uint32_t rgb = 0;
        for (const int level : {0x65, 0x9A, 0xC5})
            rgb =
                rgb << 8 | static_cast<std::uint32_t>(std::clamp(level + near(random), 0.0, 255.0));
        return Argb(255, (x + y) % 5 == 3 ? rgb : random() & 0xFFFFFF);
    });
    const IndexedPicture out = Quantise(in);
    ExpectWellFormed(in, out);
    EXPECT_TRUE(std::any_of(out.palette.begin(), out.palette.end(),
                            [&](const auto& entry) { return RgbOf(entry) == kMost; }));
}

// Hue in degrees, as a colour wheel reads it.
double Hue(double r, double g, double b) {
    return std::atan2(std::sqrt(3.0) * (g - b), 2 * r - g - b) * 180 / 3.14159265358979;
}

// A face's skin beside a picture of every hue, whose entries crowd the
// palette: diffused error must not push a pixel of skin to an entry of
// another hue (the pink specks of a dithered cheek). Each pixel's hue is
// compared with that of its neighbourhood in the photograph.
TEST(Quantise, SkinKeepsItsHue) {
    constexpr int kSide = 192;
    std::mt19937 random(9);
    std::normal_distribution<double> grain(0, 1.5);
    const Picture in = Make(2 * kSide, kSide, [&](int x, int y) {
        const double u = static_cast<double>(x) / kSide, v = static_cast<double>(y) / kSide;
        double r, g, b;
        if (x < kSide) {
            const double light = 0.55 + 0.45 * u;
            r = 235 * light + 12 * v;
            g = 178 * light;
            b = 145 * light - 12 * v;
        } else {
            const double hue = 6.2831853 * (u - 1) * 3 + v;
            r = 128 + 120 * std::cos(hue);
            g = 128 + 120 * std::cos(hue - 2.094);
            b = 128 + 120 * std::cos(hue + 2.094) * v;
        }
        const auto level = [&](double value) {
            return static_cast<std::uint32_t>(std::clamp(value + grain(random), 0.0, 255.0));
        };
        return Argb(255, (level(r) << 16) | (level(g) << 8) | level(b));
    });
    const IndexedPicture out = Quantise(in);
    ExpectWellFormed(in, out);
    const auto channel = [&](std::size_t i, int ch) {
        return static_cast<double>((in.pixels[i] >> (16 - 8 * ch)) & 0xFF);
    };
    int strays = 0;
    double worst = 0;
    for (int y = 3; y < kSide - 3; ++y)
        for (int x = 3; x < kSide - 3; ++x) {
            std::array<double, 3> mean{};
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    for (int ch = 0; ch < 3; ++ch)
                        mean[ch] +=
                            channel(static_cast<std::size_t>(y + dy) * in.width + x + dx, ch) / 25;
            const auto& got = out.palette[out.indices[static_cast<std::size_t>(y) * in.width + x]];
            const double stray =
                std::abs(Hue(got[0], got[1], got[2]) - Hue(mean[0], mean[1], mean[2]));
            worst = std::max(worst, stray);
            strays += stray > 12;
        }
    EXPECT_EQ(strays, 0) << "the worst strays by " << worst << " degrees";
}

// A sky: a smooth gradient from deep blue to haze, above a busy landscape
// that takes most of the palette. Seen from a distance (each row's average),
// the sky keeps its gradient: no band where the picture steps from one entry
// to the next, as it would with each pixel given its nearest entry alone.
TEST(Quantise, ASmoothSkyShowsNoBands) {
    constexpr int kWidth = 256, kSky = 200, kLand = 300;
    std::mt19937 random(4);
    std::normal_distribution<double> grain(0, 1);
    std::uniform_int_distribution<std::uint32_t> any(0, 0xFFFFFF);
    const Picture in = Make(kWidth, kSky + kLand, [&](int x, int y) {
        if (y >= kSky)
            return Argb(255, any(random));
        const double v = static_cast<double>(y) / kSky, u = static_cast<double>(x) / kWidth;
        const auto level = [&](double value) {
            return static_cast<std::uint32_t>(std::clamp(value + grain(random), 0.0, 255.0));
        };
        return Argb(255, (level(40 + 150 * v + 10 * u) << 16) | (level(90 + 130 * v) << 8) |
                             level(170 + 70 * v));
    });
    const IndexedPicture out = Quantise(in);
    ExpectWellFormed(in, out);
    double worst = 0;
    // The first rows, where the diffusion starts, and the last, which the
    // landscape's errors reach, are left out.
    for (int y = 8; y < kSky - 8; ++y) {
        std::array<double, 3> want{}, got{};
        for (int x = 0; x < kWidth; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * kWidth + x;
            for (int ch = 0; ch < 3; ++ch) {
                want[ch] += static_cast<double>((in.pixels[i] >> (16 - 8 * ch)) & 0xFF) / kWidth;
                got[ch] += out.palette[out.indices[i]][ch] / static_cast<double>(kWidth);
            }
        }
        for (int ch = 0; ch < 3; ++ch)
            worst = std::max(worst, std::abs(want[ch] - got[ch]));
    }
    EXPECT_LT(worst, 1.0);
}

// 1024 tiles of random colours, far more than 256 entries can hold: error
// diffusion keeps each tile's average colour close to its own; mapping each
// pixel to its nearest entry alone would not. (A tile at the edge of the
// colour cube may lie outside every mix of entries, so only the mean is held.)
TEST(Quantise, DiffusionKeepsEachAreasAverageColour) {
    constexpr int kTile = 16, kTiles = 32;
    std::mt19937 random(5);
    std::vector<std::uint32_t> tileColour(kTiles * kTiles);
    for (std::uint32_t& c : tileColour)
        c = random() & 0xFFFFFF;
    const Picture in = Make(kTile * kTiles, kTile * kTiles, [&](int x, int y) {
        return Argb(255, tileColour[static_cast<std::size_t>(y / kTile * kTiles + x / kTile)]);
    });
    const IndexedPicture out = Quantise(in);
    ExpectWellFormed(in, out);
    double total = 0;
    for (int t = 0; t < kTiles * kTiles; ++t) {
        std::array<double, 3> sum{};
        const int x0 = t % kTiles * kTile, y0 = t / kTiles * kTile;
        // The tile's inside: at its edges the error of the neighbours arrives.
        for (int y = y0 + 2; y < y0 + kTile - 2; ++y)
            for (int x = x0 + 2; x < x0 + kTile - 2; ++x) {
                const auto& c =
                    out.palette[out.indices[static_cast<std::size_t>(y) * in.width + x]];
                for (int ch = 0; ch < 3; ++ch)
                    sum[ch] += c[ch];
            }
        for (int ch = 0; ch < 3; ++ch) {
            const double mean = sum[ch] / ((kTile - 4) * (kTile - 4));
            const double want = (tileColour[static_cast<std::size_t>(t)] >> (16 - 8 * ch)) & 0xFF;
            total += std::abs(mean - want);
        }
    }
    // Each pixel's nearest entry alone: 7.0 levels on average; ours 1.9.
    EXPECT_LT(total / (3 * kTiles * kTiles), 3.0);
}

// Thin and empty pictures, transparent holes in a photograph, and whether the
// same picture gives the same result.
TEST(Quantise, OddShapesAndHolesBreakNothing) {
    struct Case {
        const char* name;
        Picture picture;
    };
    std::mt19937 random(3);
    const Case cases[] = {
        {"no pixels", Make(0, 0, [](int, int) { return 0u; })},
        {"no rows", Make(9, 0, [](int, int) { return 0u; })},
        {"no columns", Make(0, 9, [](int, int) { return 0u; })},
        {"a row of noise", Make(70000, 1, [&](int, int) { return Argb(255, random()); })},
        {"a column of noise", Make(1, 70000, [&](int, int) { return Argb(255, random()); })},
        {"two pixels of noise", Make(2, 1, [&](int, int) { return Argb(255, random()); })},
        {"noise with holes", Make(123, 77,
                                  [&](int, int) {
                                      const std::uint32_t v = random();
                                      return v % 7 == 0 ? Argb(127, v) : Argb(128 + v % 128, v);
                                  })},
        {"extremes of every channel",
         Make(64, 64,
              [&](int x, int y) {
                  return Argb(255, ((x * 37 + y * 11) % 8 == 0 ? 0xFFFFFFu : 0u) ^
                                       (random() & 0x0F0F0F));
              })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const IndexedPicture out = Quantise(c.picture);
        ExpectWellFormed(c.picture, out);
        const IndexedPicture again = Quantise(c.picture);
        EXPECT_EQ(again.indices, out.indices);
        EXPECT_EQ(again.palette, out.palette);
    }
}

TEST(Quantise, RefusesPixelsThatDoNotMatchTheSize) {
    struct Case {
        const char* name;
        int width, height;
        std::size_t pixels;
    };
    const Case cases[] = {
        {"one pixel short", 4, 3, 11},   {"one pixel over", 4, 3, 13},
        {"pixels but no size", 0, 0, 1}, {"a negative width", -2, -3, 6},
        {"a negative height", 3, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Picture p;
        p.width = c.width;
        p.height = c.height;
        p.pixels.assign(c.pixels, Argb(255, 0x808080));
        EXPECT_THROW(Quantise(p), std::invalid_argument);
    }
}

} // namespace
