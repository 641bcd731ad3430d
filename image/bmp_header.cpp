/*
 * Judges a BMP from its headers, decoding no pixel. Either of two header layouts yields size,
 * depth and compression; a size that Sized turns down is returned at once with its verdict, before
 * the checks of offset, depth, compression and row data.
 */
#include "image/bmp_header.h"

#include "image/byte_reader.h"
#include "image/picture_walk.h"

namespace image {

using walk::NotAPicture;
using walk::Sized;

PictureCheck CheckBmp(std::string_view bytes, std::uint64_t maxPixels) {
    ByteReader in(bytes);
    // ByteReader's number reads do not check the end themselves, so has(8) must cover both le32
    // calls.
    if (!in.skip(10) || !in.has(8))
        return NotAPicture();
    const std::uint32_t pixelsAt = in.le32();
    const std::uint32_t headerSize = in.le32();
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t bitCount = 0;
    std::uint32_t compression = 0;
    // This short header has no compression field: compression stays 0 and the rows are counted as
    // plain.
    if (headerSize == 12) {
        if (!in.has(8))
            return NotAPicture();
        width = in.le16();
        height = in.le16();
        in.skip(2); // planes
        bitCount = in.le16();
    } else if (headerSize >= 40 && headerSize <= 124) {
        // headerSize includes its own four bytes, already read.
        if (!in.has(headerSize - 4))
            return NotAPicture();
        const auto signedWidth = static_cast<std::int32_t>(in.le32());
        const auto signedHeight = static_cast<std::int32_t>(in.le32());
        in.skip(2); // planes
        bitCount = in.le16();
        compression = in.le32();
        // INT32_MIN has no positive counterpart, so negating it below would overflow.
        if (signedWidth <= 0 || signedHeight == 0 || signedHeight == INT32_MIN)
            return NotAPicture();
        width = static_cast<std::uint32_t>(signedWidth);
        // A negative height is a picture stored top row first.
        height = static_cast<std::uint32_t>(signedHeight < 0 ? -signedHeight : signedHeight);
    } else {
        return NotAPicture();
    }
    const PictureCheck check = Sized(width, height, maxPixels);
    if (check.verdict != PictureVerdict::Picture)
        return check;
    if (pixelsAt > bytes.size())
        return NotAPicture();
    const bool knownDepth = bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 ||
                            bitCount == 24 || bitCount == 32;
    if (!knownDepth || compression > 3)
        return NotAPicture();
    // Plain rows can be counted: every one of them must be in the file.
    if (compression == 0 || compression == 3) {
        // Rows are padded to four bytes: 5 pixels of 24 bits are 120 bits, so (120 + 31) / 32 * 4
        // gives 16 bytes.
        const std::uint64_t stride = (std::uint64_t{width} * bitCount + 31) / 32 * 4;
        if (pixelsAt + stride * height > bytes.size())
            return NotAPicture();
    }
    return check;
}

} // namespace image
