#include "image/gif_walk.h"

#include "image/picture_walk.h"

#include <cstddef>

namespace image {
namespace {

using walk::NotAPicture;
using walk::Refused;
using walk::Sized;
using walk::TooLarge;

// A chain of data sub-blocks, ended by an empty one.
template <class In> bool SkipSubBlocks(In& in) {
    while (in.has(1)) {
        const std::uint8_t length = in.u8();
        if (length == 0)
            return true;
        if (!in.skip(length))
            return false;
    }
    return false;
}

// The same for an extension's, counted into check as they go by.
template <class In> bool SkipExtensionSubBlocks(In& in, PictureCheck& check) {
    while (in.has(1)) {
        const std::uint8_t length = in.u8();
        if (length == 0)
            return true;
        ++check.subBlocks;
        check.extensionBytes += length;
        if (!in.skip(length))
            return false;
    }
    return false;
}

constexpr std::uint8_t kGraphicControl = 0xF9;

std::size_t ColourTableBytes(std::uint8_t packed) {
    return (packed & 0x80) ? 3u * (2u << (packed & 0x07)) : 0;
}

template <class In> PictureCheck WalkGif(In& in) {
    if (!in.skip(6) || !in.has(7))
        return NotAPicture();
    const std::uint32_t width = in.le16();
    const std::uint32_t height = in.le16();
    const std::uint8_t packed = in.u8();
    in.skip(2); // background colour, aspect ratio
    PictureCheck check = Sized(width, height);
    if (check.verdict != PictureVerdict::Picture)
        return check;
    const bool globalTable = (packed & 0x80) != 0;
    if (!in.skip(ColourTableBytes(packed)))
        return NotAPicture();

    std::uint32_t extensions = 0;
    // What the decoder walks besides pixels is judged once all of it is
    // counted, so that the user reads the picture's own figure.
    const auto whole = [&] {
        if (check.frames == 0)
            return Refused(check, PictureVerdict::NotAPicture);
        if (check.subBlocks > kMaxExtensionSubBlocks)
            return TooLarge(check, PictureLimit::SubBlocks);
        if (check.extensionBytes > kMaxExtensionBytes)
            return TooLarge(check, PictureLimit::ExtensionBytes);
        return check;
    };
    while (true) {
        // A file that ends cleanly after a whole image lacks only its trailer,
        // which decoders forgive.
        if (in.atEnd())
            return whole();
        switch (in.u8()) {
        case 0x21: // extension: a label, then sub-blocks
            if (++extensions > kMaxPictureExtensions)
                return TooLarge(check, PictureLimit::Extensions);
            if (!in.has(1))
                return Refused(check, PictureVerdict::NotAPicture);
            // The shown picture is the first image: the last graphic control
            // before it says whether a colour of it is transparent.
            if (in.u8() == kGraphicControl && check.frames == 0 && in.has(2)) {
                const std::uint8_t length = in.u8();
                if (length == 0)
                    break;
                ++check.subBlocks;
                check.extensionBytes += length;
                check.transparent = (in.u8() & 0x01) != 0;
                if (!in.skip(length - 1u))
                    return Refused(check, PictureVerdict::NotAPicture);
            }
            if (!SkipExtensionSubBlocks(in, check))
                return Refused(check, PictureVerdict::NotAPicture);
            break;
        case 0x2C: { // image
            if (!in.has(9))
                return Refused(check, PictureVerdict::NotAPicture);
            const std::uint32_t left = in.le16();
            const std::uint32_t top = in.le16();
            const std::uint32_t w = in.le16();
            const std::uint32_t h = in.le16();
            const std::uint8_t imagePacked = in.u8();
            if (w == 0 || h == 0 || left + w > width || top + h > height)
                return Refused(check, PictureVerdict::NotAPicture);
            if (!globalTable && !(imagePacked & 0x80))
                // no colours at all: some decoders crash on it
                return Refused(check, PictureVerdict::NotAPicture);
            if (!in.skip(ColourTableBytes(imagePacked)) || !in.has(1))
                return Refused(check, PictureVerdict::NotAPicture);
            const std::uint8_t codeSize = in.u8();
            if (codeSize < 1 || codeSize > 8 || !SkipSubBlocks(in))
                return Refused(check, PictureVerdict::NotAPicture);
            ++check.frames;
            check.decodedPixels += std::uint64_t{w} * h;
            if (check.frames > kMaxPictureFrames)
                return TooLarge(check, PictureLimit::Frames);
            if (check.decodedPixels > kMaxDecodedPixels)
                return TooLarge(check, PictureLimit::DecodedPixels);
            break;
        }
        case 0x3B: // trailer
            return whole();
        default:
            return Refused(check, PictureVerdict::NotAPicture);
        }
    }
}

} // namespace

bool IsGifStart(std::string_view start) {
    return start.starts_with("GIF87a") || start.starts_with("GIF89a");
}

PictureCheck CheckGif(std::string_view bytes) {
    ByteReader in(bytes);
    PictureCheck check = WalkGif(in);
    check.kind = PictureKind::Gif;
    return check;
}

PictureCheck ExamineGifPieces(std::uint64_t length, const NextPiece& next) {
    PieceReader in(length, next);
    PictureCheck check = WalkGif(in);
    check.kind = PictureKind::Gif;
    if (in.cut() && check.verdict == PictureVerdict::Picture)
        check.verdict = PictureVerdict::NotAPicture;
    return check;
}

} // namespace image
