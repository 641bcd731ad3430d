/*
 * Turns the bytes of a still picture's file into the bytes of a GIF: decode, check, fit, orient,
 * reduce to a palette, encode. The kind is first mapped to a decoder format, and a kind without
 * one ends as Unsupported before the decoder is called. Failures come back as an outcome with no
 * bytes, except lack of memory, which is thrown.
 */
#include "app/picture_conversion.h"

#include "image/exif.h"
#include "image/image.h"
#include "image/orientation.h"
#include "image/resample.h"

#include <new>
#include <optional>
#include <utility>

namespace app {

using image::decode::Format;
using image::decode::Outcome;

std::optional<Format> DecodeFormat(image::PictureKind kind) {
    switch (kind) {
    case image::PictureKind::Png:
        return Format::Png;
    case image::PictureKind::Jpeg:
        return Format::Jpeg;
    case image::PictureKind::Bmp:
        return Format::Bmp;
    case image::PictureKind::WebP:
        return Format::WebP;
    case image::PictureKind::Gif:
    case image::PictureKind::Heic:
    case image::PictureKind::Avif:
    case image::PictureKind::None:
        break;
    }
    return std::nullopt;
}

MadeGif MadeIntoGif(sys::PictureDecoder& decoder, base::Parallel& parallel, std::string_view bytes,
                    image::PictureKind kind) {
    const std::optional<Format> format = DecodeFormat(kind);
    if (!format)
        return {.outcome = Outcome::Unsupported};
    image::IndexedPicture indexed;
    {
        image::decode::Decoded decoded = decoder.decode(bytes, *format, image::kFittedSide);
        // Thrown like a failed allocation, so the gate's one handler for std::bad_alloc answers
        // both with NoMemory.
        if (decoded.outcome == Outcome::OutOfMemory)
            throw std::bad_alloc();
        const image::Picture& pixels = decoded.picture;
        // A 3 x 2 picture must hold exactly 6 pixels; the sides are widened first so that the
        // product is computed in size_t.
        const bool whole = pixels.width > 0 && pixels.height > 0 &&
                           pixels.pixels.size() == static_cast<std::size_t>(pixels.width) *
                                                       static_cast<std::size_t>(pixels.height);
        // A decode reported as Picture whose pixels do not match its sides becomes Damaged; other
        // outcomes pass through. Without a header, animated stays false.
        if (decoded.outcome != Outcome::Picture || !whole)
            return {.outcome =
                        decoded.outcome == Outcome::Picture ? Outcome::Damaged : decoded.outcome,
                    .animated = decoded.header && decoded.header->animated};
        // Fitted to the box before it is turned: the box is square, so the
        // turned picture is the same, and only the small one is turned.
        image::Picture picture =
            image::FitWithin(std::move(decoded.picture), image::kFittedSide, parallel);
        // The orientation comes from the file's bytes, not from the decoded pixels.
        picture = image::Oriented(std::move(picture), image::ExifOrientation(bytes, kind));
        indexed = image::Quantise(picture, parallel);
    } // the full-colour pixels go before the file is written
    const std::vector<std::uint8_t> gif = image::EncodeGif(indexed);
    return {.outcome = Outcome::Picture, .bytes = std::string(gif.begin(), gif.end())};
}

} // namespace app
