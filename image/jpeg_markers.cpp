/*
 * Steps through a JPEG's segments without decoding any pixels, and judges from what they say
 * whether a decoder may have the file. WalkJpegMarkers keeps the position and hands each segment
 * to a callback, whose false answer ends the walk. CheckJpeg passes it a callback that takes the
 * size from the first frame header and counts scans; what that finds lives in captured variables,
 * judged once the walk has returned.
 */
#include "image/jpeg_markers.h"

#include "image/byte_reader.h"
#include "image/picture_walk.h"

#include <cstddef>
#include <cstring>
#include <optional>

namespace image {
namespace {

// Where the entropy-coded data that starts at `from` ends: at the first
// marker, skipping stuffed zeros, restart markers and fill bytes.
std::size_t EndOfScanData(std::string_view bytes, std::size_t from) {
    for (std::size_t at = from;;) {
        const void* found = std::memchr(bytes.data() + at, 0xFF, bytes.size() - at);
        if (found == nullptr)
            return bytes.size();
        at = static_cast<std::size_t>(static_cast<const char*>(found) - bytes.data());
        std::size_t next = at + 1;
        while (next < bytes.size() && static_cast<std::uint8_t>(bytes[next]) == 0xFF)
            ++next;
        if (next == bytes.size())
            return bytes.size();
        const auto code = static_cast<std::uint8_t>(bytes[next]);
        // A stuffed zero or a restart belongs to the scan, so the search goes on past it.
        // Otherwise the last 0xFF of a run is the answer: for FF FF D9 at 10, next is 12 and 11 is
        // returned, where the walk finds its 0xFF.
        if (code != 0x00 && !(code >= 0xD0 && code <= 0xD7))
            return next - 1;
        at = next + 1;
    }
}

// C4 (Huffman tables), C8 (reserved) and CC (arithmetic coding) lie in the same range but carry no
// picture size.
bool IsFrameHeader(std::uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

} // namespace

void WalkJpegMarkers(std::string_view bytes,
                     const std::function<bool(std::uint8_t marker, std::string_view data)>& visit) {
    ByteReader in(bytes);
    in.skip(2); // start of image
    while (in.has(2)) {
        if (in.u8() != 0xFF)
            return;
        std::uint8_t marker = in.u8();
        while (marker == 0xFF && in.has(1)) // fill bytes
            marker = in.u8();
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue; // markers without a length
        if (marker == 0xD9 || !in.has(2))
            return;
        const std::uint32_t length = in.be16();
        // The length counts its own two bytes: 16 means 14 of data. Below 2 the subtraction would
        // wrap round to a huge number.
        if (length < 2 || !in.has(length - 2))
            return;
        if (!visit(marker, bytes.substr(in.pos(), length - 2)))
            return;
        in.skip(length - 2);
        if (marker == kJpegStartOfScan)
            in.skip(EndOfScanData(bytes, in.pos()) - in.pos());
    }
}

// Each scan is one more pass of the decoder over the whole picture.
PictureCheck CheckJpeg(std::string_view bytes, std::uint64_t maxPixels) {
    std::optional<PictureCheck> sized;
    bool refused = false;
    std::uint32_t scans = 0;
    WalkJpegMarkers(bytes, [&](std::uint8_t marker, std::string_view data) {
        if (marker == kJpegStartOfScan) {
            refused = !sized; // the image data starts with no frame header
            ++scans;
            return !refused;
        }
        // The first frame header's size stands; later ones are passed over.
        if (!IsFrameHeader(marker) || sized)
            return true;
        if (data.size() < 5) {
            refused = true;
            return false;
        }
        ByteReader at(data);
        at.skip(1); // sample precision
        const std::uint32_t height = at.be16();
        const std::uint32_t width = at.be16();
        sized = walk::Sized(width, height, maxPixels);
        return sized->verdict == PictureVerdict::Picture;
    });
    if (refused || !sized)
        return walk::NotAPicture();
    if (sized->verdict != PictureVerdict::Picture)
        return *sized;
    sized->scans = scans;
    // 64 scans pass and 65 are too large; the answer keeps the size and the count.
    if (scans > kMaxJpegScans)
        return walk::TooLarge(*sized, PictureLimit::Scans);
    return *sized;
}

} // namespace image
