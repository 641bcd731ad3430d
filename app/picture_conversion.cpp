#include "app/picture_conversion.h"

#include "image/image.h"
#include "image/orientation.h"
#include "image/resample.h"
#include "sys/services/exif_orientation.h"

#include <utility>

namespace app {

MadeGif MadeIntoGif(sys::PictureDecoder& decoder, std::string_view bytes, sys::PictureKind kind) {
    image::IndexedPicture indexed;
    {
        sys::DecodedPicture decoded = decoder.decode(bytes, kind, image::kFittedSide);
        const image::Picture& pixels = decoded.picture;
        const bool whole = pixels.width > 0 && pixels.height > 0 &&
                           pixels.pixels.size() == static_cast<std::size_t>(pixels.width) *
                                                       static_cast<std::size_t>(pixels.height);
        if (decoded.outcome != sys::DecodedPicture::Outcome::Picture || !whole)
            return {decoded.outcome == sys::DecodedPicture::Outcome::Picture
                        ? sys::DecodedPicture::Outcome::Damaged
                        : decoded.outcome,
                    {}};
        // Fitted to the box before it is turned: the box is square, so the
        // turned picture is the same, and only the small one is turned.
        image::Picture picture = image::FitWithin(std::move(decoded.picture), image::kFittedSide);
        picture = image::Oriented(std::move(picture), sys::ExifOrientation(bytes, kind));
        indexed = image::Quantise(picture);
    } // the full-colour pixels go before the file is written
    const std::vector<std::uint8_t> gif = image::EncodeGif(indexed);
    return {sys::DecodedPicture::Outcome::Picture, std::string(gif.begin(), gif.end())};
}

} // namespace app
