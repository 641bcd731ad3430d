// Decoding a GIF whole: whole files of every shape (several frames,
// interlaced, frames smaller than the screen, local colour tables, GIF87a,
// thousands of frames, the largest picture) are pictures; damaged LZW data
// (garbage, flipped bytes), frames cut short or running past their end, codes
// beyond the code table and broken records are Damaged; what giflib forgives
// (no end code, bytes after it, no trailer) is forgiven. Every file is read
// from memory and in pieces of 1 and 7 bytes, and all three must agree.
#include "decode_fixtures.h"
#include "gif_fixtures.h"
#include "image/decode/gif.h"
#include "image/image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using image::decode::DecodeGifWhole;
using image::decode::Outcome;
namespace gf = gif_fixtures;

// A GIF read from memory, once reading it in pieces is seen to say the same.
Outcome Read(const std::string& gif) {
    const Outcome inMemory = DecodeGifWhole(gif);
    for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, gif.size() + 1}) {
        std::size_t at = 0;
        const Outcome inPieces = DecodeGifWhole([&](std::span<char> into) {
            const std::size_t n = std::min({piece, into.size(), gif.size() - at});
            std::memcpy(into.data(), gif.data() + at, n);
            at += n;
            return n;
        });
        EXPECT_EQ(inPieces, inMemory) << "pieces of " << piece;
    }
    return inMemory;
}

struct Case {
    const char* what;
    std::string gif;
};

// The LZW codes of a frame of code size 2: the clear code, the end code, and
// the first entry the table makes.
constexpr int kClear = 4, kEnd = 5, kFirstEntry = 6;

std::string CodesOf(int width, std::vector<int> codes, std::string after = {}) {
    return gf::Codes({.width = width, .codes = std::move(codes), .after = std::move(after)});
}

// A photo in our own writer's 256 colours: long LZW data in 12-bit codes.
std::string Photo() {
    const std::vector<std::uint8_t> gif =
        image::EncodeGif(image::Quantise(decode_fixtures::Photo(240, 160)));
    return std::string(gif.begin(), gif.end());
}

gf::Frame Pattern(int width, int height) {
    return {.width = width, .height = height, .index = [](int x, int y) {
                return (x * x + 3 * y) % 251;
            }};
}

std::vector<Case> WholeGifs() {
    gf::Frame interlaced = Pattern(19, 29);
    interlaced.interlaced = true;
    gf::Frame offset = Pattern(11, 9);
    offset.left = 5;
    offset.top = 7;
    gf::Frame fourColours{.width = 30, .height = 20, .localColours = 4};
    gf::Frame twoColours{
        .left = 3, .width = 17, .height = 20, .localColours = 2, .index = [](int x, int) {
            return x % 2;
        }};
    std::vector<int> fullTable = {256};
    // Literals alone make the table full after 3839 of them; the codes go on
    // at 12 bits, a table code among them, with no clear code.
    for (int i = 0; i < 4998; ++i) {
        fullTable.push_back(i % 256);
    }
    fullTable.push_back(4095);
    fullTable.push_back(257);
    return {
        {"one frame", gf::Giflib({.width = 37, .height = 23, .frames = {Pattern(37, 23)}})},
        {"several frames, looped, each with its graphic control",
         gf::Giflib({.width = 20,
                     .height = 10,
                     .frames = {Pattern(20, 10), Pattern(20, 10), Pattern(20, 10)},
                     .animated = true})},
        {"an interlaced frame", gf::Giflib({.width = 19, .height = 29, .frames = {interlaced}})},
        {"a frame smaller than the screen",
         gf::Giflib({.width = 40, .height = 30, .frames = {Pattern(40, 30), offset}})},
        {"local colour tables only", gf::Giflib({.width = 30,
                                                 .height = 20,
                                                 .globalColours = 0,
                                                 .frames = {fourColours, twoColours},
                                                 .animated = true})},
        {"a GIF87a",
         gf::Giflib({.gif89 = false, .width = 13, .height = 5, .frames = {Pattern(13, 5)}})},
        {"a photo in our own writer's 256 colours", Photo()},
        {"codes up to the next entry's own", CodesOf(3, {kClear, 0, kFirstEntry, kEnd})},
        {"no clear code first", CodesOf(4, {0, 1, kFirstEntry, kEnd})},
        {"a clear code after the last pixel", CodesOf(4, {kClear, 0, 1, 6, kClear, kEnd})},
        {"no end code, the last byte's other bits zero", CodesOf(4, {kClear, 0, 1, 6})},
        {"no end code, the last pixel's code ending a byte", CodesOf(5, {kClear, 0, 1, 6, 0})},
        {"bytes after the end code in the frame's data",
         CodesOf(4, {kClear, 0, 1, 6, kEnd}, "\x12\x34\x56\x78")},
        {"a full table kept without a clear code",
         gf::Codes({.width = 5000, .codeSize = 8, .codes = fullTable})},
        {"no trailer",
         gf::Codes({.width = 4, .codes = {kClear, 0, 1, 6, kEnd}, .frames = 2, .trailer = false})},
    };
}

