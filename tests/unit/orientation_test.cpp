// A phone photo shows upright: the Exif orientation is read from a JPEG's
// or a WebP's own bytes, in either byte order, and anything odd in them
// leaves the photo as stored; the pixels are then turned and mirrored as
// each number says.
#include "decode_fixtures.h"
#include "image/decode/decode.h"
#include "image/exif.h"
#include "image/orientation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using image::PictureKind;

const std::string kExifStart("Exif\0\0", 6);

// TIFF data whose first directory has one entry, the orientation.
std::string Tiff(int value, bool bigEndian = true, int type = 3) {
    const auto u16 = [&](int v) {
        return bigEndian ? std::string{static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)}
                         : std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    };
    const auto u32 = [&](int v) { return bigEndian ? u16(0) + u16(v) : u16(v) + u16(0); };
    std::string tiff = bigEndian ? "MM" : "II";
    tiff += u16(42) + u32(8) + u16(1);
    tiff += u16(0x0112) + u16(type) + u32(1) + u16(value) + u16(0);
    tiff += u32(0);
    return tiff;
}

// A JPEG's start, an Exif block, then the start of the image data.
std::string JpegWithOrientation(int value, bool bigEndian = true, int type = 3) {
    const std::string exif = kExifStart + Tiff(value, bigEndian, type);
    const int length = static_cast<int>(exif.size()) + 2;
    std::string jpeg("\xFF\xD8\xFF\xE0\x00\x04\x00\x00", 8); // an APP0 before it
    jpeg += "\xFF\xE1";
    jpeg += static_cast<char>(length >> 8);
    jpeg += static_cast<char>(length & 0xFF);
    jpeg += exif;
    jpeg += "\xFF\xDA\x00\x02";
    return jpeg;
}

