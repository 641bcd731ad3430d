// Feeds arbitrary files to the picture gate and the Exif reader. Whatever
// they hold, the walks must end, stay inside the bytes (the sanitizers
// watch), and let through only pictures within the bounds the decoders are
// promised: for showing, size, frames and the pixels of all frames together;
// for turning into a GIF, size. The gate's answers must agree, a GIF walked
// in pieces as in memory, and an orientation is always one Exif names.
#include "image/exif.h"
#include "image/gif_walk.h"
#include "image/picture_check.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string_view>
#include <variant>

namespace {

void Require(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const image::PictureCheck examined = image::ExaminePicture(bytes);
    const auto shown = image::ExamineToShow(bytes);
    const auto* showable = std::get_if<image::ShowablePicture>(&shown);
    const auto checked =
        showable ? std::optional(showable->check().size) : std::optional<base::PixelSize>();
    Require(checked.has_value() == (examined.verdict == image::PictureVerdict::Picture));
    // A picture too large names the bound it met; any other names none.
    Require((examined.verdict == image::PictureVerdict::TooLarge) ==
            (examined.limit != image::PictureLimit::None));
    if (checked) {
        const auto pixels = static_cast<std::uint64_t>(checked->width) *
                            static_cast<std::uint64_t>(checked->height);
        Require(checked->width > 0 && checked->height > 0);
        Require(checked->width <= image::kMaxPictureSide &&
                checked->height <= image::kMaxPictureSide);
        Require(pixels <= image::kMaxPicturePixels);
        Require(examined.frames <= image::kMaxPictureFrames);
        Require(examined.decodedPixels <= image::kMaxDecodedPixels);
        if (bytes.starts_with("GIF"))
            Require(examined.frames > 0 && examined.decodedPixels >= examined.frames);
    }
    const image::PictureCheck converted = image::ExaminePicture(bytes, image::PictureUse::Convert);
    if (converted.verdict == image::PictureVerdict::Picture) {
        Require(converted.size.width > 0 && converted.size.height > 0);
        Require(converted.size.width <= image::kMaxPictureSide &&
                converted.size.height <= image::kMaxPictureSide);
        Require(static_cast<std::uint64_t>(converted.size.width) *
                    static_cast<std::uint64_t>(converted.size.height) <=
                image::kMaxConvertedPixels);
    }
    if (image::IsGifStart(bytes)) {
        // Walked in pieces that end anywhere, a GIF is judged as in memory.
        const std::size_t piece = 1 + (size % 13);
        std::size_t at = 0;
        const image::PictureCheck pieces = image::ExamineGifPieces(size, [&](std::span<char> into) {
            const std::size_t n = std::min({piece, into.size(), size - at});
            std::copy_n(bytes.data() + at, n, into.data());
            at += n;
            return n;
        });
        Require(pieces.verdict == examined.verdict && pieces.size == examined.size &&
                pieces.frames == examined.frames && pieces.decodedPixels == examined.decodedPixels);
    }
    for (const image::PictureKind kind : {image::PictureKind::Jpeg, image::PictureKind::WebP}) {
        const int orientation = image::ExifOrientation(bytes, kind);
        Require(orientation >= 1 && orientation <= 8);
    }
    return 0;
}
