// Photos fitted to a box: the size each shape takes, nothing enlarged and a
// picture that fits handed back untouched; then what the pixels become. A flat
// colour stays exactly itself to the last row and column, black and white
// average in linear light, fine patterns scaled by awkward factors give an
// even tone, an edge stays where it was, and transparent pixels keep their
// alpha and lend no colour. Bad pictures and boxes are refused.
#include "image/resample.h"
#include "sys/testing/threads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using base::PixelSize;
using image::FittedSize;
using image::FitWithin;
using image::Picture;

constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kBlue = 0xFF0000FF;
constexpr std::uint32_t kHiddenRed = 0x00FF0000; // red, but with no alpha

template <typename ColourAt> Picture Painted(int width, int height, ColourAt colourAt) {
    Picture picture{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.pixels.push_back(colourAt(x, y));
    return picture;
}

Picture Flat(int width, int height, std::uint32_t argb) {
    return Painted(width, height, [argb](int, int) { return argb; });
}

std::uint32_t At(const Picture& picture, int x, int y) {
    return picture.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                          static_cast<std::size_t>(x)];
}

// An 8-bit sRGB level's light, 0 to 1.
double Light(std::uint32_t level) {
    const double v = level / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

TEST(FittedSize, TheLongerSideFillsTheBoxAndNothingGrows) {
    const struct {
        const char* what;
        int width, height, box;
        PixelSize fitted;
    } cases[] = {
        {"landscape", 4000, 3000, 1024, {1024, 768}},
        {"portrait", 3000, 4000, 1024, {768, 1024}},
        {"3:2, 682.7 rounded up", 6000, 4000, 1024, {1024, 683}},
        {"one side over, 409.6 rounded up", 800, 2000, 1024, {410, 1024}},
        {"one pixel over, 999.02 rounded down", 1025, 1000, 1024, {1024, 999}},
        {"square", 2000, 2000, 1024, {1024, 1024}},
        {"exactly the box", 1024, 1024, 1024, {1024, 1024}},
        {"tall strip", 1, 5000, 1024, {1, 1024}},
        {"wide strip", 5000, 1, 1024, {1024, 1}},
        {"a side that would round to nothing", 5000, 2, 1024, {1024, 1}},
        {"smaller than the box", 640, 480, 1024, {640, 480}},
        {"no pixels", 0, 0, 1024, {0, 0}},
        {"a small box", 40, 30, 16, {16, 12}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PixelSize fitted = FittedSize(c.width, c.height, c.box);
        EXPECT_EQ(fitted.width, c.fitted.width);
        EXPECT_EQ(fitted.height, c.fitted.height);
    }
}

TEST(FitWithin, APictureThatFitsIsHandedBackUntouched) {
    const struct {
        const char* what;
        int width, height;
    } cases[] = {{"exactly the box", 16, 16}, {"smaller", 5, 9}, {"no pixels", 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Picture picture =
            Painted(c.width, c.height, [](int x, int y) { return 0x01000000u * (x + 3 * y); });
        const std::vector<std::uint32_t> before = picture.pixels;
        const std::uint32_t* buffer = picture.pixels.data();
        const Picture fitted = FitWithin(std::move(picture), 16);
        EXPECT_EQ(fitted.width, c.width);
        EXPECT_EQ(fitted.height, c.height);
        EXPECT_EQ(fitted.pixels, before);
        EXPECT_EQ(fitted.pixels.data(), buffer) << "copied, not moved through";
    }
}

TEST(FitWithin, AFlatColourStaysExactlyItselfToTheLastRowAndColumn) {
    const struct {
        const char* what;
        int width, height, box;
    } shapes[] = {
        {"landscape by 2.5", 40, 30, 16},
        {"portrait by 2.5", 30, 40, 16},
        {"one pixel over", 17, 17, 16},
        {"by 3.7, odd sides", 37, 37, 10},
        {"tall strip", 1, 500, 100},
        {"tall, rows straddling bands of the work", 3, 3001, 100},
        {"wide strip", 500, 1, 100},
        {"long and thin, 2.1 rows", 333, 7, 100},
    };
    const std::uint32_t colours[] = {kBlack,     kWhite,     0xFF336699, 0xFF010203,
                                     0xFFFEFDFC, 0x80C0FFEE, 0x01FFFFFF};
    for (const auto& shape : shapes) {
        for (const std::uint32_t colour : colours) {
            SCOPED_TRACE(testing::Message() << shape.what << ", colour " << std::hex << colour);
            const Picture fitted = FitWithin(Flat(shape.width, shape.height, colour), shape.box);
            const PixelSize size = FittedSize(shape.width, shape.height, shape.box);
            ASSERT_EQ(fitted.width, size.width);
            ASSERT_EQ(fitted.height, size.height);
            ASSERT_EQ(fitted.pixels, std::vector<std::uint32_t>(fitted.pixels.size(), colour));
        }
    }
}

// Every level of every channel comes back: the way back from linear light
// rounds to exactly the level that went in.
TEST(FitWithin, EveryLevelOfEveryChannelSurvives) {
    for (std::uint32_t level = 0; level < 256; ++level) {
        const std::uint32_t colour =
            level << 24 | level << 16 | (255 - level) << 8 | ((level * 37) & 0xFF);
        const Picture fitted = FitWithin(Flat(7, 5, colour), 3);
        ASSERT_EQ(fitted.pixels, std::vector<std::uint32_t>(6, level == 0 ? 0 : colour))
            << "level " << level;
    }
}

TEST(FitWithin, BlackAndWhiteAverageInLinearLight) {
    // Half the light is level 188 (a plain average of the levels would say 128).
    const Picture checkerboard =
        Painted(64, 64, [](int x, int y) { return (x + y) % 2 ? kWhite : kBlack; });
    const Picture fitted = FitWithin(checkerboard, 32);
    EXPECT_EQ(fitted.pixels, std::vector<std::uint32_t>(32 * 32, 0xFFBCBCBC));
}

// A pattern of single pixels scaled by a factor that is no whole number: each
// pixel of the result covers a part of a pixel at its edges, and exact
// coverage keeps what that leaves of the pattern to half a pixel's worth
// (its light within 1/(2 x factor) of the mean, a checkerboard's within
// 1/(2 x factor²)), with no beat across the picture.
TEST(FitWithin, FinePatternsGiveAnEvenToneWithoutBeats) {
    const auto checkerboard = [](int x, int y) { return (x + y) % 2 ? kWhite : kBlack; };
    const auto columns = [](int x, int) { return x % 2 ? kWhite : kBlack; };
    const auto rows = [](int, int y) { return y % 2 ? kWhite : kBlack; };
    const struct {
        const char* what;
        Picture pattern;
        int box;
        double factor;
        bool checkered;
    } cases[] = {
        {"checkerboard by 3.33", Painted(500, 500, checkerboard), 150, 500 / 150.0, true},
        {"checkerboard by 5.86", Painted(586, 586, checkerboard), 100, 5.86, true},
        {"columns by 3.33", Painted(500, 300, columns), 150, 500 / 150.0, false},
        {"columns by 5.86", Painted(586, 300, columns), 100, 5.86, false},
        {"rows by 3.33", Painted(300, 500, rows), 150, 500 / 150.0, false},
        {"rows by 5.86", Painted(300, 586, rows), 100, 5.86, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Picture fitted = FitWithin(c.pattern, c.box);
        const double allowed = 0.5 / (c.checkered ? c.factor * c.factor : c.factor);
        double worst = 0, total = 0;
        for (const std::uint32_t pixel : fitted.pixels) {
            ASSERT_EQ(pixel >> 24, 0xFFu);
            ASSERT_TRUE((pixel & 0xFF) == ((pixel >> 8) & 0xFF) &&
                        (pixel & 0xFF) == ((pixel >> 16) & 0xFF))
                << "grey in, grey out: " << std::hex << pixel;
            const double light = Light(pixel & 0xFF);
            worst = std::max(worst, std::abs(light - 0.5));
            total += light;
        }
        EXPECT_LE(worst, allowed + 0.003); // plus what 8 bits round away
        EXPECT_NEAR(total / static_cast<double>(fitted.pixels.size()), 0.5, 0.01);
    }
}

TEST(FitWithin, AnEdgeStaysWhereItWas) {
    // 100 photo pixels to 30: the edge at 50 falls exactly between pixels 14 and 15.
    const Picture across =
        FitWithin(Painted(100, 40, [](int x, int) { return x < 50 ? kBlack : kWhite; }), 30);
    const Picture down =
        FitWithin(Painted(40, 100, [](int, int y) { return y < 50 ? kBlack : kWhite; }), 30);
    ASSERT_EQ(across.width, 30);
    ASSERT_EQ(down.height, 30);
    for (int along = 0; along < 12; ++along) {
        for (int i = 0; i < 30; ++i) {
            SCOPED_TRACE(testing::Message() << "pixel " << i << " of line " << along);
            const std::uint32_t expected = i < 15 ? kBlack : kWhite;
            EXPECT_EQ(At(across, i, along), expected);
            EXPECT_EQ(At(down, along, i), expected);
        }
    }
}

TEST(FitWithin, TransparencyIsKeptAndLendsNoColour) {
    // Half of every pixel's area is white, half red that cannot be seen: white at half alpha.
    const Picture checkered = FitWithin(
        Painted(500, 500, [](int x, int y) { return (x + y) % 2 ? kWhite : kHiddenRed; }), 150);
    const double factor = 500 / 150.0;
    for (const std::uint32_t pixel : checkered.pixels) {
        ASSERT_EQ(pixel & 0xFFFFFF, 0xFFFFFFu) << std::hex << pixel;
        ASSERT_NEAR(pixel >> 24, 127.5, 255 * 0.5 / (factor * factor) + 0.5);
    }

    // Opaque blue up to x = 52, then hidden red: the pixel of the result
    // across that line is blue, partly transparent; the rest see nothing.
    const Picture edge =
        FitWithin(Painted(100, 40, [](int x, int) { return x < 52 ? kBlue : kHiddenRed; }), 30);
    for (int y = 0; y < edge.height; ++y) {
        SCOPED_TRACE(testing::Message() << "row " << y);
        EXPECT_EQ(At(edge, 14, y), kBlue);
        EXPECT_EQ(At(edge, 15, y), 0x990000FFu); // 0.6 of its area seen
        EXPECT_EQ(At(edge, 16, y), 0u);
        EXPECT_EQ(At(edge, 29, y), 0u);
    }

    // Nothing seen, or a speck too faint to keep: no colour either.
    const Picture hidden = FitWithin(
        Painted(37, 37, [](int x, int y) { return x == 18 && y == 18 ? 0x0100FF00 : kHiddenRed; }),
        10);
    EXPECT_EQ(hidden.pixels, std::vector<std::uint32_t>(100, 0u));
}

TEST(FitWithin, RefusesWhatIsNotAPictureOrABox) {
    const struct {
        const char* what;
        Picture picture;
        int box;
    } cases[] = {
        {"a pixel missing, though it fits", Picture{2, 2, {1, 2, 3}}, 1024},
        {"a pixel too many", Picture{2, 2, {1, 2, 3, 4, 5}}, 1},
        {"a negative width", Picture{-2, 2, {}}, 1},
        {"two negative sides whose product matches", Picture{-1, -1, {7}}, 1024},
        {"a box of no side, though it fits", Flat(2, 2, kWhite), 0},
        {"a negative box", Flat(2, 2, kWhite), -5},
    };
    for (const auto& c : cases)
        EXPECT_THROW(FitWithin(c.picture, c.box), std::invalid_argument) << c.what;
    EXPECT_THROW(FittedSize(-1, 5, 10), std::invalid_argument);
    EXPECT_THROW(FittedSize(5, 5, 0), std::invalid_argument);
}

// Bands of rows made side by side give the very pixels one thread gives:
// tall pictures whose photo rows straddle the bands' edges, see-through
// pixels among them.
TEST(FitWithin, ThreadsGiveTheSamePixelsAsOne) {
    std::uint32_t seed = 12345;
    const auto noise = [&seed](int, int) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) | ((seed & 0x80) != 0 ? 0xFF000000u : 0x40000000u);
    };
    sys::testing::Threads threads(3);
    for (const PixelSize size : {PixelSize{333, 777}, PixelSize{2000, 301}, PixelSize{97, 1000}}) {
        const Picture photo = Painted(size.width, size.height, noise);
        const Picture one = FitWithin(photo, 100);
        const Picture many = FitWithin(photo, 100, threads);
        EXPECT_EQ(many.width, one.width);
        EXPECT_EQ(many.height, one.height);
        EXPECT_EQ(many.pixels, one.pixels) << size.width << " x " << size.height;
    }
}

} // namespace
