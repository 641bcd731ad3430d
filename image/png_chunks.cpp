/*
 * Checks a PNG's header fields and its size, then steps from chunk to chunk by their lengths until
 * IEND. Checksums are skipped, not compared, and no pixel data is unpacked.
 */
#include "image/png_chunks.h"

#include "image/byte_reader.h"
#include "image/picture_walk.h"

#include <cstddef>

namespace image {

using walk::NotAPicture;
using walk::Sized;

PictureCheck CheckPng(std::string_view bytes, std::uint64_t maxPixels) {
    ByteReader in(bytes);
    in.skip(kPngSignature.size());
    // Length and type (8), the header's data (13) and its CRC (4) are asked for at once, so the
    // reads below need no test of their own. The length is read first, which leaves the position
    // at the type.
    if (!in.has(8 + 13 + 4) || in.be32() != 13 || bytes.substr(in.pos(), 4) != "IHDR")
        return NotAPicture();
    in.skip(4);
    const std::uint32_t width = in.be32();
    const std::uint32_t height = in.be32();
    const std::uint32_t depth = in.u8();
    const std::uint32_t colourType = in.u8();
    const std::uint32_t compression = in.u8();
    const std::uint32_t filter = in.u8();
    const std::uint32_t interlace = in.u8();
    in.skip(4); // CRC
    const bool knownDepth = [&] {
        switch (colourType) {
        case 0: // grey
            return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        case 3: // palette
            return depth == 1 || depth == 2 || depth == 4 || depth == 8;
        case 2: // red, green, blue
        case 4: // grey and alpha
        case 6: // red, green, blue and alpha
            return depth == 8 || depth == 16;
        default:
            return false;
        }
    }();
    if (!knownDepth || compression != 0 || filter != 0 || interlace > 1 || width > 0x7FFFFFFFu ||
        height > 0x7FFFFFFFu)
        return NotAPicture();
    // Judged before the chunks, so a picture beyond the bounds is answered without walking the
    // rest.
    const PictureCheck check = Sized(width, height, maxPixels);
    if (check.verdict != PictureVerdict::Picture)
        return check;
    bool imageData = false;
    while (in.has(8)) {
        const std::uint32_t length = in.be32();
        const std::string_view type = bytes.substr(in.pos(), 4);
        in.skip(4);
        // Data, then CRC, must both be there: an empty IEND takes 12 bytes, 4 each for length,
        // type and CRC.
        if (length > 0x7FFFFFFFu || !in.skip(std::size_t{length}) || !in.skip(4))
            return NotAPicture();
        if (type == "IDAT")
            imageData = true;
        else if (type == "IEND")
            return imageData ? check : NotAPicture();
    }
    // The file ended before an IEND, which refuses it even when each chunk so far was whole.
    return NotAPicture();
}

} // namespace image
