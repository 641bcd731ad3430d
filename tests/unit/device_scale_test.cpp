// The arithmetic between logical and device pixels: the factor a screen's DPI
// gives, points falling in the logical pixel that holds them, and outer
// rectangles whose frame keeps its device pixels while the client scales.
#include "sys/forms/device_scale.h"

#include <gtest/gtest.h>

namespace {

using namespace sys::forms;

TEST(DeviceScale, TheFactorIsTheNearestWholeNumberToDpiOver96HalvesUp) {
    const struct {
        int dpi;
        int factor;
    } cases[] = {
        {0, 1},   {72, 1},  {96, 1},  {120, 1}, {143, 1}, {144, 2},
        {168, 2}, {192, 2}, {239, 2}, {240, 3}, {288, 3}, {384, 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DeviceScale::ForDpi(c.dpi).factor(), c.factor) << c.dpi << " dpi";
}

TEST(DeviceScale, ADevicePixelBelongsToTheLogicalPixelThatHoldsIt) {
    const DeviceScale three(3);
    const struct {
        base::PixelPoint device;
        base::PixelPoint logical;
    } cases[] = {
        {{0, 0}, {0, 0}},     {{2, 2}, {0, 0}}, {{3, 5}, {1, 1}},
        {{-1, -3}, {-1, -1}}, // left of and above the client area, during a capture
        {{-4, 8}, {-2, 2}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(three.toLogical(c.device), c.logical) << c.device.x << "," << c.device.y;
    EXPECT_EQ(three.covering({1, 4, 7, 9}), (base::PixelRect{0, 1, 3, 3}));
}

TEST(DeviceScale, OuterRectanglesKeepTheSystemsFrameAndRoundTripExactly) {
    const base::PixelRect frames[] = {{0, 0, 0, 0}, {3, 19, 3, 3}, {8, 31, 8, 8}, {1, 1, 1, 1}};
    for (int factor : {1, 2, 3}) {
        const DeviceScale scale(factor);
        for (const base::PixelRect& f : frames) {
            SCOPED_TRACE(testing::Message()
                         << "factor " << factor << ", frame " << f.left << "," << f.top);
            const base::PixelSize client = scale.toDevice(base::PixelSize{92, 55});
            const base::PixelRect outer = base::PixelRect::At(
                10 * factor + factor - 1, 7 * factor, //
                client.width + f.left + f.right, client.height + f.top + f.bottom);
            const base::PixelRect logical = scale.outerToLogical(outer, client);
            EXPECT_EQ(logical.left, 10);
            EXPECT_GE(logical.width() * factor, outer.width()) << "covers the whole window";

            // Asking for the size it reports changes nothing.
            EXPECT_EQ(scale.outerSizeToDevice({logical.width(), logical.height()}, outer, client),
                      (base::PixelSize{outer.width(), outer.height()}));
            // Asking for the logical frame around another client area gives
            // exactly that area, at factor times its pixels.
            const int frameX = logical.width() - 92;
            const int frameY = logical.height() - 55;
            EXPECT_EQ(
                scale.outerSizeToDevice({frameX + 300, frameY + 1}, outer, client),
                (base::PixelSize{300 * factor + f.left + f.right, factor + f.top + f.bottom}));
        }
    }
}

} // namespace
