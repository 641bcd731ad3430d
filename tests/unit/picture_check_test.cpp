// The gate before any decoder: whole, sane GIF, BMP and JPEG files pass with
// their size to be shown, and PNG and WebP too to be made into GIFs;
// truncated ones, GIFs without colours, hostile sizes and everything that is
// no picture stop here, HEIC and AVIF are told by their brands; pictures
// beyond the bounds (size, frames, blocks, pixels of all frames, a JPEG's
// scans) are told apart as too large, a GIF read whole or in pieces alike.
#include "image/gif_walk.h"
#include "image/picture_check.h"
#include "sys/testing/picture_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace {

using base::PixelSize;
using sys::testing::GifBytes;
using sys::testing::GifWithComment;
using sys::testing::JpegBytes;

// The size of what the gate lets the system's decoder have; none for the rest.
std::optional<PixelSize> CheckPicture(std::string_view bytes) {
    const auto examined = image::ExamineToShow(bytes);
    if (const auto* shown = std::get_if<image::ShowablePicture>(&examined))
        return shown->check().size;
    return std::nullopt;
}

void PutLe16(std::string& bytes, std::size_t at, int value) {
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

void PutLe32(std::string& bytes, std::size_t at, std::uint32_t value) {
    PutLe16(bytes, at, static_cast<int>(value & 0xFFFF));
    PutLe16(bytes, at + 2, static_cast<int>(value >> 16));
}

// In GifBytes: the screen size at 6 and 8, its flags at 10, the table at 13,
// the image's rectangle at 20 to 27, its flags at 28, code size at 29, the
// trailer last.
constexpr std::size_t kScreenWidth = 6, kScreenFlags = 10, kTable = 13, kImageLeft = 20,
                      kImageWidth = 24, kImageFlags = 28, kCodeSize = 29;

std::string Gif(const std::function<void(std::string&)>& change) {
    std::string gif = GifBytes(40, 30);
    change(gif);
    return gif;
}

std::string Bmp(int width, int height, std::size_t keepRows) {
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
    std::string bmp(54 + stride * keepRows, '\0');
    bmp[0] = 'B';
    bmp[1] = 'M';
    PutLe32(bmp, 10, 54);
    PutLe32(bmp, 14, 40);
    PutLe32(bmp, 18, static_cast<std::uint32_t>(width));
    PutLe32(bmp, 22, static_cast<std::uint32_t>(height));
    PutLe16(bmp, 26, 1);
    PutLe16(bmp, 28, 24);
    return bmp;
}

std::string Jpeg(int width, int height, bool withFrame = true) {
    std::string jpeg("\xFF\xD8\xFF\xE0\x00\x04\x00\x00", 8); // start, an APP0 of two bytes
    if (withFrame) {
        jpeg += std::string("\xFF\xC0\x00\x0B\x08", 5);
        jpeg += static_cast<char>(height >> 8);
        jpeg += static_cast<char>(height & 0xFF);
        jpeg += static_cast<char>(width >> 8);
        jpeg += static_cast<char>(width & 0xFF);
        jpeg += std::string("\x01\x01\x11\x00", 4);
    }
    jpeg += std::string("\xFF\xDA\x00\x02\xFF\xD9", 6);
    return jpeg;
}

struct Case {
    const char* what;
    std::string bytes;
    std::optional<PixelSize> expected;
};

// What the walk of a GIF in pieces says of a file of `length` bytes whose
// reads give at most `piece` bytes each, of bytes and then nothing.
image::PictureCheck InPieces(std::string_view bytes, std::size_t piece, std::uint64_t length) {
    std::size_t at = 0;
    return image::ExamineGifPieces(length, [&](std::span<char> into) {
        const std::size_t n = std::min({piece, into.size(), bytes.size() - at});
        std::copy_n(bytes.data() + at, n, into.data());
        at += n;
        return n;
    });
}

// A GIF read in pieces, however small or large, is judged as it is in memory.
void ExpectSameInPieces(const std::string& bytes) {
    if (!image::IsGifStart(bytes))
        return;
    const image::PictureCheck whole = image::ExaminePicture(bytes);
    for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{100'000}}) {
        const image::PictureCheck pieces = InPieces(bytes, piece, bytes.size());
        EXPECT_EQ(pieces.verdict, whole.verdict) << "pieces of " << piece;
        EXPECT_EQ(pieces.size, whole.size) << "pieces of " << piece;
        EXPECT_EQ(pieces.frames, whole.frames) << "pieces of " << piece;
        EXPECT_EQ(pieces.transparent, whole.transparent) << "pieces of " << piece;
        EXPECT_EQ(pieces.limit, whole.limit) << "pieces of " << piece;
    }
}

class Gate : public ::testing::TestWithParam<Case> {};

TEST_P(Gate, LetsThroughOnlyWhatTheDecoderCanTakeSafely) {
    EXPECT_EQ(CheckPicture(GetParam().bytes), GetParam().expected) << GetParam().what;
    ExpectSameInPieces(GetParam().bytes);
}

const PixelSize k40x30{40, 30};

INSTANTIATE_TEST_SUITE_P(
    Files, Gate,
    ::testing::Values(
        Case{"a whole GIF", GifBytes(40, 30), k40x30},
        Case{"a GIF without its trailer", Gif([](auto& g) { g.pop_back(); }), k40x30},
        Case{"a GIF cut in its pixel data", Gif([](auto& g) { g.resize(32); }), std::nullopt},
        Case{"a GIF cut in its header", Gif([](auto& g) { g.resize(10); }), std::nullopt},
        Case{"a GIF with no image",
             Gif([](auto& g) { g.erase(kImageLeft - 1, g.size() - kImageLeft); }), std::nullopt},
        Case{"a GIF without any colour table", Gif([](auto& g) {
                 g[kScreenFlags] = 0;
                 g.erase(kTable, 6);
             }),
             std::nullopt},
        Case{"a GIF with only its image's table", Gif([](auto& g) {
                 g[kScreenFlags] = 0;
                 g.erase(kTable, 6);
                 g[kImageFlags - 6] = '\x80';
                 g.insert(kImageFlags - 6 + 1, std::string("\x00\x00\x00\xFF\xFF\xFF", 6));
             }),
             k40x30},
        Case{"a GIF that claims 65535 x 65535", Gif([](auto& g) {
                 PutLe16(g, kScreenWidth, 65535);
                 PutLe16(g, kScreenWidth + 2, 65535);
             }),
             std::nullopt},
        Case{"a GIF of width 0", Gif([](auto& g) { PutLe16(g, kScreenWidth, 0); }), std::nullopt},
        Case{"an image larger than its GIF", Gif([](auto& g) { PutLe16(g, kImageWidth, 41); }),
             std::nullopt},
        Case{"an image outside its GIF", Gif([](auto& g) { PutLe16(g, kImageLeft, 1); }),
             std::nullopt},
        Case{"a code size no decoder has", Gif([](auto& g) { g[kCodeSize] = 12; }), std::nullopt},
        Case{"an unknown block", Gif([](auto& g) { g[kImageLeft - 1] = '\x99'; }), std::nullopt},
        Case{"a whole BMP", Bmp(3, 2, 2), PixelSize{3, 2}},
        Case{"a BMP missing a row", Bmp(3, 2, 1), std::nullopt},
        Case{"a BMP of 100000 x 100000", Bmp(100000, 100000, 0), std::nullopt},
        Case{"a JPEG", Jpeg(32, 16), PixelSize{32, 16}},
        Case{"a JPEG without a frame header", Jpeg(32, 16, false), std::nullopt},
        Case{"a JPEG of 60000 x 60000", Jpeg(60000, 60000), std::nullopt},
        Case{"a text file named .gif", "Esto no es una imagen.\r\n", std::nullopt},
        Case{"an empty file", "", std::nullopt}));

} // namespace