TEST(DecodeGifWhole, WholeGifsOfEveryShapeArePictures) {
    for (const Case& c : WholeGifs()) {
        EXPECT_EQ(Read(c.gif), Outcome::Picture) << c.what;
    }
}

// Random bytes in place of each of the frame's sub-blocks, their sizes kept.
std::string WithGarbageData(std::string gif, int frame) {
    std::mt19937 random(20240611);
    for (const gf::Span& span : gf::FrameData(gif, frame)) {
        for (std::size_t i = 0; i < span.size; ++i) {
            gif[span.offset + i] = static_cast<char>(random());
        }
    }
    return gif;
}

std::string WithFlippedBytes(std::string gif, std::size_t count) {
    const std::vector<gf::Span> spans = gf::FrameData(gif);
    const gf::Span& middle = spans[spans.size() / 2];
    for (std::size_t i = 0; i < count; ++i) {
        gif[middle.offset + 100 + i] = static_cast<char>(~gif[middle.offset + 100 + i]);
    }
    return gif;
}

std::string CutAt(std::string gif, std::size_t size) {
    gif.resize(size);
    return gif;
}

std::vector<Case> DamagedGifs() {
    const std::string photo = Photo();
    const std::vector<gf::Span> photoData = gf::FrameData(photo);
    const std::string animation = gf::Giflib({.width = 64,
                                              .height = 48,
                                              .frames = {Pattern(64, 48), Pattern(64, 48)},
                                              .animated = true});
    const std::string small = CodesOf(4, {kClear, 0, 1, 6, kEnd});
    std::string unknownRecord = small;
    unknownRecord.insert(unknownRecord.size() - 1, 1, '\x00');
    std::string codeSize9 = small;
    codeSize9[13 + 12 + 10] = 9;
    std::string notGif = small;
    notGif[2] = 'T';
    return {
        {"random bytes in place of the LZW data", WithGarbageData(photo, 0)},
        {"random bytes in place of a later frame's data", WithGarbageData(animation, 1)},
        {"37 bytes flipped inside one sub-block", WithFlippedBytes(photo, 37)},
        {"a byte flipped inside one sub-block", WithFlippedBytes(photo, 1)},
        {"cut inside the frame's data", CutAt(photo, photoData[photoData.size() / 2].offset + 50)},
        {"cut just before the frame's last sub-block ends",
         CutAt(photo, photoData.back().offset + photoData.back().size)},
        {"the end code before the last pixel", CodesOf(4, {kClear, 0, 1, kEnd})},
        {"the data ending before the last pixel", CodesOf(4, {kClear, 0})},
        {"a pixel past the end, then the end code", CodesOf(4, {kClear, 0, 1, 6, 0, kEnd})},
        {"a pixel past the end and the end code, both in the last byte",
         CodesOf(2, {kClear, 0, 1, 0, kEnd})},
        {"a code whose pixels run past the end", CodesOf(5, {kClear, 0, 1, 6, 6, kEnd})},
        {"a code beyond the next entry", CodesOf(5, {kClear, 0, 1, 0, 9, kEnd})},
        {"a table code right after the clear code", CodesOf(2, {kClear, kFirstEntry, 0, kEnd})},
        {"a table code first", CodesOf(2, {kFirstEntry, 0, kEnd})},
        {"a frame of no pixels", gf::Codes({.width = 0, .codes = {kClear, kEnd}})},
        {"a code size beyond 8", codeSize9},
        {"no image at all", CutAt(small, 13 + 12) + ";"},
        {"a record of no known kind", unknownRecord},
        {"cut right after a record's introducer", CutAt(small, small.size() - 1) + ","},
        {"cut inside an extension", CutAt(animation, 13 + 768 + 8)},
        {"cut inside the screen's colour table", CutAt(small, 20)},
        {"not a GIF", notGif},
    };
}

