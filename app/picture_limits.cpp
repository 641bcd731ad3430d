/*
 * Builds the Spanish clause that tells which bound a picture went beyond, ready to follow the
 * picture's name in a sentence. LimitMet picks the wording from check.limit and leaves the figures
 * to the small formatters above it. File length, sides and pixel count are the picture's own; for
 * frames, extension blocks and decoded pixels only the bound is quoted.
 */
#include "app/picture_limits.h"

#include <cmath>

namespace app {

namespace {

using sys::PictureLimit;

std::string Number(std::uint64_t n) {
    return std::to_string(n);
}

std::string Size(const sys::PictureSize& size) {
    return Number(size.width) + " × " + Number(size.height);
}

// Whole megabytes: a file's rounded up, a bound's down (see Megapixels).
std::string Megabytes(std::uint64_t bytes, bool roundUp) {
    const double mb = static_cast<double>(bytes) / (1024.0 * 1024.0);
    return Number(static_cast<std::uint64_t>(roundUp ? std::ceil(mb) : std::floor(mb)));
}

} // namespace

std::string Megapixels(std::uint64_t pixels, bool roundUp) {
    // Counting in tenths, 100000 pixels each, lets one rounding settle the digit after the comma:
    // 8400001 pixels are 84.00001 tenths, so 85 and "8,5" rounded up, 84 and "8,4" rounded down.
    const double tenths = static_cast<double>(pixels) / 1e5;
    const auto whole = static_cast<std::uint64_t>(roundUp ? std::ceil(tenths) : std::floor(tenths));
    return Number(whole / 10) + (whole % 10 ? "," + Number(whole % 10) : "");
}

std::string LimitMet(const sys::PictureCheck& check, sys::PictureUse use, std::uint64_t fileBytes) {
    // Widened before the product, so that two large sides are not multiplied in a narrower type.
    const std::uint64_t pixels = std::uint64_t{check.size.width} * check.size.height;
    switch (check.limit) {
    case PictureLimit::FileBytes:
        return "ocupa " + Megabytes(fileBytes, true) + " MB, y Velmora admite archivos de hasta " +
               Megabytes(sys::kMaxPictureFileBytes, false) + " MB";
    case PictureLimit::Side:
        return "mide " + Size(check.size) + " píxeles, y Velmora admite hasta " +
               Number(sys::kMaxPictureSide) + " píxeles de lado";
    case PictureLimit::Pixels:
        // A still picture to be converted has its own bound; a GIF, even under Convert, is held to
        // the one below.
        if (use == sys::PictureUse::Convert && check.kind != sys::PictureKind::Gif)
            return "tiene " + Megapixels(pixels, true) + " megapíxeles (" + Size(check.size) +
                   "), y Velmora admite fotos de hasta " +
                   Megapixels(sys::kMaxConvertedPixels, false) + " megapíxeles";
        return "tiene " + Megapixels(pixels, true) + " megapíxeles (" + Size(check.size) +
               "), y Velmora admite imágenes de hasta " +
               Megapixels(sys::kMaxPicturePixels, false) +
               " megapíxeles, que se muestran en menos de un segundo";
    case PictureLimit::Frames:
        return "tiene más de " + Number(sys::kMaxPictureFrames) +
               " fotogramas, y Velmora admite hasta " + Number(sys::kMaxPictureFrames);
    case PictureLimit::Extensions:
        return "tiene más de " + Number(sys::kMaxPictureExtensions) +
               " bloques de extensión (comentarios, datos de otros programas...), y Velmora "
               "admite hasta " +
               Number(sys::kMaxPictureExtensions);
    case PictureLimit::DecodedPixels:
        return "tiene fotogramas que suman más de " + Megapixels(sys::kMaxDecodedPixels, false) +
               " megapíxeles, y Velmora admite hasta " + Megapixels(sys::kMaxDecodedPixels, false) +
               ", que se muestran en menos de un segundo";
    case PictureLimit::None:
        break;
    }
    // Reached when no limit was recorded; the words still complete the caller's sentence.
    return "es demasiado grande";
}

} // namespace app
