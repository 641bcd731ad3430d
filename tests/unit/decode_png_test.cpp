// PNG decoding: every pixel exactly as stored, its alpha included, plain or
// interlaced; every kind of damage libpng checks in a chunk the pixels use
// (a CRC, the zlib stream's Adler-32, an IDAT cut short, a file without its
// end, a header larger than its data) refuses the file, while nothing in a
// chunk they do not use (text that inflates past libpng's bound, a bad CRC)
// does; an APNG of several frames is refused as animated, from its header.
#include "decode_fixtures.h"
#include "image/decode/decode.h"

#include <gtest/gtest.h>

#include <string>
#include <zlib.h>

namespace {

using image::decode::Decode;
using image::decode::Format;
using image::decode::Outcome;
namespace fx = decode_fixtures;

// Colours and alphas of every kind, none premultiplied.
image::Picture Sampler() {
    return fx::Make(13, 7, [](int x, int y) -> std::uint32_t {
        const std::uint32_t alpha = static_cast<std::uint32_t>((x * 20 + y * 3) & 0xFF);
        return alpha << 24 | static_cast<std::uint32_t>(x * 19) << 16 |
               static_cast<std::uint32_t>(y * 36) << 8 | static_cast<std::uint32_t>((x * y) & 0xFF);
    });
}

TEST(DecodePng, EveryPixelAsStoredPlainOrInterlaced) {
    const image::Picture sampler = Sampler();
    for (const bool interlaced : {false, true}) {
        const auto decoded =
            Decode(fx::EncodePng(sampler, {.interlaced = interlaced}), Format::Png);
        ASSERT_EQ(decoded.outcome, Outcome::Picture) << interlaced;
        EXPECT_EQ(decoded.picture.width, 13);
        EXPECT_EQ(decoded.picture.height, 7);
        EXPECT_EQ(decoded.picture.pixels, sampler.pixels) << interlaced;
        EXPECT_EQ(decoded.header, (image::decode::Header{.width = 13, .height = 7, .alpha = true}));
    }
}

// A PNG's chunk, whole: length, type, data and CRC.
std::string Chunk(const std::string& type, const std::string& data) {
    std::string chunk;
    for (int shift : {24, 16, 8, 0}) {
        chunk += static_cast<char>(data.size() >> shift);
    }
    chunk += type + data + "CRC?";
    return chunk;
}

std::string Be32(std::uint32_t value) {
    std::string bytes;
    for (int shift : {24, 16, 8, 0}) {
        bytes += static_cast<char>(value >> shift);
    }
    return bytes;
}

// The png with the chunk put in before the chunk at `before` (its first
// IDAT by default), its CRC made right.
std::string WithChunk(std::string png, const std::string& type, const std::string& data,
                      std::size_t before = std::string::npos) {
    if (before == std::string::npos) {
        before = fx::FindChunk(png, "IDAT");
    }
    png.insert(before, Chunk(type, data));
    fx::FixChunkCrc(png, before);
    return png;
}

// The chunk at `offset` with a bit of its data flipped, its CRC left.
std::string Flipped(std::string png, std::size_t offset) {
    png[offset + 8] = static_cast<char>(png[offset + 8] ^ 0x01);
    return png;
}

// A zlib stream that inflates to `size` zeros.
std::string Deflated(std::size_t size) {
    const std::string zeros(size, '\0');
    uLongf length = compressBound(static_cast<uLong>(size));
    std::string out(length, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &length,
              reinterpret_cast<const Bytef*>(zeros.data()), static_cast<uLong>(size), 9);
    out.resize(length);
    return out;
}

// Made by hand: a 2 x 1 picture of palette indices 0 and 1, index 1
// transparent by its tRNS entry; the IDAT is zlib's stored block.
std::string PalettePng() {
    std::string png = "\x89PNG\r\n\x1A\n";
    png += Chunk("IHDR", std::string("\0\0\0\2\0\0\0\1\x08\x03\0\0\0", 13));
    png += Chunk("PLTE", "\x10\x20\x30\xA0\xB0\xC0");
    png += Chunk("tRNS", std::string("\xFF\x00", 2));
    const std::string raw("\0\0\1", 3); // filter type 0, then the two indices
    std::string zlib("\x78\x01\x01\x03\x00\xFC\xFF", 7);
    zlib += raw;
    zlib += std::string("\x00\x04\x00\x02", 4); // Adler-32 of the raw bytes
    png += Chunk("IDAT", zlib);
    png += Chunk("IEND", "");
    for (const char* type : {"IHDR", "PLTE", "tRNS", "IDAT", "IEND"}) {
        fx::FixChunkCrc(png, fx::FindChunk(png, type));
    }
    return png;
}

TEST(DecodePng, PaletteAndTransparentColourBecomeAlpha) {
    const auto decoded = Decode(PalettePng(), Format::Png);
    ASSERT_EQ(decoded.outcome, Outcome::Picture);
    EXPECT_EQ(decoded.picture.pixels, (std::vector<std::uint32_t>{0xFF102030u, 0x00A0B0C0u}));
    EXPECT_TRUE(decoded.header->alpha);
    for (const char* type : {"PLTE", "tRNS"}) {
        const std::string png = PalettePng();
        EXPECT_EQ(Decode(Flipped(png, fx::FindChunk(png, type)), Format::Png).outcome,
                  Outcome::Damaged)
            << "a bad CRC in " << type;
    }
}

struct Damage {
    const char* name;
    void (*harm)(std::string& png);
};

void FlipInChunk(std::string& png, const char* type, bool fixCrc) {
    const std::size_t chunk = fx::FindChunk(png, type);
    png[chunk + 8] = static_cast<char>(png[chunk + 8] ^ 0x01);
    if (fixCrc) {
        fx::FixChunkCrc(png, chunk);
    }
}

TEST(DecodePng, DamagedAndLyingFilesAreRefused) {
    const Damage damages[] = {
        {"a bad CRC in IHDR", [](std::string& png) { FlipInChunk(png, "IHDR", false); }},
        {"a bad CRC in IDAT", [](std::string& png) { FlipInChunk(png, "IDAT", false); }},
        {"a bad CRC in a colour chunk, gAMA",
         [](std::string& png) {
             png = WithChunk(png, "gAMA", Be32(45455));
             FlipInChunk(png, "gAMA", false);
         }},
        {"a bad CRC in IEND", [](std::string& png) { png[png.size() - 1] ^= 0x01; }},
        {"a bad Adler-32, the chunk's CRC right",
         [](std::string& png) {
             // The stream's last byte ends the last IDAT, just before IEND's chunk.
             const std::size_t last = fx::FindChunk(png, "IEND") - 5;
             png[last] = static_cast<char>(png[last] ^ 0x01);
             fx::FixChunkCrc(png, fx::FindChunk(png, "IDAT", true));
         }},
        {"an IDAT cut short",
         [](std::string& png) { png.resize(fx::FindChunk(png, "IDAT") + 40); }},
        {"no IEND", [](std::string& png) { png.resize(fx::FindChunk(png, "IEND")); }},
        {"an IHDR that claims 7000 x 7000, its CRC right",
         [](std::string& png) {
             png.replace(16, 8, std::string("\0\0\x1B\x58\0\0\x1B\x58", 8));
             fx::FixChunkCrc(png, 8);
         }},
    };
    const image::Picture photo = fx::Photo(200, 120);
    const std::string whole = fx::EncodePng(photo);
    ASSERT_EQ(Decode(whole, Format::Png).outcome, Outcome::Picture);
    for (const Damage& damage : damages) {
        std::string png = whole;
        damage.harm(png);
        const auto decoded = Decode(png, Format::Png);
        EXPECT_EQ(decoded.outcome, Outcome::Damaged) << damage.name;
        EXPECT_TRUE(decoded.picture.pixels.empty()) << damage.name;
    }
}

// Text, time, Exif and chunks of no one's knowing are skipped unread.
TEST(DecodePng, ChunksThatDoNotMakeThePixelsNeverRefuseThem) {
    const image::Picture photo = fx::Photo(40, 30);
    const std::string whole = fx::EncodePng(photo);
    // Each inflates past the 8 MB libpng allows a chunk's content.
    const std::string huge = Deflated(9'000'000);
    const struct {
        const char* what;
        std::string png;
    } cases[] = {
        {"a tEXt with a bad CRC", Flipped(whole, fx::FindChunk(whole, "tEXt"))},
        {"a zTXt that inflates huge",
         WithChunk(whole, "zTXt", std::string("Comment\0\0", 9) + huge)},
        {"an iTXt that inflates huge",
         WithChunk(whole, "iTXt", std::string("XML:com.adobe.xmp\0\1\0\0\0", 22) + huge)},
        {"a zTXt whose stream is not zlib's",
         WithChunk(whole, "zTXt", std::string("Comment\0\0garbage", 16))},
        {"a text chunk longer than libpng keeps",
         WithChunk(whole, "tEXt", "Comment" + std::string(1, '\0') + std::string(9'000'000, 'x'))},
        {"a tIME of month 13", WithChunk(whole, "tIME", std::string("\x07\xE8\x0D\x01\0\0\0", 7))},
        {"an eXIf that is no TIFF", WithChunk(whole, "eXIf", "not a TIFF")},
        {"a pHYs of the wrong length", WithChunk(whole, "pHYs", "short")},
        {"a chunk of no one's knowing with a bad CRC",
         [&] {
             const std::string png = WithChunk(whole, "vlMr", "private");
             return Flipped(png, fx::FindChunk(png, "vlMr"));
         }()},
        {"a tEXt after the image with a bad CRC",
         [&] {
             const std::string png =
                 WithChunk(whole, "tEXt", "Title\0late", fx::FindChunk(whole, "IEND"));
             return Flipped(png, fx::FindChunk(png, "tEXt", true));
         }()},
    };
    for (const auto& c : cases) {
        const auto decoded = Decode(c.png, Format::Png);
        EXPECT_EQ(decoded.outcome, Outcome::Picture) << c.what;
        EXPECT_EQ(decoded.picture.pixels, photo.pixels) << c.what;
    }
}

// An APNG's chunks: acTL says how many frames; an fcTL before IDAT makes the
// IDAT image the first of them, and the other frames follow in fcTL and
// fdAT chunks.
std::string Actl(std::uint32_t frames) {
    return Be32(frames) + Be32(0);
}
std::string Fctl(std::uint32_t sequence) {
    return Be32(sequence) + Be32(40) + Be32(30) + Be32(0) + Be32(0) +
           std::string("\0\1\0\x64\0\0", 6);
}
std::string Apng(const std::string& png, std::uint32_t frames) {
    // Each frame after the first is the first again, its IDAT's data in an fdAT.
    const std::size_t idat = fx::FindChunk(png, "IDAT");
    const std::string image = png.substr(idat + 8, fx::FindChunk(png, "IEND") - idat - 12);
    std::string apng = WithChunk(WithChunk(png, "acTL", Actl(frames)), "fcTL", Fctl(0));
    for (std::uint32_t frame = 1; frame < frames; ++frame) {
        apng = WithChunk(apng, "fcTL", Fctl(2 * frame - 1), fx::FindChunk(apng, "IEND"));
        apng = WithChunk(apng, "fdAT", Be32(2 * frame) + image, fx::FindChunk(apng, "IEND"));
    }
    return apng;
}

TEST(DecodePng, AnApngOfSeveralFramesIsRefusedAsAnimatedFromItsHeader) {
    const image::Picture photo = fx::Photo(40, 30);
    const std::string png = fx::EncodePng(photo);
    const struct {
        const char* what;
        std::string png;
        Outcome outcome;
        bool animated;
    } cases[] = {
        {"a PNG", png, Outcome::Picture, false},
        {"an APNG of two frames", Apng(png, 2), Outcome::Unsupported, true},
        {"an APNG of 300 frames", Apng(png, 300), Outcome::Unsupported, true},
        {"an APNG of one frame: a still picture", Apng(png, 1), Outcome::Picture, false},
        {"an acTL after the image: no APNG",
         WithChunk(png, "acTL", Actl(2), fx::FindChunk(png, "IEND")), Outcome::Picture, false},
        {"an acTL of no frame", WithChunk(png, "acTL", Actl(0)), Outcome::Damaged, false},
        {"an acTL of seven bytes", WithChunk(png, "acTL", Actl(2).substr(0, 7)), Outcome::Damaged,
         false},
        {"an acTL with a bad CRC",
         [&] {
             const std::string apng = Apng(png, 2);
             return Flipped(apng, fx::FindChunk(apng, "acTL"));
         }(),
         Outcome::Damaged, false},
    };
    for (const auto& c : cases) {
        const auto decoded = Decode(c.png, Format::Png);
        EXPECT_EQ(decoded.outcome, c.outcome) << c.what;
        if (c.outcome == Outcome::Picture) {
            EXPECT_EQ(decoded.picture.pixels, photo.pixels) << c.what;
        } else {
            EXPECT_TRUE(decoded.picture.pixels.empty()) << c.what;
        }
        if (c.outcome != Outcome::Damaged) {
            const auto header = image::decode::ReadHeader(c.png, Format::Png);
            ASSERT_TRUE(header.has_value()) << c.what;
            EXPECT_EQ(header->animated, c.animated) << c.what;
            EXPECT_EQ(decoded.header, header) << c.what;
            EXPECT_EQ(header->width, 40) << c.what;
        }
    }
}

} // namespace
