// PNG decoding: every pixel exactly as stored, its alpha included, plain or
// interlaced; and every kind of damage libpng checks (a CRC in a critical or
// an ancillary chunk, the zlib stream's Adler-32, an IDAT cut short, a file
// without its end, a header larger than its data) refuses the file.
#include "decode_fixtures.h"
#include "image/decode/decode.h"

#include <gtest/gtest.h>

#include <string>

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

TEST(DecodePng, PaletteAndTransparentColourBecomeAlpha) {
    // Made by hand: a 2 x 1 picture of palette indices 0 and 1, index 1
    // transparent by its tRNS entry; the IDAT is zlib's stored block.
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
    const auto decoded = Decode(png, Format::Png);
    ASSERT_EQ(decoded.outcome, Outcome::Picture);
    EXPECT_EQ(decoded.picture.pixels, (std::vector<std::uint32_t>{0xFF102030u, 0x00A0B0C0u}));
    EXPECT_TRUE(decoded.header->alpha);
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
        {"a bad CRC in an ancillary chunk",
         [](std::string& png) { FlipInChunk(png, "tEXt", false); }},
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

} // namespace