TEST(DecodeGifWhole, DamagedGifsAreRefused) {
    for (const Case& c : DamagedGifs()) {
        EXPECT_EQ(Read(c.gif), Outcome::Damaged) << c.what;
    }
}

// Every frame is decoded, to the last of thousands.
TEST(DecodeGifWhole, FourThousandFramesOfAPixel) {
    std::string gif = gf::Codes({.codes = {kClear, 0, kEnd}, .frames = 4096});
    EXPECT_EQ(Read(gif), Outcome::Picture);
    // The last frame's codes become the clear code and the end code at once.
    gif[gf::FrameData(gif, 4095).front().offset] = '\x2C';
    EXPECT_EQ(Read(gif), Outcome::Damaged);
}

// The largest picture the gate lets through, with the most codes it can
// have: a literal a pixel, a clear code before the codes grow past 9 bits.
TEST(DecodeGifWhole, TheLargestPictureOfOneCodeAPixel) {
    constexpr int kSide = 2896;
    std::vector<int> codes;
    codes.reserve(kSide * kSide + kSide * kSide / 254 + 2);
    for (int i = 0; i < kSide * kSide; ++i) {
        if (i % 254 == 0) {
            codes.push_back(256);
        }
        codes.push_back((i * 7) % 256);
    }
    codes.push_back(257);
    EXPECT_EQ(Read(gf::Codes({.width = kSide, .height = kSide, .codeSize = 8, .codes = codes})),
              Outcome::Picture);
}

// A read that throws is no end of the file, even where the file could end.
TEST(DecodeGifWhole, AReadThatThrowsIsNoPicture) {
    const std::string gif = gf::Codes({.width = 4, .codes = {kClear, 0, 1, 6, kEnd}, .frames = 2});
    const gf::Span last = gf::FrameData(gif).back();
    const std::size_t firstFrameEnd = last.offset + last.size + 1;
    const auto readThenThrow = [&](auto exception) {
        return [&, exception, at = std::size_t{0}](std::span<char> into) mutable -> std::size_t {
            if (at == firstFrameEnd) {
                throw exception;
            }
            const std::size_t n = std::min(into.size(), firstFrameEnd - at);
            std::memcpy(into.data(), gif.data() + at, n);
            at += n;
            return n;
        };
    };
    EXPECT_EQ(DecodeGifWhole(readThenThrow(std::runtime_error("the disk went away"))),
              Outcome::Damaged);
    EXPECT_EQ(DecodeGifWhole(readThenThrow(std::bad_alloc())), Outcome::OutOfMemory);
    EXPECT_EQ(DecodeGifWhole(std::string_view(gif).substr(0, firstFrameEnd)), Outcome::Picture);
}

} // namespace
