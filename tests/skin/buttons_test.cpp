// The small pictures whose pixels are fixed: the title bar's menu, minimise and
// close buttons in both looks, and the help window's accept bar.
#include "skin_files.h"

#include <gtest/gtest.h>

namespace skin_test {
namespace {

constexpr Colour kTitleBar{0x395962};
// Up to two levels per channel from kTitleBar (3B against 39, 5A against 59, 63 against 62). The
// exact comparisons of the close pictures' surroundings therefore need this constant; the two are
// not interchangeable.
constexpr Colour kCloseBackground{0x3B5A63};
constexpr Colour kWhite{0xFFFFFF};

// The square of the menu and close buttons: columns 4-15, rows 4-14.
constexpr int kLeft = 4, kRight = 15, kTop = 4, kBottom = 14;

bool InSquare(int x, int y) {
    return x >= kLeft && x <= kRight && y >= kTop && y <= kBottom;
}
// The four corners count as rim here, so callers that expect softened corners must test RimCorner
// first or exclude it.
bool OnRim(int x, int y) {
    return InSquare(x, y) && (x == kLeft || x == kRight || y == kTop || y == kBottom);
}
// Meets just the four points (4,4), (15,4), (4,14) and (15,14).
bool RimCorner(int x, int y) {
    return (x == kLeft || x == kRight) && (y == kTop || y == kBottom);
}

// The colours expected inside the square and along its edge; the softened corners have no fixed
// colour here.
struct SquareCase {
    const char* name;
    Colour fill;
    Colour rim;
};

// Names the case in test output by its picture.
void PrintTo(const SquareCase& c, std::ostream* os) {
    *os << c.name;
}

class MenuButton : public ::testing::TestWithParam<SquareCase> {};

TEST_P(MenuButton, IsASoftCorneredSquareOnTheTitleBar) {
    // The branches go from the outside in. A corner must differ from both the rim and the title
    // bar, which is what makes it soft without fixing its exact shade.
    const GifFile gif = ReadGif(std::string(GetParam().name) + ".gif");
    for (int y = 0; y < gif.height; ++y) {
        for (int x = 0; x < gif.width; ++x) {
            const Colour c = gif.at(x, y);
            if (!InSquare(x, y)) {
                EXPECT_EQ(c, kTitleBar) << "at " << x << "," << y;
            } else if (RimCorner(x, y)) {
                EXPECT_TRUE(c != GetParam().rim && c != kTitleBar) << "at " << x << "," << y;
            } else if (OnRim(x, y)) {
                EXPECT_EQ(c, GetParam().rim) << "at " << x << "," << y;
            }
        }
    }
    // The loop leaves the inside of the square unjudged; the fill is sampled at these two points
    // alone.
    EXPECT_EQ(gif.at(9, 9), GetParam().fill);
    EXPECT_EQ(gif.at(10, 6), GetParam().fill);
}

INSTANTIATE_TEST_SUITE_P(Skin, MenuButton,
                         ::testing::Values(SquareCase{"ImgMenu", {0x287C91}, {0x748B91}},
                                           SquareCase{"ImgMenuOn", {0x00CCFF}, kWhite}),
                         [](const auto& info) { return std::string(info.param.name); });

// Unlike SquareCase, this fixes the exact shade of the corners, because every pixel of the
// minimise pictures is compared.
struct BarCase {
    const char* name;
    Colour bar;
    Colour corner;
};

// Names the case in test output by its picture.
void PrintTo(const BarCase& c, std::ostream* os) {
    *os << c.name;
}

class MinimiseButton : public ::testing::TestWithParam<BarCase> {};

TEST_P(MinimiseButton, IsAFlatBarWithSoftCorners) {
    const GifFile gif = ReadGif(std::string(GetParam().name) + ".gif");
    for (int y = 0; y < gif.height; ++y) {
        for (int x = 0; x < gif.width; ++x) {
            // Twelve columns by three rows, on the same columns and ending on the same row as the
            // square of the other buttons.
            const bool inBar = x >= 4 && x <= 15 && y >= 12 && y <= 14;
            // Row 13 is not a corner row, so the middle of the bar keeps its full colour right out
            // to columns 4 and 15.
            const bool corner = (x == 4 || x == 15) && (y == 12 || y == 14);
            const Colour expected = !inBar   ? kTitleBar
                                    : corner ? GetParam().corner
                                             : GetParam().bar;
            EXPECT_EQ(gif.at(x, y), expected) << "at " << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Skin, MinimiseButton,
                         ::testing::Values(BarCase{"ImgMinimizar", {0x9CACB1}, {0x758C92}},
                                           BarCase{"ImgMinimizarOn", kWhite, {0xB2BFC2}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The cross of the close button, where the resting look draws it in yellow.
std::vector<std::pair<int, int>> CrossPixels(const GifFile& resting) {
    // Gathered row by row from the whole picture, not just from the square, so that the resting
    // test also catches yellow outside the cross's box. A picture without yellow gives an empty
    // list.
    std::vector<std::pair<int, int>> cross;
    for (int y = 0; y < resting.height; ++y)
        for (int x = 0; x < resting.width; ++x)
            if (resting.at(x, y) == Colour{0xFFCC00})
                cross.emplace_back(x, y);
    return cross;
}

TEST(CloseButton, RestingLookIsAnOutlineHoldingAYellowDiagonalCross) {
    const GifFile gif = ReadGif("ImgCerrar.gif");
    // This loop only limits where yellow may be, and passes when there is none; the sampled points
    // below make sure that the cross is there.
    for (const auto& [x, y] : CrossPixels(gif))
        EXPECT_TRUE(x >= 7 && x <= 12 && y >= 7 && y <= 11) << "yellow at " << x << "," << y;
    // The four ends of the diagonals and the two middle pixels where they meet. The first element
    // names the pair type, which lets the others be bare braces.
    for (auto [x, y] : {std::pair{7, 7}, {12, 7}, {9, 9}, {10, 9}, {7, 11}, {12, 11}})
        EXPECT_EQ(gif.at(x, y), Colour{0xFFCC00}) << "at " << x << "," << y;
    // Points midway along the sides of the cross's box. They must show the background, so a filled
    // box or an upright cross would fail.
    for (auto [x, y] : {std::pair{7, 9}, {12, 9}, {9, 7}, {10, 11}})
        EXPECT_EQ(gif.at(x, y), kCloseBackground) << "at " << x << "," << y;
    for (int y = 0; y < gif.height; ++y) {
        for (int x = 0; x < gif.width; ++x) {
            if (!InSquare(x, y)) {
                // Inside the square the loop checks the rim without its corners; the remaining
                // inner pixels are covered by the yellow limits and samples above.
                EXPECT_EQ(gif.at(x, y), kCloseBackground) << "at " << x << "," << y;
            } else if (OnRim(x, y) && !RimCorner(x, y)) {
                // One level of green below the resting menu button's rim (8A against 8B), so that
                // constant would not fit here.
                EXPECT_EQ(gif.at(x, y), Colour{0x748A91}) << "at " << x << "," << y;
            }
        }
    }
}

TEST(CloseButton, HighlightedLookCutsTheSameCrossOutOfAWhiteSquare) {
    const GifFile gif = ReadGif("ImgCerrarOn.gif");
    const auto cross = CrossPixels(ReadGif("ImgCerrar.gif"));
    // Without this, a resting picture that had lost its yellow would make inCross false
    // everywhere, and a plain white square would pass.
    ASSERT_FALSE(cross.empty());
    for (int y = 0; y < gif.height; ++y) {
        for (int x = 0; x < gif.width; ++x) {
            const bool inCross =
                std::find(cross.begin(), cross.end(), std::pair{x, y}) != cross.end();
            if (!InSquare(x, y)) {
                EXPECT_EQ(gif.at(x, y), kCloseBackground) << "at " << x << "," << y;
            } else if (inCross) {
                // The cut-out shows kTitleBar, although the surroundings of the same picture are
                // kCloseBackground.
                EXPECT_EQ(gif.at(x, y), kTitleBar) << "at " << x << "," << y;
            } else if (!RimCorner(x, y)) {
                // Rim and inside are both white in this look, so one check serves them; the
                // corners are left open.
                EXPECT_EQ(gif.at(x, y), kWhite) << "at " << x << "," << y;
            }
        }
    }
}

// The minimise images (columns 440-459) lie over the close images (456-475):
// the four shared columns must show no glyph in any of the four pictures.
TEST(TitleButtons, OverlapColumnsArePlainTitleBar) {
    // Columns are counted within each picture. Screen columns 456-459 are 16-19 of a minimise
    // image (456 - 440 = 16) and 0-3 of a close image. The last two entries add the close image's
    // final column, 19, which is not shared.
    const struct {
        const char* name;
        int first, last;
    } strips[] = {{"ImgMinimizar", 16, 19}, {"ImgMinimizarOn", 16, 19}, {"ImgCerrar", 0, 3},
                  {"ImgCerrarOn", 0, 3},    {"ImgCerrar", 19, 19},      {"ImgCerrarOn", 19, 19}};
    for (const auto& strip : strips) {
        const GifFile gif = ReadGif(std::string(strip.name) + ".gif");
        // Each strip is compared with its own picture's ground, since the minimise and close
        // grounds differ slightly.
        const Colour background = gif.at(0, 0);
        for (int y = 0; y < gif.height; ++y)
            for (int x = strip.first; x <= strip.last; ++x)
                EXPECT_EQ(gif.at(x, y), background) << strip.name << " at " << x << "," << y;
    }
}

TEST(TitleButtons, BackgroundsMatchTheTitleBarWithinTwoLevels) {
    for (const char* name :
         {"ImgMenu", "ImgMenuOn", "ImgMinimizar", "ImgMinimizarOn", "ImgCerrar", "ImgCerrarOn"}) {
        const uint32_t c = ReadGif(std::string(name) + ".gif").at(0, 0).rgb;
        // Red, green and blue are compared one at a time as signed ints; subtracting the unsigned
        // values would wrap when the picture is darker. The close ground is off by 2, 1 and 1, so
        // it just passes.
        for (int shift : {16, 8, 0}) {
            const int level = static_cast<int>((c >> shift) & 0xFF);
            const int title = static_cast<int>((kTitleBar.rgb >> shift) & 0xFF);
            EXPECT_LE(std::abs(level - title), 2) << name;
        }
    }
}

// buttonRight is inclusive and differs between the looks: the highlighted button reaches column
// 199, one further than the resting one.
struct AcceptCase {
    const char* name;
    Colour button;
    int buttonRight;
};

// Names the case in test output by its picture.
void PrintTo(const AcceptCase& c, std::ostream* os) {
    *os << c.name;
}

class AcceptBar : public ::testing::TestWithParam<AcceptCase> {};

TEST_P(AcceptBar, IsAButtonOverAWhiteRuleAndTheCrimsonBlock) {
    constexpr Colour kGrey{0xEEEEEE}, kCrimson{0xD80059};
    const GifFile gif = ReadGif(std::string(GetParam().name) + ".gif");
    int textTop = 100, textBottom = -1;
    for (int y = 0; y < gif.height; ++y) {
        for (int x = 0; x < gif.width; ++x) {
            const Colour c = gif.at(x, y);
            // The rows are settled from the rule outwards: 22-23 are the white rule, 24 and below
            // the block, and what remains is the button's zone. White found there can then only be
            // lettering, not the rule.
            if (y >= 22 && y <= 23) {
                EXPECT_EQ(c, kWhite) << "at " << x << "," << y;
            } else if (y >= 24) {
                // The block ends at column 198 in both looks, so it does not follow buttonRight.
                EXPECT_EQ(c, x >= 108 && x <= 198 ? kCrimson : kGrey) << "at " << x << "," << y;
            } else if (x < 108 || x > GetParam().buttonRight) {
                EXPECT_EQ(c, kGrey) << "at " << x << "," << y;
            } else if (c == kWhite) {
                textTop = std::min(textTop, y);
                textBottom = std::max(textBottom, y);
            } else {
                EXPECT_EQ(c, GetParam().button) << "at " << x << "," << y;
            }
        }
    }
    // Starting from 100 and -1, a button without lettering fails both checks. White is accepted
    // anywhere on the button, so these are what pins the text to rows 7-14.
    EXPECT_EQ(textTop, 7);
    EXPECT_EQ(textBottom, 14);
}

INSTANTIATE_TEST_SUITE_P(Skin, AcceptBar,
                         ::testing::Values(AcceptCase{"ImgAceptar", {0xD80059}, 198},
                                           AcceptCase{"ImgAceptarOn", {0x666666}, 199}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace skin_test
