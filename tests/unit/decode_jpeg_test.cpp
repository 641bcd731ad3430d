// JPEG decoding: a whole file gives its pixels, top row first, with or
// without its end marker; any damage libjpeg notices (a file cut short, with
// or without an end marker after the cut, zeros over part of the data, a
// header that promises far more than the file holds) refuses the file, and
// so does a progressive file cut between two scans; a file of more scans
// than the bound is too large; a photo much larger than its box is decoded
// at the largest libjpeg scale that still covers the box.
#include "decode_fixtures.h"
#include "image/decode/decode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using image::decode::Decode;
using image::decode::Format;
using image::decode::Outcome;
namespace fx = decode_fixtures;

// Within a JPEG's loss of each channel of the expected colour, and opaque.
::testing::AssertionResult Near(std::uint32_t actual, std::uint32_t expected, int tolerance = 6) {
    if ((actual >> 24) != 0xFF) {
        return ::testing::AssertionFailure() << std::hex << actual << " is not opaque";
    }
    for (int shift : {16, 8, 0}) {
        const int a = static_cast<int>((actual >> shift) & 0xFF);
        const int e = static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(a - e) > tolerance) {
            return ::testing::AssertionFailure()
                   << std::hex << actual << " is not near " << expected;
        }
    }
    return ::testing::AssertionSuccess();
}

// Four flat quarters: red, green on top; blue, white below.
image::Picture Quarters(int width, int height) {
    return fx::Make(width, height, [&](int x, int y) -> std::uint32_t {
        if (y < height / 2) {
            return x < width / 2 ? 0xFFFF0000u : 0xFF00FF00u;
        }
        return x < width / 2 ? 0xFF0000FFu : 0xFFFFFFFFu;
    });
}

TEST(DecodeJpeg, WholeFilesGiveTheirPixelsTopRowFirst) {
    for (const bool progressive : {false, true}) {
        const auto decoded =
            Decode(fx::EncodeJpeg(Quarters(64, 48), {.quality = 95, .progressive = progressive}),
                   Format::Jpeg);
        ASSERT_EQ(decoded.outcome, Outcome::Picture) << progressive;
        ASSERT_EQ(decoded.picture.width, 64);
        ASSERT_EQ(decoded.picture.height, 48);
        ASSERT_EQ(decoded.picture.pixels.size(), 64u * 48);
        EXPECT_EQ(decoded.header, (image::decode::Header{.width = 64, .height = 48}));
        EXPECT_EQ(decoded.scaleDenominator, 1);
        const auto at = [&](int x, int y) { return decoded.picture.pixels[y * 64 + x]; };
        EXPECT_TRUE(Near(at(8, 8), 0xFFFF0000u));
        EXPECT_TRUE(Near(at(56, 8), 0xFF00FF00u));
        EXPECT_TRUE(Near(at(8, 40), 0xFF0000FFu));
        EXPECT_TRUE(Near(at(56, 40), 0xFFFFFFFFu));
    }
}

TEST(DecodeJpeg, GreyFilesBecomeGreyOpaquePixels) {
    const auto grey =
        fx::Make(16, 16, [](int x, int) { return x < 8 ? 0xFF404040u : 0xFFC0C0C0u; });
    const auto decoded = Decode(fx::EncodeJpeg(grey, {.quality = 95, .grey = true}), Format::Jpeg);
    ASSERT_EQ(decoded.outcome, Outcome::Picture);
    EXPECT_TRUE(Near(decoded.picture.pixels[2 * 16 + 2], 0xFF404040u));
    EXPECT_TRUE(Near(decoded.picture.pixels[2 * 16 + 13], 0xFFC0C0C0u));
}

// Sequential, but each component in a scan of its own.
const std::vector<fx::JpegScan> kScanAComponent = {
    {.component = 0}, {.component = 1}, {.component = 2}};

struct Damage {
    const char* name;
    fx::JpegOptions options;
    std::string (*harm)(std::string whole);
};

