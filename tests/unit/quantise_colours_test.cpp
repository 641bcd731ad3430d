// The quantiser's inner pieces on their own: a picture's colours counted by
// their radix sort, each once, in order, with its pixels or their weights,
// the transparent ones left out; and the k-means over the exact colours, whose bounds skip
// colours that cannot have changed entry, against plain k-means that looks
// at every entry for every colour.
#include "image/quantise_colours.h"
#include "image/quantise_importance.h"
#include "image/quantise_refine.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <random>

namespace {

using image::Picture;
using image::quantiser::Colour;
using image::quantiser::ColourCount;
using image::quantiser::CountColours;

// Each opaque colour's pixels, or their weights when there are any.
std::vector<ColourCount> Counted(const Picture& picture,
                                 const std::vector<std::uint8_t>& weights = {}) {
    std::map<std::uint32_t, std::uint32_t> counts;
    for (std::size_t i = 0; i < picture.pixels.size(); ++i)
        if ((picture.pixels[i] >> 24) >= image::kOpaqueAlpha)
            counts[picture.pixels[i] & 0xFFFFFF] += weights.empty() ? 1 : weights[i];
    std::vector<ColourCount> out;
    for (const auto& [rgb, count] : counts)
        out.push_back({rgb, count});
    return out;
}

Picture Of(std::vector<std::uint32_t> pixels) {
    Picture p;
    p.width = static_cast<int>(pixels.size());
    p.height = 1;
    p.pixels = std::move(pixels);
    return p;
}

// Counted once a pixel, and again with each pixel's weight, which rides
// through the sort beside its colour and must neither split a colour's run
// nor move it.
TEST(CountColours, EachColourOnceInOrderWithItsPixelsOrTheirWeights) {
    struct Case {
        const char* name;
        Picture picture;
    };
    std::mt19937 random(1);
    std::vector<std::uint32_t> noise, lowDigit, highDigit, mixed;
    for (int i = 0; i < 5000; ++i) {
        noise.push_back(0xFF000000u | (random() & 0xFFFFFF));
        // Colours that differ only in one of the sort's two digits of 12 bits.
        lowDigit.push_back(0xFF000000u | 0xABC000u | (random() & 0xFFF));
        highDigit.push_back(0xFF000000u | ((random() & 0xFFF) << 12) | 0x123u);
        // Few colours, many pixels each, half of them transparent.
        mixed.push_back(((random() & 1) ? 0xFF000000u : 0x7F000000u) | (random() % 7) * 0x250F03u);
    }
    const Case cases[] = {
        {"nothing opaque", Of({0x00FFFFFFu, 0x7F000000u})},
        {"the extremes",
         Of({0xFFFFFFFFu, 0xFF000000u, 0x80FFFFFFu, 0xFF000000u, 0xFF000FFFu, 0xFFFFF000u})},
        {"noise", Of(noise)},
        {"colours apart in the low digit", Of(lowDigit)},
        {"colours apart in the high digit", Of(highDigit)},
        {"few colours, some transparent", Of(mixed)},
    };
    std::uniform_int_distribution<int> weight(1, image::quantiser::kMostWeight);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> weights(c.picture.pixels.size());
        for (std::uint8_t& w : weights)
            w = static_cast<std::uint8_t>(weight(random));
        for (const bool weighed : {false, true}) {
            SCOPED_TRACE(weighed ? "weighed" : "counted");
            const std::vector<std::uint8_t> none;
            const std::vector<std::uint8_t>& given = weighed ? weights : none;
            const std::vector<ColourCount> got = CountColours(c.picture, given);
            const std::vector<ColourCount> want = Counted(c.picture, given);
            ASSERT_EQ(got.size(), want.size());
            for (std::size_t i = 0; i < want.size(); ++i) {
                ASSERT_EQ(got[i].rgb, want[i].rgb) << "colour " << i;
                ASSERT_EQ(got[i].count, want[i].count) << "colour " << i;
            }
        }
    }
}

double Squared(std::uint32_t rgb, const Colour& c) {
    return image::quantiser::Distance(image::quantiser::ColourOf(rgb), c);
}

