// Feeds arbitrary files to the picture gate. Whatever they hold, the walk must
// end, stay inside the bytes (the sanitizers watch), and let through only
// pictures within the bounds the decoder is promised: size, frames, and the
// pixels of all frames together. Its two answers must agree.
#include "sys/services/exif_orientation.h"
#include "sys/services/picture_check.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

namespace {

void Require(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const sys::PictureCheck examined = sys::ExaminePicture(bytes);
    const auto checked = sys::CheckPicture(bytes);
    Require(checked.has_value() == (examined.verdict == sys::PictureVerdict::Picture));
    // A picture too large names the bound it met; any other names none.
    Require((examined.verdict == sys::PictureVerdict::TooLarge) ==
            (examined.limit != sys::PictureLimit::None));
    if (checked) {
        const std::uint64_t pixels = std::uint64_t{checked->width} * checked->height;
        Require(checked->width > 0 && checked->height > 0);
        Require(checked->width <= sys::kMaxPictureSide && checked->height <= sys::kMaxPictureSide);
        Require(pixels <= sys::kMaxPicturePixels);
        Require(examined.frames <= sys::kMaxPictureFrames);
        Require(examined.decodedPixels <= sys::kMaxDecodedPixels);
        if (bytes.starts_with("GIF"))
            Require(examined.frames > 0 && examined.decodedPixels >= examined.frames);
    }
    const sys::PictureCheck converted = sys::ExaminePicture(bytes, sys::PictureUse::Convert);
    if (converted.verdict == sys::PictureVerdict::Picture) {
        Require(converted.size.width > 0 && converted.size.height > 0);
        Require(converted.size.width <= sys::kMaxPictureSide &&
                converted.size.height <= sys::kMaxPictureSide);
        Require(std::uint64_t{converted.size.width} * converted.size.height <=
                sys::kMaxConvertedPixels);
    }
    if (sys::IsGifStart(bytes)) {
        // Walked in pieces that end anywhere, a GIF is judged as in memory.
        const std::size_t piece = 1 + (size % 13);
        std::size_t at = 0;
        const sys::PictureCheck pieces = sys::ExamineGifPieces(size, [&](std::span<char> into) {
            const std::size_t n = std::min({piece, into.size(), size - at});
            std::copy_n(bytes.data() + at, n, into.data());
            at += n;
            return n;
        });
        Require(pieces.verdict == examined.verdict && pieces.size == examined.size &&
                pieces.frames == examined.frames && pieces.decodedPixels == examined.decodedPixels);
    }
    for (const sys::PictureKind kind : {sys::PictureKind::Jpeg, sys::PictureKind::WebP}) {
        const int orientation = sys::ExifOrientation(bytes, kind);
        Require(orientation >= 1 && orientation <= 8);
    }
    return 0;
}
