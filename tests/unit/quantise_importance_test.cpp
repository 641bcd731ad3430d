// What each pixel weighs in the choice of the palette: calm areas more than
// busy ones, the picture's edges as calm as its middle, a gentle gradient as
// calm as a flat area, the calm pixels' extra weight about as much as the
// picture has pixels and never past the most, and the busiest picture (where
// sums of squares are greatest) weighing the least, not overflowing.
#include "decode_fixtures.h"
#include "image/image.h"
#include "image/quantise_importance.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

using image::Picture;
using image::quantiser::Importance;
using image::quantiser::kMostWeight;

// An opaque picture of the given colours.
Picture Make(int width, int height, const std::function<std::uint32_t(int x, int y)>& rgb) {
    return decode_fixtures::Make(width, height,
                                 [&rgb](int x, int y) { return 0xFF000000u | rgb(x, y); });
}

TEST(Importance, CalmAreasWeighMoreThanBusyOnes) {
    struct Case {
        const char* name;
        Picture picture;
        // The weight a pixel must have, or 0 where it is not judged (within
        // the window's reach of where calm and busy meet).
        std::function<int(int x, int y)> want;
    };
    std::mt19937 random(3);
    const auto noise = [&](int, int) { return static_cast<std::uint32_t>(random() & 0xFFFFFF); };
    const auto grey = [](int level) { return static_cast<std::uint32_t>(level) * 0x010101u; };
    const Case cases[] = {
        // Calm everywhere: the extra weight, shared by all, is one a pixel.
        {"flat", Make(40, 30, [](int, int) { return 0x3C6E9Au; }), [](int, int) { return 2; }},
        {"one row", Make(9, 1, [](int, int) { return 0x3C6E9Au; }), [](int, int) { return 2; }},
        {"one column", Make(1, 9, [](int, int) { return 0x3C6E9Au; }), [](int, int) { return 2; }},
        {"a gentle gradient", Make(64, 20, [&](int x, int y) { return grey(40 + x + y / 2); }),
         [](int, int) { return 2; }},
        // Half of it calm: each calm pixel takes two of extra weight.
        {"half flat, half noise",
         Make(64, 32, [&](int x, int y) { return x < 32 ? 0x808080u : noise(x, y); }),
         [](int x, int) { return x < 29 ? 3 : (x > 34 ? 1 : 0); }},
        // A little of it calm: its pixels weigh the most, and no more.
        {"a flat patch in noise",
         Make(64, 64,
              [&](int x, int y) {
                  const bool patch = x >= 24 && x < 40 && y >= 24 && y < 40;
                  return patch ? 0x204060u : noise(x, y);
              }),
         [](int x, int y) {
             const bool inside = x >= 26 && x < 38 && y >= 26 && y < 38;
             const bool outside = x < 21 || x >= 43 || y < 21 || y >= 43;
             return inside ? kMostWeight : (outside ? 1 : 0);
         }},
        {"black and white squares",
         Make(50, 40, [](int x, int y) { return (x + y) % 2 ? 0xFFFFFFu : 0u; }),
         [](int, int) { return 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t> weights = Importance(c.picture);
        ASSERT_EQ(weights.size(), c.picture.pixels.size());
        for (int y = 0; y < c.picture.height; ++y)
            for (int x = 0; x < c.picture.width; ++x) {
                const int want = c.want(x, y);
                if (want == 0)
                    continue;
                ASSERT_EQ(weights[static_cast<std::size_t>(y * c.picture.width + x)], want)
                    << "at " << x << ", " << y;
            }
    }
}

} // namespace