// The bounds on the work of showing a picture: a GIF at each bound passes, one
// step beyond it is too large, never "no picture", and says which bound it met.
TEST(GateBounds, AtEachBoundAPictureOneStepBeyondTooLarge) {
    using image::ExaminePicture;
    using image::PictureLimit;
    using image::PictureVerdict;
    constexpr auto kPasses = PictureLimit::None;
    const struct {
        const char* what;
        std::string bytes;
        PictureLimit limit; // None: it passes
    } cases[] = {
        {"2896 x 2896, all the pixels one frame may have", GifBytes(2896, 2896), kPasses},
        {"2896 x 2897", GifBytes(2896, 2897), PictureLimit::Pixels},
        {"3000 x 2000, a large screenshot", GifBytes(3000, 2000), kPasses},
        {"16384 x 256, a long strip", GifBytes(16384, 256), kPasses},
        {"16385 x 1", GifBytes(16385, 1), PictureLimit::Side},
        {"4096 frames of one pixel", GifBytes(1, 1, 4096), kPasses},
        {"4097 frames of one pixel", GifBytes(1, 1, 4097), PictureLimit::Frames},
        {"300 000 frames of one pixel", GifBytes(1, 1, 300'000), PictureLimit::Frames},
        {"16384 extension blocks", GifBytes(1, 1, 1, 16384), kPasses},
        {"16385 extension blocks", GifBytes(1, 1, 1, 16385), PictureLimit::Extensions},
        {"4096 frames, four blocks before each", GifBytes(1, 1, 4096, 4), kPasses},
        {"two full frames of 2048 x 2048", GifBytes(2048, 2048, 2), kPasses},
        {"three full frames of 2048 x 2048", GifBytes(2048, 2048, 3), PictureLimit::DecodedPixels},
        {"eight frames of 1024 x 1024", GifBytes(1024, 1024, 8), kPasses},
        {"nine frames of 1024 x 1024", GifBytes(1024, 1024, 9), PictureLimit::DecodedPixels},
        {"a BMP of 2896 x 2897", Bmp(2896, 2897, 0), PictureLimit::Pixels},
        {"a JPEG of 4096 x 4096", Jpeg(4096, 4096), PictureLimit::Pixels},
        {"16384 sub-blocks of comment", GifWithComment(16384, 1), kPasses},
        {"16385 sub-blocks of comment", GifWithComment(16385, 1), PictureLimit::SubBlocks},
        {"258 000 sub-blocks of comment, 63 MB", GifWithComment(258'000, 255),
         PictureLimit::SubBlocks},
        {"1 MB of comment", GifWithComment(4112, 255), kPasses},
        {"just beyond 1 MB of comment", GifWithComment(4113, 255), PictureLimit::ExtensionBytes},
        {"a progressive JPEG of 64 scans", JpegBytes(64, 48, 64), kPasses},
        {"a progressive JPEG of 65 scans", JpegBytes(64, 48, 65), PictureLimit::Scans},
        {"a JPEG of 2112 scans", JpegBytes(64, 48, 2112), PictureLimit::Scans},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const image::PictureCheck check = ExaminePicture(c.bytes);
        EXPECT_EQ(check.verdict,
                  c.limit == kPasses ? PictureVerdict::Picture : PictureVerdict::TooLarge);
        EXPECT_EQ(check.limit, c.limit);
        EXPECT_EQ(CheckPicture(c.bytes).has_value(), c.limit == kPasses);
        ExpectSameInPieces(c.bytes);
    }
}

// A file that gives fewer bytes than its length said was cut while it was
// read: no picture, even where what came would pass as one (a GIF may end
// without its trailer).
TEST(GateInPieces, AFileEndingBeforeItsLengthIsNoPicture) {
    const std::string gif = Gif([](auto& g) { g.pop_back(); });
    ASSERT_EQ(InPieces(gif, 7, gif.size()).verdict, image::PictureVerdict::Picture);
    EXPECT_EQ(InPieces(gif, 7, gif.size() + 1).verdict, image::PictureVerdict::NotAPicture);
    EXPECT_EQ(InPieces(gif, 100'000, gif.size() + 70'000).verdict,
              image::PictureVerdict::NotAPicture);
}

// What is shown of a GIF is its first image; the last graphic control before
// it says whether one of its colours lets the window beneath show through.
TEST(GateTransparency, OnlyTheFirstImagesLastGraphicControlCounts) {
    // In GifBytes, each graphic control takes 8 bytes, its flags the fourth;
    // a frame takes 15 more.
    const auto transparentAt = [](std::string gif, std::initializer_list<std::size_t> flags) {
        for (const std::size_t at : flags)
            gif[at] = '\x01';
        return gif;
    };
    const struct {
        const char* what;
        std::string bytes;
        bool transparent;
    } cases[] = {
        {"no graphic control", GifBytes(40, 30), false},
        {"one without a transparent colour", GifBytes(40, 30, 1, 1), false},
        {"one with", transparentAt(GifBytes(40, 30, 1, 1), {22}), true},
        {"two, the last with", transparentAt(GifBytes(40, 30, 1, 2), {30}), true},
        {"two, the last without", transparentAt(GifBytes(40, 30, 1, 2), {22}), false},
        {"the second frame's only", transparentAt(GifBytes(40, 30, 2, 1), {22 + 23}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(image::ExaminePicture(c.bytes).verdict, image::PictureVerdict::Picture);
        EXPECT_EQ(image::ExaminePicture(c.bytes).transparent, c.transparent);
        ExpectSameInPieces(c.bytes);
    }
}

TEST(GateBounds, AFrameBeyondTheBoundIsRefusedBeforeTheWalkGoesOn) {
    // Cut in the frame after the first one beyond the bound: too large.
    std::string gif = GifBytes(1, 1, 4098);
    gif.resize(gif.size() - 10);
    EXPECT_EQ(image::ExaminePicture(gif).verdict, image::PictureVerdict::TooLarge);
}

// A WebP file: its RIFF header, then its chunks, the first of the kind
// named with the size it says ("VP8 " lossy, "VP8L" lossless, "VP8X" the
// extended canvas), padded to an even length; riffSize, when given, is what
// the header claims instead of the truth.
std::string WebpBytes(std::string_view first, std::uint32_t width, std::uint32_t height,
                      std::optional<std::uint32_t> riffSize = std::nullopt) {
    const auto le = [](std::uint32_t v, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i)
            out += static_cast<char>((v >> (8 * i)) & 0xFF);
        return out;
    };
    std::string data;
    if (first == "VP8 ")
        data = std::string("\x10\x02\x00\x9D\x01\x2A", 6) + le(width, 2) + le(height, 2) + "pixels";
    else if (first == "VP8L")
        data = "\x2F" + le((width - 1) | ((height - 1) << 14), 4) + "pixels";
    else
        data = std::string("\x10\0\0\0", 4) + le(width - 1, 3) + le(height - 1, 3);
    if (data.size() % 2)
        data += '\0';
    std::string chunks = std::string(first) + le(static_cast<std::uint32_t>(data.size()), 4) + data;
    if (first == "VP8X")
        chunks += std::string("VP8L") + le(6, 4) + "\x2F" + le(0, 4) + '\0';
    const std::uint32_t size = riffSize.value_or(static_cast<std::uint32_t>(4 + chunks.size()));
    return "RIFF" + le(size, 4) + "WEBP" + chunks;
}

// Pictures to be turned into a GIF: a PNG must be whole to its last chunk
// before a decoder sees it, and a still picture may be as large as a phone
// takes them, no larger. For showing, a PNG is no picture at all: the
// system's decoder does not take it.
TEST(ConvertGate, WholePngsAndPhotoSizedStillsPassCutOrHostileOnesDoNot) {
    using image::ExaminePicture;
    using image::PictureKind;
    using image::PictureUse;
    using image::PictureVerdict;
    using sys::testing::PngBytes;
    const std::string png = PngBytes(40, 30);
    std::string noImageData = png;
    noImageData.erase(33, 12 + 8); // the IDAT chunk
    std::string badDepth = PngBytes(40, 30, 2, 4);
    std::string hugeChunk = png;
    hugeChunk[33] = '\x7F'; // the IDAT chunk claims 2 GB
    const struct {
        const char* what;
        std::string bytes;
        PictureVerdict verdict;
        PictureKind kind;
    } cases[] = {
        {"a PNG", png, PictureVerdict::Picture, PictureKind::Png},
        {"a palette PNG", PngBytes(7, 3, 3, 4), PictureVerdict::Picture, PictureKind::Png},
        {"a PNG cut in its image data", png.substr(0, 45), PictureVerdict::NotAPicture,
         PictureKind::Png},
        {"a PNG without its end chunk", png.substr(0, png.size() - 12), PictureVerdict::NotAPicture,
         PictureKind::Png},
        {"a PNG without image data", noImageData, PictureVerdict::NotAPicture, PictureKind::Png},
        {"a PNG of a depth its colour type lacks", badDepth, PictureVerdict::NotAPicture,
         PictureKind::Png},
        {"a PNG whose chunk runs past the file", hugeChunk, PictureVerdict::NotAPicture,
         PictureKind::Png},
        {"a PNG of 0 x 30", PngBytes(0, 30), PictureVerdict::NotAPicture, PictureKind::Png},
        {"a 24-megapixel PNG", PngBytes(6000, 4000), PictureVerdict::Picture, PictureKind::Png},
        {"a 48-megapixel JPEG", Jpeg(8000, 6000), PictureVerdict::Picture, PictureKind::Jpeg},
        {"a JPEG beyond the camera's bound", Jpeg(10000, 6000), PictureVerdict::TooLarge,
         PictureKind::Jpeg},
        {"a BMP one side too long", Bmp(16385, 1, 1), PictureVerdict::TooLarge, PictureKind::Bmp},
        {"a GIF keeps the viewer's bounds", GifBytes(2896, 2897), PictureVerdict::TooLarge,
         PictureKind::Gif},
        {"a lossy WebP", WebpBytes("VP8 ", 1200, 800), PictureVerdict::Picture, PictureKind::WebP},
        {"a lossless WebP", WebpBytes("VP8L", 64, 48), PictureVerdict::Picture, PictureKind::WebP},
        {"an extended WebP", WebpBytes("VP8X", 640, 480), PictureVerdict::Picture,
         PictureKind::WebP},
        {"a WebP beyond the camera's bound", WebpBytes("VP8X", 10000, 6000),
         PictureVerdict::TooLarge, PictureKind::WebP},
        {"a WebP cut short", WebpBytes("VP8 ", 1200, 800, 100), PictureVerdict::NotAPicture,
         PictureKind::WebP},
        {"a WebP whose first chunk is no picture", WebpBytes("ICCP", 10, 10),
         PictureVerdict::NotAPicture, PictureKind::WebP},
        {"text", "Esto no es una imagen.", PictureVerdict::NotAPicture, PictureKind::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const image::PictureCheck check = ExaminePicture(c.bytes, PictureUse::Convert);
        EXPECT_EQ(check.verdict, c.verdict);
        EXPECT_EQ(check.kind, c.kind);
    }
    EXPECT_EQ(ExaminePicture(png).verdict, PictureVerdict::NotAPicture) << "shown as it is";
    EXPECT_EQ(ExaminePicture(WebpBytes("VP8L", 64, 48)).verdict, PictureVerdict::NotAPicture)
        << "shown as it is";
    EXPECT_EQ(ExaminePicture(Jpeg(8000, 6000)).verdict, PictureVerdict::TooLarge)
        << "shown as it is";
}

// HEIC and AVIF photos are pictures of formats the program does not read:
// told apart from damage by the brands of their first box, whatever their name.
TEST(GateFormats, HeicAndAvifAreToldByTheirBrands) {
    using image::PictureKind;
    using image::PictureVerdict;
    using sys::testing::MediaFileBytes;
    const struct {
        const char* what;
        std::string bytes;
        PictureKind kind;
    } cases[] = {
        {"an iPhone's photo", MediaFileBytes("heic", {"mif1", "heic"}), PictureKind::Heic},
        {"a HEIF of the generic brand", MediaFileBytes("mif1", {"mif1", "heic"}),
         PictureKind::Heic},
        {"a burst of HEIF pictures", MediaFileBytes("msf1", {"msf1", "hevc"}), PictureKind::Heic},
        {"an AVIF", MediaFileBytes("avif", {"mif1", "miaf", "MA1B"}), PictureKind::Avif},
        {"an AVIF under the generic brand", MediaFileBytes("mif1", {"avif", "mif1"}),
         PictureKind::Avif},
        {"an animated AVIF", MediaFileBytes("avis", {"avis", "msf1"}), PictureKind::Avif},
        {"an MP4 video", MediaFileBytes("isom", {"isom", "mp41"}), PictureKind::None},
        {"a HEIC whose first box claims more than the file",
         MediaFileBytes("heic", {"mif1"}).substr(0, 18), PictureKind::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto use : {image::PictureUse::Show, image::PictureUse::Convert}) {
            const image::PictureCheck check = image::ExaminePicture(c.bytes, use);
            EXPECT_EQ(check.kind, c.kind);
            EXPECT_EQ(check.verdict, c.kind == PictureKind::None ? PictureVerdict::NotAPicture
                                                                 : PictureVerdict::Unread);
        }
    }
}
