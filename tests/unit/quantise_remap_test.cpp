// The diffusion's nearest entry and its bands: the nearest-entry cache finds
// exactly the nearest entry for every colour, ties to the lower index; a
// picture quantised on any number of threads gives the same bytes; and the
// bands the diffusion runs in side by side leave no seam on a smooth gradient.
#include "decode_fixtures.h"
#include "image/image.h"
#include "image/quantise_remap.h"
#include "image/quantise_remap_nearest.h"
#include "sys/testing/threads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <vector>

namespace {

using image::IndexedPicture;
using image::Picture;
using image::quantiser::NearestCache;
using image::quantiser::Palette;
using image::quantiser::Rgb;

std::uint8_t Nearest(const std::vector<Rgb>& palette, int r, int g, int b) {
    std::size_t best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const int dr = palette[i][0] - r, dg = palette[i][1] - g, db = palette[i][2] - b;
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return static_cast<std::uint8_t>(best);
}

// Random palettes, and lattices whose odd colours are equally far from two or
// more entries, every one of them asked for colours across every cell, their
// edges among them, from tasks side by side sharing the cache.
TEST(QuantiseRemap, TheCacheFindsExactlyTheNearestEntryTiesToTheLower) {
    struct Case {
        const char* name;
        std::vector<Rgb> palette;
    };
    std::mt19937 random(11);
    const auto randomPalette = [&](std::size_t size) {
        std::vector<Rgb> p;
        while (p.size() < size) {
            const Rgb c{static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random()),
                        static_cast<std::uint8_t>(random())};
            if (std::find(p.begin(), p.end(), c) == p.end())
                p.push_back(c);
        }
        return p;
    };
    const auto lattice = [](int from, int step, bool descending) {
        std::vector<Rgb> p;
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b)
                    p.push_back({static_cast<std::uint8_t>(from + r * step),
                                 static_cast<std::uint8_t>(from + g * step),
                                 static_cast<std::uint8_t>(from + b * step)});
        if (descending)
            std::reverse(p.begin(), p.end());
        return p;
    };
    const Case cases[] = {
        {"one entry", {{{7, 200, 90}}}},
        {"256 random entries", randomPalette(256)},
        {"17 random entries", randomPalette(17)},
        {"a fine lattice across cell edges", lattice(4, 2, false)},
        {"the same, its indices reversed", lattice(4, 2, true)},
        {"a coarse lattice", lattice(0, 50, false)},
    };
    sys::testing::Threads threads(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        constexpr std::size_t kTasks = 8;
        NearestCache cache(c.palette, kTasks);
        std::vector<int> wrong(kTasks);
        // Each task walks its own cells of red, a cell's low edge and a level
        // inside, each with every green and blue cell, so that tasks meet at
        // cells not yet made.
        threads.run(kTasks, [&](std::size_t task) {
            for (int k = 0; k < 4; ++k) {
                const int r = static_cast<int>(task) * 32 + k * 8 + 3 * (k & 1);
                for (int g = 0; g < 256; g += 3)
                    for (int b = 0; b < 256; b += 5) {
                        wrong[task] += cache.find(r, g, b, task) != Nearest(c.palette, r, g, b);
                        wrong[task] +=
                            cache.find(b, r, 255 - g, task) != Nearest(c.palette, b, r, 255 - g);
                    }
            }
        });
        for (std::size_t task = 0; task < kTasks; ++task)
            EXPECT_EQ(wrong[task], 0) << "task " << task;
    }
}

// A photograph-like picture of many bands (a gradient with grain and edges)
// with transparent holes, whose last band is short.
Picture SeveralBands() {
    constexpr int kWidth = 203, kHeight = 517;
    std::mt19937 random(12);
    std::normal_distribution<double> grain(0, 3);
    return decode_fixtures::Make(kWidth, kHeight, [&](int x, int y) {
        const auto level = [&](double v) {
            return static_cast<std::uint32_t>(std::clamp(v + grain(random), 0.0, 255.0));
        };
        const bool stripe = (x / 23 + y / 41) % 3 == 0;
        const std::uint32_t rgb = level(stripe ? 230 - 0.3 * y : 20 + 0.4 * y) << 16 |
                                  level(60 + 0.7 * x) << 8 | level(128 + 60 * std::sin(x * 0.05));
        const bool hole = (x - 100) * (x - 100) + (y - 300) * (y - 300) < 900 || x % 97 == 5;
        return (hole ? 0x40000000u : 0xFF000000u) | rgb;
    });
}

