// Window measures: place and size in twips on the screen, scale modes and their
// conversions, rounding to whole pixels with halves to the even neighbour.
#include "forms_fixture.h"

#include "base/rounding.h"

namespace velmora_test {
namespace {

using Measures = FormsTest;

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    // Only exact halves go to the even neighbour, so 120.5 gives 120 but 121.5 gives 122. 2.4999
    // and 2.5001 are not halves and go to the nearest whole number.
    struct Case {
        double in;
        double out;
    } cases[] = {{0.5, 0},     {1.5, 2},    {2.5, 2},    {-0.5, 0},  {-1.5, -2}, {120.5, 120},
                 {121.5, 122}, {2.4999, 2}, {2.5001, 3}, {-2.6, -3}, {7, 7}};
    for (const Case& c : cases)
        EXPECT_EQ(base::RoundHalfEven(c.in), c.out) << c.in;
    // Values out of range stop at the limit of the type instead of wrapping round.
    EXPECT_EQ(base::RoundToInt16(40000.0), INT16_MAX);
    EXPECT_EQ(base::RoundToInt16(-40000.0), INT16_MIN);
    EXPECT_EQ(base::RoundToInt32(1e12), INT32_MAX);
}

TEST_F(Measures, AWindowOpensWhereItsDesignSaysInScreenPixels) {
    Form& f = loadPrueba();
    const auto& w = backend.window(idOf(f));
    // At 15 twips per pixel, 1500 twips from the left is pixel 100 and a width of 3000 is 200
    // pixels.
    EXPECT_EQ(w.outer, base::PixelRect::At(100, 80, 200, 100));
    EXPECT_FLOAT_EQ(f.left(), 1500);
    EXPECT_FLOAT_EQ(f.width(), 3000);

    Form& tool = forms.load(otra);
    const auto& t = backend.window(idOf(tool));
    EXPECT_EQ(t.spec.position, std::nullopt) << "placed by the system";
    EXPECT_EQ(t.clientSize(), (sys::testing::PixelSize{100, 50}));
    EXPECT_FLOAT_EQ(tool.left(), backend.systemPosition.x * 15.0f);
    // The width is that of the whole window: 100 client pixels plus 3 on each side make 106, or
    // 1590 twips.
    EXPECT_FLOAT_EQ(tool.width(), (100 + 3 + 3) * 15.0f);
}

TEST_F(Measures, MovingKeepsSinglePrecisionTwipsAndRoundsToPixels) {
    Form& f = loadPrueba();
    f.setLeft(f.left() + 22.5f); // 1522.5 twips = 101.5 px: the even neighbour
    f.setTop(f.top() - 15);
    // The twips are kept as they were set. Worked back from pixel 102 they would read 1530.
    EXPECT_FLOAT_EQ(f.left(), 1522.5f);
    EXPECT_EQ(backend.window(idOf(f)).outer.left, 102);
    EXPECT_EQ(backend.window(idOf(f)).outer.top, 79);
    // A move made by the system replaces the stored twips with the new pixels converted: 300 x 15
    // = 4500.
    backend.moveBySystem(idOf(f), {300, 200});
    EXPECT_FLOAT_EQ(f.left(), 4500);
    EXPECT_FLOAT_EQ(f.top(), 3000);

    // Both corners in one native move; the same place again, none.
    const int moves = backend.window(idOf(f)).moves;
    f.move(1500, 1200);
    f.move(1500, 1200);
    EXPECT_EQ(backend.window(idOf(f)).moves, moves + 1);
    EXPECT_EQ(backend.window(idOf(f)).outer.left, 100);
    EXPECT_EQ(backend.window(idOf(f)).outer.top, 80);
}

TEST_F(Measures, ScaleModeChangesWhatScaleWidthAndControlMeasuresMean) {
    Form& tool = forms.load(otra);
    EXPECT_FLOAT_EQ(tool.scaleWidth(), 1500);
    EXPECT_FLOAT_EQ(tool.scaleHeight(), 750);
    tool.setScaleMode(kScalePixels);
    EXPECT_FLOAT_EQ(tool.scaleWidth(), 100);
    EXPECT_FLOAT_EQ(tool.scaleHeight(), 50);
    // Both units are named in the call, so the mode set above plays no part: 1590 / 15 = 106, and
    // 7 x 15 = 105.
    EXPECT_FLOAT_EQ(tool.scaleX(1590, kScaleTwips, kScalePixels), 106);
    EXPECT_FLOAT_EQ(tool.scaleY(7, kScalePixels, kScaleTwips), 105);
    EXPECT_FLOAT_EQ(tool.width(), 1590) << "the window's own size stays in twips";
    EXPECT_THROW(tool.setScaleMode(static_cast<ScaleMode>(2)), FormsError);
}

TEST_F(Measures, OtherTwipsPerPixelScaleEverything) {
    // Set before the load, which turns the design's twips into pixels: 1500 / 12 = 125 from the
    // left, 3000 / 12 = 250 wide.
    backend.screenMetrics.twipsPerPixelX = 12;
    backend.screenMetrics.twipsPerPixelY = 12;
    Form& f = loadPrueba();
    EXPECT_EQ(backend.window(idOf(f)).outer, base::PixelRect::At(125, 100, 250, 125));
    // The picture keeps its 40 pixels, so its measure in twips drops from 600 to 480.
    EXPECT_FLOAT_EQ(f.control("ImgArriba")->width(), 40 * 12.0f);
    forms.show(f);
    backend.move(idOf(f), {200, 110});
    EXPECT_EQ(log.back(), "Form.MouseMove 0 2400,1320");
}

TEST_F(Measures, MinimisingAndRestoring) {
    Form& f = loadPrueba();
    forms.show(f);
    f.setWindowState(kMinimised);
    EXPECT_TRUE(backend.window(idOf(f)).minimised);
    EXPECT_EQ(f.windowState(), kMinimised);
    // The window is told of the restore through its sink, and its state must follow without a call
    // to setWindowState.
    static_cast<WindowSink&>(f).onMinimisedChanged(false); // restored from the taskbar
    EXPECT_EQ(f.windowState(), kNormal);
}

TEST_F(Measures, AControlMovedBeyondAnyScreenIsNowhere) {
    Form& f = loadPrueba();
    forms.show(f);
    auto img = f.control("ImgArriba");
    // 1e11 twips are about 6.7e9 pixels, while an int ends near 2.1e9. The bounds become empty, so
    // the image takes no clicks.
    img->setLeft(1e11f); // pixels past the int range
    img->setTop(-1e11f);
    EXPECT_TRUE(img->pixelBounds().empty());
    backend.click(idOf(f), {20, 20}); // ImgAbajo is uncovered there
    EXPECT_EQ(std::count(log.begin(), log.end(), "ImgAbajo.Click"), 1);
    // Painting meets the same control and has to cope with its empty bounds.
    backend.paint(idOf(f));
}

} // namespace
} // namespace velmora_test
