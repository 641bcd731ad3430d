/*
 * Words a picture check's result in Spanish. LimitMet picks by check.limit a clause with no
 * subject and no final full stop, and BeyondBounds sets the quoted path before it and advice after
 * it, so a change to a clause must still read well inside that sentence. The helpers hold no
 * state: they turn counts into text, and the caller tells them which way to round.
 */
#include "app/picture_limits.h"

#include "sys/services/text.h"

#include <cmath>

namespace app {

namespace {

using image::PictureLimit;

std::string Number(std::uint64_t n) {
    return std::to_string(n);
}

std::string Size(const base::PixelSize& size) {
    return Number(size.width) + " × " + Number(size.height);
}

// Whole megabytes: a file's rounded up, a bound's down (see Megapixels).
std::string Megabytes(std::uint64_t bytes, bool roundUp) {
    // 5,000,000 bytes are about 4.77 MB: 5 when rounded up, 4 when rounded down.
    const double mb = static_cast<double>(bytes) / (1024.0 * 1024.0);
    return Number(static_cast<std::uint64_t>(roundUp ? std::ceil(mb) : std::floor(mb)));
}

// A count in units of `unit`, to a tenth, Spanish style ("8", "8,4").
std::string Tenths(std::uint64_t count, double unit, bool roundUp) {
    // Scaled by ten before rounding, so that whole and tenth come from one integer. 8,000,001
    // pixels over 1e6 give 80.00001: rounded up that is 81, "8,1"; rounded down it is 80, and the
    // zero tenth is dropped with its comma, "8".
    const double tenths = static_cast<double>(count) * 10.0 / unit;
    const auto whole = static_cast<std::uint64_t>(roundUp ? std::ceil(tenths) : std::floor(tenths));
    return Number(whole / 10) + (whole % 10 ? "," + Number(whole % 10) : "");
}

} // namespace

std::string Megapixels(std::uint64_t pixels, bool roundUp) {
    return Tenths(pixels, 1e6, roundUp);
}

std::string LimitMet(const image::PictureCheck& check, image::PictureUse use,
                     std::uint64_t fileBytes) {
    // Widened before multiplying: 50000 × 50000 is 2,500,000,000, more than a 32-bit int holds.
    const auto pixels = static_cast<std::uint64_t>(check.size.width) *
                        static_cast<std::uint64_t>(check.size.height);
    switch (check.limit) {
    case PictureLimit::FileBytes:
        return "ocupa " + Megabytes(fileBytes, true) + " MB, y Velmora admite archivos de hasta " +
               Megabytes(image::kMaxPictureFileBytes, false) + " MB";
    case PictureLimit::Side:
        return "mide " + Size(check.size) + " píxeles, y Velmora admite hasta " +
               Number(image::kMaxPictureSide) + " píxeles de lado";
    case PictureLimit::Pixels:
        // Only a picture to be converted that is not a GIF is told of kMaxConvertedPixels. A GIF,
        // or a picture for another use, gets kMaxPicturePixels below, so use must be the one the
        // picture was checked for.
        if (use == image::PictureUse::Convert && check.kind != image::PictureKind::Gif)
            return "tiene " + Megapixels(pixels, true) + " megapíxeles (" + Size(check.size) +
                   "), y Velmora admite fotos de hasta " +
                   Megapixels(image::kMaxConvertedPixels, false) + " megapíxeles";
        return "tiene " + Megapixels(pixels, true) + " megapíxeles (" + Size(check.size) +
               "), y Velmora admite imágenes de hasta " +
               Megapixels(image::kMaxPicturePixels, false) +
               " megapíxeles, que se muestran en menos de un segundo";
    case PictureLimit::Frames:
        // The text gives no count of the picture's own, only that it is above the bound.
        return "tiene más de " + Number(image::kMaxPictureFrames) +
               " fotogramas, y Velmora admite hasta " + Number(image::kMaxPictureFrames);
    case PictureLimit::Extensions:
        return "tiene más de " + Number(image::kMaxPictureExtensions) +
               " bloques de extensión (comentarios, datos de otros programas...), y Velmora "
               "admite hasta " +
               Number(image::kMaxPictureExtensions);
    case PictureLimit::DecodedPixels:
        // The bound stands on both sides, rounded down each time, so "más de" holds for a sum
        // above it.
        return "tiene fotogramas que suman más de " + Megapixels(image::kMaxDecodedPixels, false) +
               " megapíxeles, y Velmora admite hasta " +
               Megapixels(image::kMaxDecodedPixels, false) +
               ", que se muestran en menos de un segundo";
    case PictureLimit::SubBlocks:
        return "guarda sus comentarios y los datos de otros programas en " +
               Number(check.subBlocks) + " trozos, y Velmora admite hasta " +
               Number(image::kMaxExtensionSubBlocks) +
               ", para que se muestre en menos de un segundo";
    case PictureLimit::ExtensionBytes:
        // Megabytes here are 1024 × 1024 bytes, with a tenth: 1,100,000 bytes read "1,1" rounded
        // up.
        return "lleva " + Tenths(check.extensionBytes, 1024.0 * 1024.0, true) +
               " MB de comentarios y datos de otros programas, y Velmora admite hasta " +
               Tenths(image::kMaxExtensionBytes, 1024.0 * 1024.0, false) +
               " MB, para que se muestre en menos de un segundo";
    case PictureLimit::Scans:
        return "está guardada en " + Number(check.scans) +
               " pasadas (es un JPEG progresivo), y Velmora admite hasta " +
               Number(image::kMaxJpegScans) + ", para que se lea en un momento";
    // With no default label, a compiler that warns of unhandled enumerators can point out a limit
    // added without words.
    case PictureLimit::None:
        break;
    }
    return "es demasiado grande";
}

std::string BeyondBounds(const image::PictureCheck& check, std::uint64_t fileBytes,
                         const std::string& path) {
    // A background is judged as a picture to convert, which decides the bound quoted for Pixels.
    const std::string met = LimitMet(check, image::PictureUse::Convert, fileBytes);
    switch (check.limit) {
    case PictureLimit::Extensions:
    case PictureLimit::SubBlocks:
    case PictureLimit::ExtensionBytes:
        // What makes it slow is not the picture: saved again, it goes.
        return sys::QuotedPath(path) + " no se puede usar de fondo: " + met +
               ". Ábrela con un editor de imágenes, guárdala de nuevo como GIF y elige esa copia.";
    // Passes belong to a JPEG, so the copy is to be saved as one, not as a GIF.
    case PictureLimit::Scans:
        return sys::QuotedPath(path) + " no se puede usar de fondo: " + met +
               ". Ábrela con un editor de imágenes, guárdala de nuevo como JPEG y elige esa "
               "copia.";
    default:
        return sys::QuotedPath(path) + " es demasiado grande: " + met +
               ". Elige una imagen más pequeña.";
    }
}

} // namespace app