TEST(QuantiseRemap, AnyNumberOfThreadsGivesTheSameBytes) {
    const Picture in = SeveralBands();
    base::OneThread one;
    const IndexedPicture want = image::Quantise(in, one);
    ASSERT_GE(want.transparent, 0);
    for (const std::size_t helpers : {std::size_t{0}, std::size_t{2}, std::size_t{7}}) {
        SCOPED_TRACE(helpers);
        sys::testing::Threads threads(helpers);
        // Twice on the same pool: its threads then take other bands.
        for (int round = 0; round < 2; ++round) {
            const IndexedPicture got = image::Quantise(in, threads);
            EXPECT_EQ(got.palette, want.palette);
            EXPECT_EQ(got.transparent, want.transparent);
            EXPECT_TRUE(got.indices == want.indices);
        }
    }
}

// A picture of rows alike (the colour climbs across each, a little off a
// coarse palette's entries) dithered with that palette: seen from a distance,
// every two rows together are about as far from their colour as the picture's
// rows on average. The bands the diffusion runs in are some tens of rows, so
// several meet here; a band begun without the error from above gives its
// first rows too few of the far entries' dots, and two rows across the seam
// are off by four times the bound (one row begun above it: twice).
TEST(QuantiseRemap, NoSeamShowsBetweenBandsOnASmoothGradient) {
    constexpr int kWidth = 1024, kHeight = 200;
    std::mt19937 random(7);
    std::normal_distribution<double> grain(0, 0.7);
    const Picture in = decode_fixtures::Make(kWidth, kHeight, [&](int x, int y) {
        const double v = 85 + 12.0 * x / kWidth + 1.0 * y / kHeight;
        const auto level = [&](double value) {
            return static_cast<std::uint32_t>(
                std::clamp(std::lround(value + grain(random)), 0L, 255L));
        };
        return 0xFF000000u | level(v) << 16 | level(v + 3) << 8 | level(175 - v);
    });
    Palette palette;
    for (int r = 0; r < 4; ++r)
        for (int g = 0; g < 4; ++g)
            for (int b = 0; b < 4; ++b)
                palette.entries.push_back({static_cast<std::uint8_t>(r * 85),
                                           static_cast<std::uint8_t>(g * 85),
                                           static_cast<std::uint8_t>(b * 85)});
    palette.typicalError = 20;
    std::vector<std::uint8_t> indices(in.pixels.size());
    base::OneThread one;
    image::quantiser::Remap(in, palette, -1, indices, one);

    // Each row's mean error, signed, over its pixels and channels.
    std::vector<double> error(kHeight);
    for (int y = 0; y < kHeight; ++y) {
        double sum = 0;
        for (int x = 0; x < kWidth; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * kWidth + x;
            for (int ch = 0; ch < 3; ++ch)
                sum += static_cast<double>(palette.entries[indices[i]][ch]) -
                       static_cast<double>((in.pixels[i] >> (16 - 8 * ch)) & 0xFF);
        }
        error[static_cast<std::size_t>(y)] = sum / (3.0 * kWidth);
    }
    // The first and last rows, where the diffusion starts and ends, are left
    // out.
    constexpr int kEdge = 4;
    double mean = 0;
    for (int y = kEdge; y < kHeight - kEdge; ++y)
        mean += error[static_cast<std::size_t>(y)] / (kHeight - 2 * kEdge);
    double worst = 0;
    int worstRow = 0;
    for (int y = kEdge; y + 1 < kHeight - kEdge; ++y) {
        const double pair =
            (error[static_cast<std::size_t>(y)] + error[static_cast<std::size_t>(y) + 1]) / 2;
        if (std::abs(pair - mean) > worst) {
            worst = std::abs(pair - mean);
            worstRow = y;
        }
    }
    EXPECT_LT(worst, 0.6) << "rows " << worstRow << " and " << worstRow + 1
                          << ", against the picture's " << mean;
}

} // namespace
