#include "app/picture_conversion.h"

#include "image/image.h"
#include "image/orientation.h"
#include "image/resample.h"
#include "sys/exif_orientation.h"

#include <utility>

namespace app {

std::optional<std::string> MadeIntoGif(sys::PictureDecoder& decoder, std::string_view bytes,
                                       sys::PictureKind kind) {
    image::IndexedPicture indexed;
    {
        std::optional<image::Picture> decoded = decoder.decode(bytes);
        if (!decoded || decoded->width <= 0 || decoded->height <= 0 ||
            decoded->pixels.size() != static_cast<std::size_t>(decoded->width) *
                                          static_cast<std::size_t>(decoded->height))
            return std::nullopt;
        // Fitted to the box before it is turned: the box is square, so the
        // turned picture is the same, and only the small one is turned.
        image::Picture picture = image::FitWithin(std::move(*decoded), image::kFittedSide);
        if (kind == sys::PictureKind::Jpeg)
            picture = image::Oriented(std::move(picture), sys::JpegOrientation(bytes));
        indexed = image::Quantise(picture);
    } // the full-colour pixels go before the file is written
    const std::vector<std::uint8_t> gif = image::EncodeGif(indexed);
    return std::string(gif.begin(), gif.end());
}

} // namespace app