// Plain weighted k-means, every entry tried for every colour, ties to the
// lower index; an entry no colour chose goes to the worst served colour.
std::vector<Colour> PlainKMeans(const std::vector<ColourCount>& colours,
                                std::vector<Colour> palette, int rounds) {
    for (int round = 0; round < rounds; ++round) {
        std::vector<std::array<double, 3>> sums(palette.size());
        std::vector<double> weights(palette.size()), cost(colours.size());
        for (std::size_t i = 0; i < colours.size(); ++i) {
            std::size_t best = 0;
            for (std::size_t k = 1; k < palette.size(); ++k)
                if (Squared(colours[i].rgb, palette[k]) < Squared(colours[i].rgb, palette[best]))
                    best = k;
            const Colour c = image::quantiser::ColourOf(colours[i].rgb);
            weights[best] += colours[i].count;
            for (std::size_t ch = 0; ch < 3; ++ch)
                sums[best][ch] += c[ch] * colours[i].count;
            cost[i] = Squared(colours[i].rgb, palette[best]) * colours[i].count;
        }
        std::vector<bool> taken(colours.size());
        for (std::size_t k = 0; k < palette.size(); ++k) {
            if (weights[k] > 0) {
                for (std::size_t ch = 0; ch < 3; ++ch)
                    palette[k][ch] = sums[k][ch] / weights[k];
                continue;
            }
            std::size_t worst = colours.size();
            for (std::size_t i = 0; i < colours.size(); ++i)
                if (!taken[i] && cost[i] > 0 && (worst == colours.size() || cost[i] > cost[worst]))
                    worst = i;
            if (worst < colours.size()) {
                taken[worst] = true;
                palette[k] = image::quantiser::ColourOf(colours[worst].rgb);
            }
        }
    }
    return palette;
}

// Clusters of colours, some of many pixels, and palettes that start far from
// them (entries move far, and some are chosen by nothing) or on them.
TEST(RefineOverColours, MovesTheEntriesAsPlainKMeansDoes) {
    std::mt19937 random(2);
    std::normal_distribution<double> spread(0, 9);
    std::map<std::uint32_t, std::uint32_t> counts;
    for (int cluster = 0; cluster < 40; ++cluster) {
        const std::array<double, 3> centre{static_cast<double>(random() % 256),
                                           static_cast<double>(random() % 256),
                                           static_cast<double>(random() % 256)};
        for (int i = 0; i < 400; ++i) {
            std::uint32_t rgb = 0;
            for (std::size_t ch = 0; ch < 3; ++ch)
                rgb = rgb << 8 | static_cast<std::uint32_t>(
                                     std::clamp(centre[ch] + spread(random), 0.0, 255.0));
            counts[rgb] += 1 + (random() % 50 == 0 ? random() % 100000 : 0);
        }
    }
    std::vector<ColourCount> colours;
    for (const auto& [rgb, count] : counts)
        colours.push_back({rgb, count});

    struct Case {
        const char* name;
        std::vector<Colour> palette;
    };
    std::vector<Colour> corner, onColours;
    for (int k = 0; k < 64; ++k) {
        corner.push_back({static_cast<double>(k % 4), static_cast<double>(k / 4 % 4),
                          static_cast<double>(k / 16)});
        onColours.push_back(image::quantiser::ColourOf(colours[random() % colours.size()].rgb));
    }
    const Case cases[] = {{"from a corner", corner}, {"from some of the colours", onColours}};
    for (const Case& c : cases)
        for (const int rounds : {1, 2, 6}) {
            SCOPED_TRACE(std::string(c.name) + ", rounds " + std::to_string(rounds));
            std::vector<Colour> got = c.palette;
            image::quantiser::RefineOverColours(colours, got, rounds);
            const std::vector<Colour> want = PlainKMeans(colours, c.palette, rounds);
            for (std::size_t k = 0; k < want.size(); ++k)
                for (std::size_t ch = 0; ch < 3; ++ch)
                    ASSERT_NEAR(got[k][ch], want[k][ch], 1e-6) << "entry " << k;

            const std::vector<double> nearest = image::quantiser::NearestDistances(colours, got);
            for (std::size_t i = 0; i < colours.size(); ++i) {
                double least = std::numeric_limits<double>::max();
                for (const Colour& e : got)
                    least = std::min(least, Squared(colours[i].rgb, e));
                ASSERT_DOUBLE_EQ(nearest[i], least) << "colour " << i;
            }
        }
}

} // namespace
