// The main window's background: its eight colours, the full-width bands, the
// title, the heading, the teal box and the site names centred under the
// recommended sites' images.
#include "skin_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

namespace skin_test {
namespace {

constexpr Colour kWhite{0xFFFFFF}, kPanel{0xEEEEEE}, kBand{0x80E6FF}, kYellow{0xFFCC00},
    kCyan{0x00CCFF}, kTeal{0x598C99}, kSlate{0x395962}, kNavy{0x0C3843};

// Decoded on the first call and kept for the rest of the run, so the pixel scans share one copy
// instead of reading the file again.
const GifFile& Background() {
    static const GifFile gif = ReadGif("Principal.gif");
    return gif;
}

struct Box {
    int left, top, right, bottom; // inclusive
    bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// Columns of the recommended sites' images, from their controls' Left in twips.
int SiteLeft(int twips) {
    // A pixel is 15 twips at 96 dpi. The quotient goes to the nearest column: 2820 gives exactly
    // 188, 4130 gives 275.33 and so 275, 5450 gives 363.33 and so 363.
    return static_cast<int>(std::lround(twips / 15.0));
}
const int kSiteLefts[] = {SiteLeft(2820), SiteLeft(4130), SiteLeft(5450)};
constexpr int kSiteWidth = 73;
constexpr int kSiteTop = 152, kSiteBottom = 192;

constexpr Box kTiles[] = {{16, 32, 144, 112}, {168, 32, 296, 112}, {320, 32, 448, 112}};
// Kept apart from kTiles because it lies in the band's rows (128-219), not in the panel's, and is
// left out by a different test.
constexpr Box kHelpTile{16, 133, 144, 213};
constexpr Box kTealBox{172, 145, 450, 213};
constexpr Box kTitle{22, 5, 439, 14};
constexpr Box kHeading{173, 134, 450, 140};

// Rows include both ends, while columns stop before left + kSiteWidth: the first image covers
// columns 188-260 and rows 152-192.
bool UnderSiteImage(int x, int y) {
    return y >= kSiteTop && y <= kSiteBottom &&
           std::any_of(std::begin(kSiteLefts), std::end(kSiteLefts),
                       [x](int left) { return x >= left && x < left + kSiteWidth; });
}

// Hands every pixel of the rows top to bottom (inclusive) to `check`.
void ForEachPixel(int top, int bottom, const std::function<void(int, int, Colour)>& check) {
    const GifFile& gif = Background();
    for (int y = top; y <= bottom; ++y)
        for (int x = 0; x < gif.width; ++x)
            check(x, y, gif.at(x, y));
}

TEST(Background, HoldsExactlyTheEightSkinColours) {
    // This judges the colour table, not the pixels. Repeated entries collapse in the set, but a
    // ninth colour fails even when no pixel uses it.
    const std::vector<Colour>& table = Background().table;
    std::set<uint32_t> colours;
    for (Colour c : table)
        colours.insert(c.rgb);
    EXPECT_EQ(colours, (std::set<uint32_t>{kWhite.rgb, kPanel.rgb, kBand.rgb, kYellow.rgb,
                                           kCyan.rgb, kTeal.rgb, kSlate.rgb, kNavy.rgb}));
}

TEST(Background, FullWidthBandsArePlain) {
    // Rows 5-14, 20-127 and 128-219 are left to the title, panel and band tests. Together the four
    // cover rows 0-236 without a gap, so moving a band's edge means moving the neighbouring test's
    // range too.
    const struct {
        int top, bottom;
        Colour colour;
    } bands[] = {
        {0, 4, kSlate}, {15, 17, kSlate}, {18, 19, kCyan}, {220, 225, kCyan}, {226, 236, kTeal}};
    for (const auto& band : bands)
        ForEachPixel(band.top, band.bottom, [&](int x, int y, Colour c) {
            EXPECT_EQ(c, band.colour) << "at " << x << "," << y;
        });
}

TEST(Background, TitleIsYellowThenWhiteFromColumn22) {
    // The extremes start outside the picture's range, so a title without yellow leaves lastYellow
    // at -1 and fails below.
    int firstInk = 1000, lastYellow = -1, firstWhite = 1000;
    ForEachPixel(5, 14, [&](int x, int y, Colour c) {
        if (!kTitle.contains(x, y)) {
            EXPECT_EQ(c, kSlate) << "at " << x << "," << y;
            return;
        }
        if (c == kSlate)
            return;
        // ASSERT_TRUE returns from the lambda, not from the test: a pixel of a wrong colour is
        // reported and kept out of the extremes, and the scan goes on.
        ASSERT_TRUE(c == kYellow || c == kWhite) << "at " << x << "," << y;
        firstInk = std::min(firstInk, x);
        if (c == kYellow)
            lastYellow = std::max(lastYellow, x);
        else
            firstWhite = std::min(firstWhite, x);
    });
    EXPECT_EQ(firstInk, 22);
    EXPECT_GE(lastYellow, 22);
    // Strictly less, so no column may hold both colours: the yellow part ends before the white one
    // begins.
    EXPECT_LT(lastYellow, firstWhite);
}

TEST(Background, PanelIsPlainAroundTheCommandTiles) {
    ForEachPixel(20, 127, [](int x, int y, Colour c) {
        // Pixels under a tile are skipped, not checked; a tile's box that is too large would hide
        // stray pixels around it.
        const bool underTile = std::any_of(std::begin(kTiles), std::end(kTiles),
                                           [&](const Box& b) { return b.contains(x, y); });
        if (!underTile) {
            EXPECT_EQ(c, kPanel) << "at " << x << "," << y;
        }
    });
}

TEST(Background, BandHoldsTheHeadingAndTheTealBox) {
    int headingLeft = 1000, headingTop = 1000, headingBottom = -1;
    ForEachPixel(128, 219, [&](int x, int y, Colour c) {
        // The site images lie inside the teal box, so they must be skipped before the box is
        // tested, or their pixels would be held to plain teal.
        if (kHelpTile.contains(x, y) || UnderSiteImage(x, y))
            return;
        if (kTealBox.contains(x, y)) {
            // White is let through on the rows of the site names, at any column of the box; where
            // the names stand is checked in the last test.
            const bool nameRow = y >= 198 && y <= 207;
            EXPECT_TRUE(c == kTeal || (nameRow && c == kWhite)) << "at " << x << "," << y;
        } else if (c == kNavy) {
            EXPECT_TRUE(kHeading.contains(x, y)) << "at " << x << "," << y;
            headingLeft = std::min(headingLeft, x);
            headingTop = std::min(headingTop, y);
            headingBottom = std::max(headingBottom, y);
        } else {
            EXPECT_EQ(c, kBand) << "at " << x << "," << y;
        }
    });
    // The containment check above only keeps the navy pixels within kHeading. These three show
    // that they also reach its left, top and bottom edges; the right edge stays a mere limit.
    EXPECT_EQ(headingLeft, 173);
    EXPECT_EQ(headingTop, 134);
    EXPECT_EQ(headingBottom, 140);
}

TEST(Background, SiteNamesAreCentredUnderTheirImages) {
    const GifFile& gif = Background();
    for (int left : kSiteLefts) {
        int first = 1000, last = -1, top = 1000, bottom = -1;
        // The search runs from the row below the images to the teal box's last row, six columns
        // beyond the image on either side. The windows do not meet (182-266, 269-353, 357-441), so
        // a neighbour's name is not measured by mistake.
        for (int y = 193; y <= 213; ++y)
            for (int x = left - 6; x < left + kSiteWidth + 6; ++x)
                if (gif.at(x, y) == kWhite) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        ASSERT_LE(first, last) << "no name under the image at column " << left;
        // Dividing by 2.0 keeps half columns. For the image at 188 the centre is 224, so ink from
        // 200 to 249, centred on 224.5, passes.
        EXPECT_NEAR((first + last) / 2.0, left + (kSiteWidth - 1) / 2.0, 1.0) << left;
        EXPECT_EQ(top, 198) << left;
        EXPECT_EQ(bottom, 207) << left;
    }
}

} // namespace
} // namespace skin_test