std::string CutInHalfWithEnd(std::string whole) {
    return whole.substr(0, whole.size() / 2) + "\xFF\xD9";
}
std::string CutShort(std::string whole) {
    return whole.substr(0, whole.size() * 2 / 3);
}
// Cut exactly where a scan's data ends, the file's next scans lost.
std::string AfterTheFirstScan(std::string whole) {
    return whole.substr(0, fx::ScanEnds(whole).front());
}
std::string BeforeTheLastScan(std::string whole) {
    const std::vector<std::size_t> ends = fx::ScanEnds(whole);
    return whole.substr(0, ends[ends.size() - 2]);
}
// A lost disk cluster: 4 KiB of zeros over the middle of the data.
std::string ZerosInTheMiddle(std::string whole) {
    const std::size_t start = fx::ScanStart(whole);
    whole.replace(start + (whole.size() - start) / 2, 4096, 4096, '\0');
    return whole;
}
// The lying file of the bug report: a small photo's headers and the start of
// its data, about 300 bytes in all, with a frame header that says 7000 x 7000.
std::string LyingHeader(std::string whole) {
    std::size_t offset = 2;
    while (static_cast<unsigned char>(whole[offset + 1]) != 0xC0 &&
           static_cast<unsigned char>(whole[offset + 1]) != 0xC2) {
        offset += 2 + (static_cast<unsigned char>(whole[offset + 2]) << 8 |
                       static_cast<unsigned char>(whole[offset + 3]));
    }
    whole.replace(offset + 5, 4, "\x1B\x58\x1B\x58", 4); // height, width: 7000
    const std::size_t scan = fx::ScanStart(whole);
    return whole.substr(0, std::max<std::size_t>(scan + 16, 300)) + "\xFF\xD9";
}
std::string GarbageBeforeTheEnd(std::string whole) {
    return whole.insert(whole.size() - 2, "\x12\x34\x56");
}

TEST(DecodeJpeg, DamagedAndLyingFilesAreRefused) {
    const Damage damages[] = {
        {"half, with an end marker added", {}, CutInHalfWithEnd},
        {"half of a progressive one, with an end marker added",
         {.progressive = true},
         CutInHalfWithEnd},
        {"two thirds, no end marker", {}, CutShort},
        {"two thirds of a progressive one", {.progressive = true}, CutShort},
        {"a progressive one cut after its first scan", {.progressive = true}, AfterTheFirstScan},
        {"a progressive one cut before its last scan", {.progressive = true}, BeforeTheLastScan},
        {"a progressive one of one coefficient a scan, cut before its last",
         {.scans = fx::EachCoefficientAlone(0)},
         BeforeTheLastScan},
        {"a scan a component, cut before the last component",
         {.scans = kScanAComponent},
         BeforeTheLastScan},
        {"a block of zeros in the middle", {}, ZerosInTheMiddle},
        {"a block of zeros in the middle, with restart markers",
         {.restartRows = 1},
         ZerosInTheMiddle},
        {"a header that claims 7000 x 7000", {}, LyingHeader},
        {"a progressive header that claims 7000 x 7000", {.progressive = true}, LyingHeader},
        {"garbage before the end marker", {}, GarbageBeforeTheEnd},
    };
    const image::Picture photo = fx::Photo(320, 240);
    for (const Damage& damage : damages) {
        const std::string whole = fx::EncodeJpeg(photo, damage.options);
        ASSERT_EQ(Decode(whole, Format::Jpeg).outcome, Outcome::Picture) << damage.name;
        const std::string harmed = damage.harm(whole);
        const auto decoded = Decode(harmed, Format::Jpeg);
        EXPECT_EQ(decoded.outcome, Outcome::Damaged) << damage.name;
        EXPECT_TRUE(decoded.picture.pixels.empty()) << damage.name;
    }
}

// A file that ends right after its last scan's data, or in the middle of its
// end marker, has all of it; one that ends any byte sooner does not.
TEST(DecodeJpeg, AFileWithoutItsEndMarkerIsWholeWhenItsScansAre) {
    const struct {
        const char* what;
        fx::JpegOptions options;
    } cases[] = {
        {"baseline", {}},
        {"baseline with restart markers", {.restartRows = 1}},
        {"grey", {.grey = true}},
        {"progressive", {.progressive = true}},
        {"progressive of one coefficient a scan", {.scans = fx::EachCoefficientAlone(0)}},
        {"a scan a component", {.scans = kScanAComponent}},
    };
    const image::Picture photo = fx::Photo(320, 240);
    for (const auto& c : cases) {
        const std::string whole = fx::EncodeJpeg(photo, c.options);
        const auto expected = Decode(whole, Format::Jpeg);
        ASSERT_EQ(expected.outcome, Outcome::Picture) << c.what;
        ASSERT_EQ(fx::ScanEnds(whole).back(), whole.size() - 2) << c.what;
        for (const std::size_t cut : {1, 2}) {
            const auto decoded = Decode(whole.substr(0, whole.size() - cut), Format::Jpeg);
            EXPECT_EQ(decoded.outcome, Outcome::Picture) << c.what << ", " << cut;
            EXPECT_EQ(decoded.picture.pixels, expected.picture.pixels) << c.what << ", " << cut;
        }
        // libjpeg reads a few bytes ahead of the blocks it decodes, so the
        // end of the data is where a cut is hardest to see.
        for (std::size_t cut = 3; cut < 67; ++cut) {
            EXPECT_EQ(Decode(whole.substr(0, whole.size() - cut), Format::Jpeg).outcome,
                      Outcome::Damaged)
                << c.what << ", " << cut;
        }
    }
}

