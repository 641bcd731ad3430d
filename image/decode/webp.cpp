// WebP through libwebp's decoder: lossy and lossless still pictures, with or
// without alpha. An animated file is Unsupported (see decode.h). A file that
// ends early, or whose data the decoder cannot read, is Damaged. The ICC
// profile of an extended file makes its pixels sRGB; libwebp's decoder alone
// has no demuxer, so its chunk is found by image/riff_chunks.h.
#include "image/decode/colour.h"
#include "image/decode/decoders.h"
#include "image/riff_chunks.h"

#include <bit>
#include <cstdint>

#include <webp/decode.h>

namespace image::decode::detail {
namespace {

Outcome OutcomeOf(VP8StatusCode status) {
    switch (status) {
    case VP8_STATUS_OK:
        return Outcome::Picture;
    case VP8_STATUS_OUT_OF_MEMORY:
        return Outcome::OutOfMemory;
    case VP8_STATUS_UNSUPPORTED_FEATURE:
        return Outcome::Unsupported;
    default:
        return Outcome::Damaged;
    }
}

// The ICCP chunk's data of an extended file that says it has one, or nothing.
std::string_view IccProfile(std::string_view bytes) {
    return ExtendedWebpChunk(bytes, kWebpIccFlag, "ICCP");
}

} // namespace

Decoded DecodeWebP(std::string_view bytes, std::uint64_t maxPixels) {
    Decoded result;
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    WebPBitstreamFeatures features;
    result.outcome = OutcomeOf(WebPGetFeatures(data, bytes.size(), &features));
    if (result.outcome != Outcome::Picture) {
        return result;
    }
    result.header = Header{.width = features.width,
                           .height = features.height,
                           .alpha = features.has_alpha != 0,
                           .animated = features.has_animation != 0};
    if (features.has_animation) {
        result.outcome = Outcome::Unsupported;
        return result;
    }
    if (!WithinBounds(features.width, features.height, maxPixels)) {
        result.outcome = Outcome::TooLarge;
        return result;
    }
    if (!Allocate(result.picture, features.width, features.height)) {
        result.outcome = Outcome::OutOfMemory;
        return result;
    }

    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config)) {
        result.outcome = Outcome::Unsupported;
        result.picture = {};
        return result;
    }
    // Four bytes a pixel that read as 0xAARRGGBB in this machine's byte order,
    // written straight into the picture.
    config.output.colorspace = std::endian::native == std::endian::little ? MODE_BGRA : MODE_ARGB;
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = reinterpret_cast<std::uint8_t*>(result.picture.pixels.data());
    config.output.u.RGBA.stride = features.width * 4;
    config.output.u.RGBA.size = result.picture.pixels.size() * 4;
    result.outcome = OutcomeOf(WebPDecode(data, bytes.size(), &config));
    WebPFreeDecBuffer(&config.output);
    if (result.outcome != Outcome::Picture) {
        result.picture = {};
    } else {
        ToSrgb(result.picture, {.profile = IccProfile(bytes)});
    }
    return result;
}

} // namespace image::decode::detail
