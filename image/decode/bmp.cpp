// BMP through stb_image (Debian's libstb-dev), which reads every kind
// Windows writes but RLE compression. stb_image reads zeros past the end of a
// file without a word, so it reads through callbacks here, and a file of
// which it wanted a byte beyond the last is Damaged.
#include "image/decode/decoders.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <optional>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#include <stb_image.h>

namespace image::decode::detail {
namespace {

struct Reader {
    const char* data = nullptr;
    std::size_t size = 0;
    std::size_t offset = 0;
    bool pastEnd = false;
};

int OnRead(void* user, char* out, int size) {
    Reader& reader = *static_cast<Reader*>(user);
    const std::size_t count = std::min(static_cast<std::size_t>(size), reader.size - reader.offset);
    if (count == 0 && size > 0) {
        reader.pastEnd = true;
    }
    std::memcpy(out, reader.data + reader.offset, count);
    reader.offset += count;
    return static_cast<int>(count);
}

void OnSkip(void* user, int count) {
    Reader& reader = *static_cast<Reader*>(user);
    if (count < 0) {
        reader.offset -=
            std::min(static_cast<std::size_t>(-static_cast<long long>(count)), reader.offset);
    } else if (static_cast<std::size_t>(count) > reader.size - reader.offset) {
        reader.pastEnd = true;
        reader.offset = reader.size;
    } else {
        reader.offset += static_cast<std::size_t>(count);
    }
}

int OnEof(void* user) {
    const Reader& reader = *static_cast<const Reader*>(user);
    return reader.offset >= reader.size ? 1 : 0;
}

constexpr stbi_io_callbacks kCallbacks{OnRead, OnSkip, OnEof};

Outcome OutcomeOfFailure(const char* reason) {
    const std::string_view why = reason != nullptr ? reason : "";
    if (why == "outofmem") {
        return Outcome::OutOfMemory;
    }
    if (why == "BMP RLE" || why == "BMP JPEG/PNG" || why == "unknown BMP") {
        return Outcome::Unsupported;
    }
    if (why == "too large") {
        return Outcome::TooLarge;
    }
    return Outcome::Damaged;
}

// The size and depth from the file's headers, as stb_image reads them; its
// own stbi_info names no reason when it fails, so RLE would look damaged.
std::optional<Header> ReadBmpHeader(std::string_view bytes) {
    const auto byte = [&](std::size_t at) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at]));
    };
    const auto u16 = [&](std::size_t at) { return byte(at) | byte(at + 1) << 8; };
    const auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
    if (bytes.size() < 26 || bytes[0] != 'B' || bytes[1] != 'M') {
        return std::nullopt;
    }
    const std::uint32_t headerSize = u32(14);
    if (headerSize == 12) {
        return Header{.width = static_cast<int>(u16(18)), .height = static_cast<int>(u16(20))};
    }
    if (headerSize < 40 || bytes.size() < 30) {
        return std::nullopt;
    }
    const auto width = static_cast<std::int32_t>(u32(18));
    const auto height = static_cast<std::int32_t>(u32(22));
    if (width <= 0 || height == 0 || height == INT32_MIN) {
        return std::nullopt;
    }
    // 32 bits a pixel may carry alpha; stb_image takes a file whose alpha is
    // all zero as opaque.
    return Header{.width = width, .height = height < 0 ? -height : height, .alpha = u16(28) == 32};
}

} // namespace

Decoded DecodeBmp(std::string_view bytes, std::uint64_t maxPixels) {
    Decoded result;
    result.header = ReadBmpHeader(bytes);
    if (!result.header) {
        return result;
    }
    if (!WithinBounds(result.header->width, result.header->height, maxPixels)) {
        result.outcome = Outcome::TooLarge;
        return result;
    }

    int width = 0;
    int height = 0;
    int channels = 0;
    Reader reader{bytes.data(), bytes.size()};
    stbi_uc* pixels = stbi_load_from_callbacks(&kCallbacks, &reader, &width, &height, &channels, 4);
    if (pixels == nullptr) {
        result.outcome = OutcomeOfFailure(stbi_failure_reason());
        return result;
    }
    if (reader.pastEnd) {
        stbi_image_free(pixels);
        result.outcome = Outcome::Damaged;
        return result;
    }
    if (!Allocate(result.picture, width, height)) {
        stbi_image_free(pixels);
        result.outcome = Outcome::OutOfMemory;
        return result;
    }
    std::memcpy(result.picture.pixels.data(), pixels, result.picture.pixels.size() * 4);
    stbi_image_free(pixels);
    RgbaBytesToArgb(result.picture, result.picture.pixels.size());
    result.outcome = Outcome::Picture;
    return result;
}

} // namespace image::decode::detail
