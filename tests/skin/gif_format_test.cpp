// Every skin picture: a GIF89a of one frame with only a global colour table of
// its allowed size, not interlaced and fully opaque, at the exact pixel size
// its control's stored size in twips asks for.
#include "skin_files.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace skin_test {
namespace {

struct PictureCase {
    const char* name;
    int tableSize;
    // The size of the control (or window client area) that carries it, in twips.
    int twipsWide;
    int twipsHigh;
};

// Names the case in test output by its picture.
void PrintTo(const PictureCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr int kTwipsPerPixel = 15;

// The main window's picture is one pixel row taller than its 7125 x 3540 client area.
constexpr PictureCase kPictures[] = {
    {"Principal", 8, 7125, 3540 + kTwipsPerPixel},
    {"ImgMenu", 8, 285, 270},
    {"ImgMenuOn", 16, 285, 270},
    {"ImgMinimizar", 4, 300, 270},
    {"ImgMinimizarOn", 4, 300, 270},
    {"ImgCerrar", 8, 300, 270},
    {"ImgCerrarOn", 4, 300, 270},
    {"ImgVerFondoActual", 128, 1935, 1215},
    {"ImgCambiarFondo", 128, 1935, 1215},
    {"ImgBuscarFondos", 256, 1935, 1215},
    {"ImgMostrarAyuda", 256, 1935, 1215},
    {"ImgRecomendado1Off", 256, 1095, 615},
    {"ImgRecomendado1", 128, 1095, 615},
    {"ImgRecomendado2Off", 256, 1095, 615},
    {"ImgRecomendado2", 128, 1095, 615},
    {"ImgRecomendado3Off", 64, 1095, 615},
    {"ImgRecomendado3", 128, 1095, 615},
    {"ImgAceptar", 4, 4605, 420},
    {"ImgAceptarOn", 4, 4605, 420},
    {"ImgLogoOstrane", 256, 3345, 1320},
};

class EveryPicture : public ::testing::TestWithParam<PictureCase> {};

TEST_P(EveryPicture, IsAnOpaqueSingleFrameGif89aWithItsGlobalTable) {
    const GifFile gif = ReadGif(std::string(GetParam().name) + ".gif");
    EXPECT_EQ(gif.signature, "GIF89a");
    EXPECT_EQ(gif.frames, 1);
    EXPECT_EQ(gif.table.size(), static_cast<size_t>(GetParam().tableSize));
    EXPECT_FALSE(gif.localTable);
    EXPECT_FALSE(gif.interlaced);
    EXPECT_FALSE(gif.transparent);
}

TEST_P(EveryPicture, FillsItsControlExactly) {
    const GifFile gif = ReadGif(std::string(GetParam().name) + ".gif");
    EXPECT_EQ(gif.width * kTwipsPerPixel, GetParam().twipsWide);
    EXPECT_EQ(gif.height * kTwipsPerPixel, GetParam().twipsHigh);
}

INSTANTIATE_TEST_SUITE_P(Skin, EveryPicture, ::testing::ValuesIn(kPictures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PicturePairs, BothLooksOfAPairHaveTheSameSize) {
    const std::pair<const char*, const char*> pairs[] = {
        {"ImgMenu", "ImgMenuOn"},
        {"ImgMinimizar", "ImgMinimizarOn"},
        {"ImgCerrar", "ImgCerrarOn"},
        {"ImgRecomendado1Off", "ImgRecomendado1"},
        {"ImgRecomendado2Off", "ImgRecomendado2"},
        {"ImgRecomendado3Off", "ImgRecomendado3"},
        {"ImgAceptar", "ImgAceptarOn"},
    };
    for (const auto& [resting, highlighted] : pairs) {
        const GifFile a = ReadGif(std::string(resting) + ".gif");
        const GifFile b = ReadGif(std::string(highlighted) + ".gif");
        EXPECT_EQ(a.width, b.width) << resting;
        EXPECT_EQ(a.height, b.height) << resting;
    }
}

} // namespace
} // namespace skin_test