TEST(ExifOrientation, ReadInEitherByteOrderAndAsStoredWhenOdd) {
    const struct {
        const char* what;
        std::string bytes;
        int orientation;
    } cases[] = {
        {"upright phone, Motorola order", JpegWithOrientation(6), 6},
        {"upside down, Intel order", JpegWithOrientation(3, false), 3},
        {"as stored", JpegWithOrientation(1), 1},
        {"a number Exif lacks", JpegWithOrientation(9), 1},
        {"not a SHORT", JpegWithOrientation(6, true, 4), 1},
        {"the block cut short", JpegWithOrientation(6).substr(0, 30), 1},
        {"no Exif at all", std::string("\xFF\xD8\xFF\xDA\x00\x02", 6), 1},
        {"not a JPEG", "GIF89a", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(image::JpegOrientation(c.bytes), c.orientation) << c.what;
}

std::string Le32(std::size_t value) {
    std::string bytes;
    for (int shift : {0, 8, 16, 24}) {
        bytes += static_cast<char>(value >> shift);
    }
    return bytes;
}

std::string WebpChunk(const std::string& type, const std::string& data) {
    return type + Le32(data.size()) + data + (data.size() % 2 != 0 ? std::string(1, '\0') : "");
}

// The 3 x 2 lossless picture as an extended WebP: VP8X (flags, then the
// canvas's width and height less one), an odd-sized colour profile that
// leaves a byte of padding, the image, then `after`.
std::string ExtendedWebp(const std::string& after, bool exifFlag = true) {
    const std::string lossless = decode_fixtures::LosslessWebp();
    const char flags = static_cast<char>(0x10 | 0x20 | (exifFlag ? 0x08 : 0));
    const std::string vp8x =
        std::string{flags} + std::string(3, '\0') + std::string("\2\0\0\1\0\0", 6);
    const std::string body =
        "WEBP" + WebpChunk("VP8X", vp8x) + WebpChunk("ICCP", "odd") + lossless.substr(12) + after;
    return "RIFF" + Le32(body.size()) + body;
}

std::string WebpWithOrientation(int value, bool bigEndian = true, bool exifStart = false) {
    return ExtendedWebp(WebpChunk("EXIF", (exifStart ? kExifStart : "") + Tiff(value, bigEndian)));
}

TEST(ExifOrientation, AWebPsIsReadFromItsExifChunk) {
    const struct {
        const char* what;
        std::string bytes;
        int orientation;
    } cases[] = {
        {"upright phone, Motorola order", WebpWithOrientation(6), 6},
        {"upside down, Intel order", WebpWithOrientation(3, false), 3},
        {"after JPEG's Exif start", WebpWithOrientation(6, true, true), 6},
        {"Intel order after JPEG's Exif start", WebpWithOrientation(8, false, true), 8},
        {"a number Exif lacks", WebpWithOrientation(9), 1},
        {"the Exif flag not set", ExtendedWebp(WebpChunk("EXIF", Tiff(6)), false), 1},
        {"after an XMP chunk", ExtendedWebp(WebpChunk("XMP ", "<x/>") + WebpChunk("EXIF", Tiff(6))),
         6},
        {"the chunk cut short", WebpWithOrientation(6).substr(0, WebpWithOrientation(6).size() - 4),
         1},
        {"a chunk larger than the file",
         [] {
             std::string webp = ExtendedWebp(WebpChunk("EXIF", Tiff(6)));
             webp.replace(webp.size() - Tiff(6).size() - 4, 4, Le32(0x7FFFFFFF));
             return webp;
         }(),
         1},
        {"a simple WebP", decode_fixtures::LosslessWebp(), 1},
        {"a JPEG", JpegWithOrientation(6), 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(image::WebpOrientation(c.bytes), c.orientation) << c.what;
        EXPECT_EQ(image::ExifOrientation(c.bytes, PictureKind::WebP), c.orientation) << c.what;
    }
    // Each kind is read its own way; the others have none here.
    EXPECT_EQ(image::ExifOrientation(JpegWithOrientation(6), PictureKind::Jpeg), 6);
    EXPECT_EQ(image::ExifOrientation(JpegWithOrientation(6), PictureKind::WebP), 1);
    EXPECT_EQ(image::ExifOrientation(WebpWithOrientation(6), PictureKind::Jpeg), 1);
    EXPECT_EQ(image::ExifOrientation(WebpWithOrientation(6), PictureKind::Png), 1);
}

// What the converter does with a WebP photo: decoded as stored, then turned.
TEST(ExifOrientation, AWebPPhotoHeldUprightShowsUpright) {
    for (const bool exifStart : {false, true}) {
        const std::string webp = WebpWithOrientation(6, true, exifStart);
        const auto decoded = image::decode::Decode(webp, image::decode::Format::WebP);
        ASSERT_EQ(decoded.outcome, image::decode::Outcome::Picture) << exifStart;
        const image::Picture shown =
            image::Oriented(decoded.picture, image::ExifOrientation(webp, PictureKind::WebP));
        // Stored red, green, clear over blue, white, black: a quarter turn
        // clockwise puts the bottom row on the left.
        EXPECT_EQ(shown.width, 2);
        EXPECT_EQ(shown.height, 3);
        EXPECT_EQ(shown.pixels, (std::vector<std::uint32_t>{0xFF0000FFu, 0xFFFF0000u, 0xFFFFFFFFu,
                                                            0x8000FF00u, 0x40000000u, 0x00000000u}))
            << exifStart;
    }
}

TEST(Orientation, EachNumberTurnsAndMirrorsAsExifSays) {
    // Stored 3 x 2:  1 2 3
    //                4 5 6
    const image::Picture stored{3, 2, {1, 2, 3, 4, 5, 6}};
    const struct {
        int orientation;
        int width, height;
        std::vector<std::uint32_t> shown;
    } cases[] = {
        {1, 3, 2, {1, 2, 3, 4, 5, 6}}, {2, 3, 2, {3, 2, 1, 6, 5, 4}}, {3, 3, 2, {6, 5, 4, 3, 2, 1}},
        {4, 3, 2, {4, 5, 6, 1, 2, 3}}, {5, 2, 3, {1, 4, 2, 5, 3, 6}}, {6, 2, 3, {4, 1, 5, 2, 6, 3}},
        {7, 2, 3, {6, 3, 5, 2, 4, 1}}, {8, 2, 3, {3, 6, 2, 5, 1, 4}}, {0, 3, 2, {1, 2, 3, 4, 5, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.orientation);
        const image::Picture shown = image::Oriented(stored, c.orientation);
        EXPECT_EQ(shown.width, c.width);
        EXPECT_EQ(shown.height, c.height);
        EXPECT_EQ(shown.pixels, c.shown);
    }
}

} // namespace
