// The centring arithmetic of the open-file dialog: halves in double precision,
// a position rounded to the nearest pixel with exact halves to the even one,
// and no rectangle, however extreme, overflowing on the way.
#include "sys/forms/device_scale.h"
#include "sys/services/common_dialog_centring.h"

#include <gtest/gtest.h>

#include <limits>

using base::PixelPoint;
using base::PixelRect;

namespace {
constexpr int kMin = std::numeric_limits<int>::min();
constexpr int kMax = std::numeric_limits<int>::max();
} // namespace

TEST(DialogCentring, OverTheOwner) {
    struct Case {
        base::PixelRect owner, dialog;
        base::PixelPoint expected;
    } cases[] = {
        {{100, 50, 740, 530}, {0, 0, 400, 300}, {220, 140}},
        {{0, 0, 641, 481}, {0, 0, 400, 300}, {120, 90}},              // 120.5, 90.5 to even
        {{0, 0, 643, 483}, {0, 0, 400, 300}, {122, 92}},              // 121.5, 91.5 to even
        {{0, 0, 0, 0}, {0, 0, 401, 301}, {-200, -150}},               // -200.5, -150.5 to even
        {{-300, -200, 340, 280}, {500, 500, 900, 800}, {-180, -110}}, // not where the dialog was
        {{kMin, kMin, kMax, kMax}, {0, 0, 0, 0}, {0, 0}},             // -0.5 to even
        {{0, 0, 0, 0}, {kMin, kMin, kMax, kMax}, {kMin, kMin}},
        {{kMax, kMax, kMax, kMax}, {kMax, kMax, kMin, kMin}, {kMax, kMax}}, // saturates
    };
    for (const Case& c : cases) {
        const base::PixelPoint at = sys::CenterOver(c.owner, c.dialog);
        EXPECT_EQ(at.x, c.expected.x) << c.owner.left << "," << c.owner.right;
        EXPECT_EQ(at.y, c.expected.y) << c.owner.top << "," << c.owner.bottom;
    }
}

TEST(DialogCentring, OnTheScreen) {
    struct Case {
        base::ScreenMetrics screen;
        base::PixelRect dialog;
        base::PixelPoint expected;
    } cases[] = {
        {{15360, 11520, 15, 15}, {0, 0, 400, 300}, {312, 234}},     // 1024 x 768
        {{15345, 11505, 15, 15}, {0, 0, 400, 300}, {312, 234}},     // 311.5, 233.5 to even
        {{15375, 11535, 15, 15}, {0, 0, 400, 300}, {312, 234}},     // 312.5, 234.5 to even
        {{23040, 12960, 12, 12}, {10, 10, 410, 310}, {760, 390}},   // 1920 x 1080 at 120 dpi
        {{15360, 11520, 15, 15}, {0, 0, 1500, 1000}, {-238, -116}}, // larger than the screen
    };
    for (const Case& c : cases) {
        const base::PixelPoint at = sys::CenterOnScreen(c.screen, c.dialog);
        EXPECT_EQ(at.x, c.expected.x) << c.screen.width;
        EXPECT_EQ(at.y, c.expected.y) << c.screen.height;
    }
}

// The dialog's rectangle is in device pixels; so must the screen be, at
// whatever factor a screen of high DPI gives.
TEST(DialogCentring, OnTheScreenInDevicePixelsAtEveryFactor) {
    for (const int factor : {1, 2, 3}) {
        const sys::forms::DeviceScale scale(factor);
        const base::ScreenMetrics screen =
            sys::DeviceScreen(scale.toDevice(base::PixelSize{1024, 768}));
        const base::PixelRect dialog = scale.toDevice(base::PixelRect{0, 0, 400, 300});
        const base::PixelPoint at = sys::CenterOnScreen(screen, dialog);
        EXPECT_EQ(at.x, 312 * factor) << factor;
        EXPECT_EQ(at.y, 234 * factor) << factor;
    }
}
