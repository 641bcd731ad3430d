// A phone photo shows upright: the Exif orientation is read from the JPEG's
// own bytes, in either byte order, and anything odd in them leaves the photo
// as stored; the pixels are then turned and mirrored as each number says.
#include "image/orientation.h"
#include "sys/services/exif_orientation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A JPEG's start, an Exif block whose first directory has one entry, then
// the start of the image data.
std::string JpegWithOrientation(int value, bool bigEndian = true, int type = 3) {
    const auto u16 = [&](int v) {
        return bigEndian ? std::string{static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)}
                         : std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    };
    const auto u32 = [&](int v) { return bigEndian ? u16(0) + u16(v) : u16(v) + u16(0); };
    std::string tiff = bigEndian ? "MM" : "II";
    tiff += u16(42) + u32(8) + u16(1);
    tiff += u16(0x0112) + u16(type) + u32(1) + u16(value) + u16(0);
    tiff += u32(0);
    const std::string exif = std::string("Exif\0\0", 6) + tiff;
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
        EXPECT_EQ(sys::JpegOrientation(c.bytes), c.orientation) << c.what;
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
