// The picture decoders on any bytes: the format is the one the bytes start
// like, as the gate would tell it, and the box to fit varies with the input
// so that libjpeg's scaled decoding runs too. Whatever comes out must be
// whole: a picture of the size its header and scale say, or nothing. A GIF is
// decoded whole from memory and again in pieces, whose size varies with the
// input: both must say the same. A colour profile among the bytes (a JPEG's
// APP2, a PNG's iCCP, a WebP's ICCP) is read by LittleCMS.
#include "image/decode/decode.h"
#include "image/decode/gif.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

namespace {

using image::decode::Format;

std::optional<Format> FormatOf(std::string_view bytes) {
    if (bytes.starts_with("\x89PNG")) {
        return Format::Png;
    }
    if (bytes.starts_with("\xFF\xD8")) {
        return Format::Jpeg;
    }
    if (bytes.size() >= 12 && bytes.starts_with("RIFF") && bytes.substr(8, 4) == "WEBP") {
        return Format::WebP;
    }
    if (bytes.starts_with("BM")) {
        return Format::Bmp;
    }
    return std::nullopt;
}

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void DecodeGif(std::string_view bytes) {
    using image::decode::Outcome;
    const Outcome whole = image::decode::DecodeGifWhole(bytes);
    Check(whole == Outcome::Picture || whole == Outcome::Damaged);
    const std::size_t piece = bytes.size() % 13 + 1;
    std::size_t at = 0;
    const Outcome inPieces = image::decode::DecodeGifWhole([&](std::span<char> into) {
        const std::size_t n = std::min({piece, into.size(), bytes.size() - at});
        std::memcpy(into.data(), bytes.data() + at, n);
        at += n;
        return n;
    });
    Check(inPieces == whole);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (bytes.starts_with("GIF")) {
        DecodeGif(bytes);
        return 0;
    }
    const std::optional<Format> format = FormatOf(bytes);
    if (!format) {
        return 0;
    }
    // Half the gate's bound for pictures shown, which keeps each run quick.
    constexpr std::uint64_t kMaxPixels = 4u * 1024 * 1024;
    const int fitSide = static_cast<int>(size % 3) * 40;
    const auto decoded = image::decode::Decode(bytes, *format, fitSide, kMaxPixels);
    const image::Picture& picture = decoded.picture;
    if (decoded.outcome != image::decode::Outcome::Picture) {
        Check(picture.pixels.empty());
        return 0;
    }
    Check(decoded.header.has_value());
    const int d = decoded.scaleDenominator;
    Check(picture.width == (decoded.header->width + d - 1) / d);
    Check(picture.height == (decoded.header->height + d - 1) / d);
    Check(picture.pixels.size() == static_cast<std::size_t>(picture.width) * picture.height);
    Check(image::decode::ReadHeader(bytes, *format) == decoded.header);
    return 0;
}
