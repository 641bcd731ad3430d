// What the converter writes is a picture the program takes back: whatever
// size a photo decodes to, its GIF fits 1024 x 1024 with the photo's
// proportions, is turned the way the camera was held, keeps what was
// see-through, and passes the program's own gate both to be shown by the
// viewer and to be chosen again (as the kept original may be).
#include "app/picture_conversion.h"
#include "giflib_reader.h"
#include "image/picture_check.h"
#include "sys/testing/fake_pictures.h"
#include "sys/testing/picture_bytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace velmora_test {
namespace {

using image::PictureKind;
using image::PictureUse;
using image::PictureVerdict;

// The start of a JPEG whose Exif block gives its orientation: all the
// converter reads of the bytes when the decoder is faked.
std::string JpegHeld(int orientation) {
    std::string tiff("MM\0\x2A\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0\0\0\0\0\0\0\0", 26);
    tiff[19] = static_cast<char>(orientation);
    const std::string exif = std::string("Exif\0\0", 6) + tiff;
    std::string jpeg("\xFF\xD8\xFF\xE1", 4);
    jpeg += static_cast<char>((exif.size() + 2) >> 8);
    jpeg += static_cast<char>((exif.size() + 2) & 0xFF);
    return jpeg + exif + "\xFF\xDA\x00\x02";
}

image::Picture Painted(int width, int height, const std::function<std::uint32_t(int, int)>& at) {
    image::Picture picture{width, height, {}};
    picture.pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.pixels.push_back(at(x, y));
    return picture;
}

// Red on the left half, blue on the right: which way it was turned shows.
std::uint32_t Halves(int x, int width) {
    return x < width / 2 ? 0xFFFF0000u : 0xFF0000FFu;
}

struct Made {
    std::string bytes;
    Decoded gif;
};

Made Convert(const image::Picture& decoded, const std::string& file, PictureKind kind) {
    sys::testing::FakePictureDecoder decoder;
    decoder.pictures[file] = decoded;
    base::OneThread one;
    const app::MadeGif made = app::MadeIntoGif(decoder, one, file, kind);
    if (made.outcome != image::decode::Outcome::Picture) {
        ADD_FAILURE() << "refused";
        return {};
    }
    EXPECT_EQ(decoder.lastFitSide, 1024) << "decoded no larger than the box needs";
    return {made.bytes, Decode(std::vector<std::uint8_t>(made.bytes.begin(), made.bytes.end()))};
}

std::array<std::uint8_t, 3> ColourAt(const Decoded& gif, int x, int y) {
    return gif.colours.at(gif.indices.at(static_cast<std::size_t>(y) * gif.width + x));
}

TEST(FittedConversion, EveryPictureTheConverterWritesPassesTheGateAndShowsInTheViewer) {
    const struct {
        const char* what;
        int width, height;
        int fittedWidth, fittedHeight;
    } cases[] = {
        {"a pixel", 1, 1, 1, 1},
        {"a screenshot that fits", 1024, 600, 1024, 600},
        {"a square at the box", 1024, 1024, 1024, 1024},
        {"one pixel over", 1025, 1, 1024, 1},
        {"a strip at the longest side taken", 16384, 3, 1024, 1},
        {"a tall strip", 2, 16384, 1, 1024},
        {"a photo held sideways", 4000, 3000, 1024, 768},
        {"a tall photo", 3000, 4000, 768, 1024},
        {"a square photo", 3000, 3000, 1024, 1024},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const image::Picture decoded =
            Painted(c.width, c.height, [&](int x, int) { return Halves(x, c.width); });
        const std::string png = sys::testing::PngBytes(c.width, c.height);

        const Made made = Convert(decoded, png, PictureKind::Png);

        EXPECT_EQ(made.gif.width, c.fittedWidth);
        EXPECT_EQ(made.gif.height, c.fittedHeight);
        EXPECT_EQ(made.gif.frames, 1);
        EXPECT_LE(made.bytes.size(), image::kMaxPictureFileBytes);
        for (const PictureUse use : {PictureUse::Show, PictureUse::Convert}) {
            const image::PictureCheck check = image::ExaminePicture(made.bytes, use);
            EXPECT_EQ(check.verdict, PictureVerdict::Picture);
            EXPECT_EQ(check.kind, PictureKind::Gif);
            EXPECT_EQ(check.size, (base::PixelSize{c.fittedWidth, c.fittedHeight}));
        }
    }
}

// A phone held upright stores its photo lying on its side: turned, then
// fitted, the 4000 x 3000 photo stands 768 x 1024, the left half on top.
TEST(FittedConversion, APhoneHeldUprightGivesAnUprightPictureThatFits) {
    const image::Picture decoded = Painted(4000, 3000, [](int x, int) { return Halves(x, 4000); });

    const Made made = Convert(decoded, JpegHeld(6), PictureKind::Jpeg);

    ASSERT_EQ(made.gif.width, 768);
    ASSERT_EQ(made.gif.height, 1024);
    const std::array<std::uint8_t, 3> red{255, 0, 0}, blue{0, 0, 255};
    for (const int x : {0, 384, 767}) {
        EXPECT_EQ(ColourAt(made.gif, x, 0), red) << "top, x " << x;
        EXPECT_EQ(ColourAt(made.gif, x, 500), red) << "above the middle, x " << x;
        EXPECT_EQ(ColourAt(made.gif, x, 524), blue) << "below the middle, x " << x;
        EXPECT_EQ(ColourAt(made.gif, x, 1023), blue) << "bottom, x " << x;
    }
}

// See-through parts stay see-through when the picture is made smaller.
TEST(FittedConversion, WhatWasSeeThroughStaysSeeThroughAfterScaling) {
    // A green disc on nothing, 2048 across: halved.
    const image::Picture decoded = Painted(2048, 2048, [](int x, int y) {
        const int dx = x - 1024, dy = y - 1024;
        return dx * dx + dy * dy < 700 * 700 ? 0xFF00C000u : 0x00FF00FFu;
    });

    const Made made = Convert(decoded, sys::testing::PngBytes(2048, 2048), PictureKind::Png);

    ASSERT_EQ(made.gif.width, 1024);
    ASSERT_GE(made.gif.transparent, 0);
    EXPECT_EQ(made.gif.indices[0], made.gif.transparent) << "a corner";
    EXPECT_NE(made.gif.indices[512 * 1024 + 512], made.gif.transparent) << "the centre";
    const std::array<std::uint8_t, 3> green{0, 0xC0, 0};
    EXPECT_EQ(ColourAt(made.gif, 512, 512), green) << "no colour of what was see-through";
    EXPECT_EQ(ColourAt(made.gif, 512, 512 - 348), green) << "inside the disc's edge";
}

} // namespace
} // namespace velmora_test
