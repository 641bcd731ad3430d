// A RIFF file's chunks, walked once for everyone who reads a WebP: the gate
// (every chunk whole, the picture's size in the first), the Exif reader
// (the EXIF chunk) and the decoder (the ICCP chunk, which libwebp's decoder
// alone does not look for). The walk is in this header, so that the
// decoder reads the chunks without the gate's library.
#pragma once

#include "image/picture_check.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace image {

inline std::uint32_t RiffNumber(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 4; i-- > 0;)
        value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

// Hands visit(type, data) each chunk of `chunks`, a RIFF file's body (what
// follows "RIFF", its size and the form's type, up to where its size says it
// ends): a type, a little-endian size, the data and a byte of padding after
// an odd size. A chunk whose data is cut short is not visited. True when
// every chunk was whole, its padding too, up to the end and visit never
// answered false.
template <class Visit> bool WalkRiffChunks(std::string_view chunks, Visit&& visit) {
    std::size_t at = 0;
    while (at < chunks.size()) {
        if (chunks.size() - at < 8)
            return false;
        const std::string_view type = chunks.substr(at, 4);
        const std::uint32_t size = RiffNumber(chunks, at + 4);
        at += 8;
        if (size > chunks.size() - at)
            return false;
        if (!visit(type, chunks.substr(at, size)))
            return false;
        const std::size_t padded = std::size_t{size} + (size & 1);
        if (padded > chunks.size() - at)
            return false;
        at += padded;
    }
    return true;
}

// The flags of an extended WebP's VP8X chunk, which comes first.
inline constexpr std::uint8_t kWebpIccFlag = 0x20;
inline constexpr std::uint8_t kWebpExifFlag = 0x08;

// The data of the first chunk of `type` in an extended WebP whose flags say
// it has one; empty when not. As readers of a chunk that is only extra
// are: the walk goes as far as the file does, and no further.
inline std::string_view ExtendedWebpChunk(std::string_view bytes, std::uint8_t flag,
                                          std::string_view type) {
    if (bytes.size() < 21 || !bytes.starts_with("RIFF") || bytes.substr(8, 8) != "WEBPVP8X" ||
        (static_cast<std::uint8_t>(bytes[20]) & flag) == 0)
        return {};
    const auto end = static_cast<std::size_t>(
        std::min<std::uint64_t>(bytes.size(), 8 + std::uint64_t{RiffNumber(bytes, 4)}));
    if (end <= 12)
        return {};
    std::string_view found;
    WalkRiffChunks(bytes.substr(12, end - 12), [&](std::string_view at, std::string_view data) {
        if (at == type)
            found = data;
        return at != type;
    });
    return found;
}

// The gate's walk of a WebP: a RIFF file of chunks, each whole and within
// the file; the first says the picture's size (the canvas of an extended
// file, else the frame's own), within the bounds given.
PictureCheck CheckWebp(std::string_view bytes, std::uint64_t maxPixels);

} // namespace image
