/*
 * Chooses a format's walk by the file's first bytes and passes on its answer, marked with the
 * kind. ExamineToShow tests the length, then asks ExaminePicture with its default use, Show, and
 * makes a ShowablePicture only of a Picture verdict.
 */
#include "image/picture_check.h"

#include "image/bmp_header.h"
#include "image/gif_walk.h"
#include "image/jpeg_markers.h"
#include "image/media_brands.h"
#include "image/png_chunks.h"
#include "image/riff_chunks.h"

namespace image {

PictureCheck ExaminePicture(std::string_view bytes, PictureUse use) {
    const std::uint64_t stillPixels =
        use == PictureUse::Convert ? kMaxConvertedPixels : kMaxPicturePixels;
    // Bytes that match no branch keep these defaults, NotAPicture and kind None; so does a PNG
    // wanted for Show, as its branch asks for Convert.
    PictureCheck check;
    if (IsGifStart(bytes)) {
        return CheckGif(bytes);
    } else if (bytes.starts_with("BM")) {
        check = CheckBmp(bytes, stillPixels);
        // Set after the walk, whose answer replaces the whole of check; a refused file still tells
        // its kind.
        check.kind = PictureKind::Bmp;
    } else if (bytes.starts_with("\xFF\xD8")) {
        check = CheckJpeg(bytes, stillPixels);
        check.kind = PictureKind::Jpeg;
    } else if (use == PictureUse::Convert && bytes.starts_with(kPngSignature)) {
        check = CheckPng(bytes, stillPixels);
        check.kind = PictureKind::Png;
    } else if (use == PictureUse::Convert && bytes.size() >= 12 && bytes.starts_with("RIFF") &&
               bytes.substr(8, 4) == "WEBP") {
        check = CheckWebp(bytes, stillPixels);
        check.kind = PictureKind::WebP;
    } else if (const PictureKind media = MediaFileKind(bytes); media != PictureKind::None) {
        check.verdict = PictureVerdict::Unread;
        check.kind = media;
    }
    return check;
}

std::variant<ShowablePicture, PictureCheck> ExamineToShow(std::string_view bytes) {
    // Tested before any walk, so the kind stays None here. Exactly 64 MiB still passes.
    if (bytes.size() > kMaxPictureFileBytes) {
        PictureCheck check;
        check.verdict = PictureVerdict::TooLarge;
        check.limit = PictureLimit::FileBytes;
        return check;
    }
    const PictureCheck check = ExaminePicture(bytes);
    if (check.verdict != PictureVerdict::Picture)
        return check;
    return ShowablePicture(bytes, check);
}

} // namespace image
