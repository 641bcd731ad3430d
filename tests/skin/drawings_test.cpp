// The drawn pictures' backgrounds and named colours: each one must match what
// lies behind it or around it, and show the colours its look is known by.
#include "skin_files.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace skin_test {
namespace {

struct DrawingCase {
    const char* name;
    Colour background; // all four corners
    Colour shown;      // a colour the picture must show
};

// Names the case in test output by its picture.
void PrintTo(const DrawingCase& c, std::ostream* os) {
    *os << c.name;
}

bool Shows(const GifFile& gif, Colour colour) {
    for (int y = 0; y < gif.height; ++y)
        for (int x = 0; x < gif.width; ++x)
            if (gif.at(x, y) == colour)
                return true;
    return false;
}

class Drawing : public ::testing::TestWithParam<DrawingCase> {};

TEST_P(Drawing, StandsOnItsBackgroundAndShowsItsColour) {
    const GifFile gif = ReadGif(std::string(GetParam().name) + ".gif");
    for (int x : {0, gif.width - 1})
        for (int y : {0, gif.height - 1})
            EXPECT_EQ(gif.at(x, y), GetParam().background) << "corner " << x << "," << y;
    EXPECT_TRUE(Shows(gif, GetParam().shown));
}

constexpr Colour kWhite{0xFFFFFF};
constexpr Colour kSlate{0x395962}; // the tiles' words

INSTANTIATE_TEST_SUITE_P(Skin, Drawing,
                         ::testing::Values(DrawingCase{"ImgVerFondoActual", kWhite, kSlate},
                                           DrawingCase{"ImgCambiarFondo", kWhite, {0xFF6699}},
                                           DrawingCase{"ImgBuscarFondos", kWhite, kSlate},
                                           DrawingCase{"ImgMostrarAyuda", {0x00CCFF}, kSlate},
                                           DrawingCase{"ImgRecomendado1Off", kWhite, {0xFFF8B8}},
                                           DrawingCase{"ImgRecomendado1", kWhite, {0xFFFF10}},
                                           DrawingCase{"ImgRecomendado2Off", kWhite, {0xB4E3EE}},
                                           DrawingCase{"ImgRecomendado2", kWhite, {0x00A4BD}},
                                           DrawingCase{
                                               "ImgRecomendado3Off", {0xF7F7F7}, {0xF7F7F7}},
                                           DrawingCase{"ImgRecomendado3", {0xEFEFEF}, {0x000033}},
                                           DrawingCase{"ImgLogoOstrane", kWhite, {0xFFCC00}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The darkest level of any colour channel in the picture.
int Darkest(const GifFile& gif) {
    int darkest = 255;
    for (int y = 0; y < gif.height; ++y)
        for (int x = 0; x < gif.width; ++x)
            for (int shift : {16, 8, 0})
                darkest = std::min(darkest, static_cast<int>((gif.at(x, y).rgb >> shift) & 0xFF));
    return darkest;
}

TEST(RecommendedSites, RestingLooksAreWashedOut) {
    for (int site : {1, 2, 3}) {
        const std::string name = "ImgRecomendado" + std::to_string(site);
        const int faded = Darkest(ReadGif(name + "Off.gif"));
        EXPECT_GE(faded, 128) << name;
        EXPECT_LT(Darkest(ReadGif(name + ".gif")), faded - 64) << name;
    }
}

// The words of the command tiles stand at the top right, clear of the
// miniature window on the left (columns 5-49).
TEST(CommandTiles, WordsStandAtTheTopRight) {
    for (const char* name :
         {"ImgVerFondoActual", "ImgCambiarFondo", "ImgBuscarFondos", "ImgMostrarAyuda"}) {
        const GifFile gif = ReadGif(std::string(name) + ".gif");
        int left = 1000, bottom = -1;
        for (int y = 0; y < gif.height; ++y)
            for (int x = 0; x < gif.width; ++x)
                if (gif.at(x, y) == kSlate) {
                    left = std::min(left, x);
                    bottom = std::max(bottom, y);
                }
        EXPECT_GT(left, 50) << name;
        EXPECT_LT(bottom, gif.height / 2) << name;
    }
}

} // namespace
} // namespace skin_test