// Each scan is another pass over all the coefficients: the bound is met as
// the first scan beyond it is read.
TEST(DecodeJpeg, MoreScansThanTheBoundAreTooLarge) {
    const image::Picture photo = fx::Photo(16, 16);
    for (const int scans : {image::decode::kMaxJpegScans, image::decode::kMaxJpegScans + 1}) {
        // The first scans of a script of 2112, as hostile files have.
        std::vector<fx::JpegScan> script = fx::EachCoefficientAlone(10);
        script.resize(static_cast<std::size_t>(scans));
        const std::string jpeg = fx::EncodeJpeg(photo, {.scans = script});
        ASSERT_EQ(fx::ScanEnds(jpeg).size(), static_cast<std::size_t>(scans));
        const auto decoded = Decode(jpeg, Format::Jpeg);
        EXPECT_EQ(decoded.outcome,
                  scans > image::decode::kMaxJpegScans ? Outcome::TooLarge : Outcome::Picture)
            << scans;
        EXPECT_EQ(decoded.header, (image::decode::Header{.width = 16, .height = 16})) << scans;
    }
}

TEST(DecodeJpeg, NotAJpegIsDamaged) {
    for (const std::string& bytes :
         {std::string(), std::string("\xFF\xD8"), std::string("GIF89a")}) {
        EXPECT_EQ(Decode(bytes, Format::Jpeg).outcome, Outcome::Damaged);
    }
}

TEST(DecodeJpeg, LargePhotosAreDecodedAtTheLargestScaleThatCoversTheBox) {
    struct Case {
        int width, height, fitSide;
        int denominator, outWidth, outHeight;
    };
    const Case cases[] = {
        {2000, 1000, 0, 1, 2000, 1000},    // full size asked for
        {2000, 1000, 2000, 1, 2000, 1000}, // fits already
        {2000, 1000, 1001, 1, 2000, 1000}, // half would be 1000 < 1001
        {2000, 1000, 1000, 2, 1000, 500},  {2000, 1000, 501, 2, 1000, 500},
        {2000, 1000, 500, 4, 500, 250},    {2000, 1000, 250, 8, 250, 125},
        {2000, 1000, 100, 8, 250, 125}, // 1/8 is libjpeg's smallest
        {600, 2401, 300, 8, 75, 301},   // portrait; libjpeg rounds up
        {1001, 999, 125, 8, 126, 125},
    };
    for (const Case& c : cases) {
        const auto jpeg = fx::EncodeJpeg(Quarters(c.width, c.height), {.quality = 50});
        const auto decoded = Decode(jpeg, Format::Jpeg, c.fitSide);
        ASSERT_EQ(decoded.outcome, Outcome::Picture)
            << c.width << "x" << c.height << " in " << c.fitSide;
        EXPECT_EQ(decoded.scaleDenominator, c.denominator)
            << c.width << "x" << c.height << " in " << c.fitSide;
        EXPECT_EQ(decoded.picture.width, c.outWidth) << c.fitSide;
        EXPECT_EQ(decoded.picture.height, c.outHeight) << c.fitSide;
        EXPECT_EQ(decoded.header, (image::decode::Header{.width = c.width, .height = c.height}));
        // What libjpeg shrank still shows the quarters where they were.
        const auto& p = decoded.picture;
        EXPECT_TRUE(Near(p.pixels[static_cast<std::size_t>(p.height / 4) * p.width + p.width / 4],
                         0xFFFF0000u, 12));
        EXPECT_TRUE(
            Near(p.pixels[static_cast<std::size_t>(p.height * 3 / 4) * p.width + p.width * 3 / 4],
                 0xFFFFFFFFu, 12));
    }
}

} // namespace
