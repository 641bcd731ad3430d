/*
 * Finds the Exif block of a JPEG or WebP and reads one tag from its TIFF data. Each container has
 * its own way to the block, and both then pass a view starting at the TIFF byte-order mark to the
 * same parser, since offsets inside count from there. Nothing is copied or kept between calls, and
 * failed checks give 1 instead of an error.
 */
#include "image/exif.h"

#include "image/jpeg_markers.h"
#include "image/riff_chunks.h"

#include <cstdint>

namespace image {
namespace {

constexpr int kAsStored = 1;
constexpr std::uint16_t kOrientationTag = 0x0112;
// The explicit length keeps the two NULs, at which a plain C string would end.
constexpr std::string_view kExifStart("Exif\0\0", 6);

// Builds the value from its most significant byte down, so little-endian fields are read
// backwards: 2A 00 gives 0x002A, 42. The caller must have checked that at + size lies within
// bytes.
std::uint32_t Number(std::string_view bytes, std::size_t at, int size, bool bigEndian) {
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i) {
        const auto byte = static_cast<std::uint8_t>(bytes[at + (bigEndian ? i : size - 1 - i)]);
        value = (value << 8) | byte;
    }
    return value;
}

// The orientation in the first directory of an Exif block's TIFF data.
int TiffOrientation(std::string_view tiff) {
    if (tiff.size() < 8 || !(tiff.starts_with("MM") || tiff.starts_with("II")))
        return kAsStored;
    const bool big = tiff[0] == 'M';
    if (Number(tiff, 2, 2, big) != 42)
        return kAsStored;
    const std::uint32_t directory = Number(tiff, 4, 4, big);
    // The size is at least 8 here, so the subtraction cannot wrap, and the two count bytes read
    // next are in range.
    if (directory > tiff.size() - 2)
        return kAsStored;
    const std::uint32_t entries = Number(tiff, directory, 2, big);
    for (std::uint32_t i = 0; i < entries; ++i) {
        const std::size_t entry = directory + 2 + std::size_t{i} * 12;
        // The entry count is the file's own claim; a directory cut short still yields the entries
        // that fit whole.
        if (entry + 12 > tiff.size())
            break;
        if (Number(tiff, entry, 2, big) != kOrientationTag)
            continue;
        // A SHORT, held in the entry's first two value bytes.
        const std::uint32_t type = Number(tiff, entry + 2, 2, big);
        const std::uint32_t value = Number(tiff, entry + 8, 2, big);
        return type == 3 && value >= 1 && value <= 8 ? static_cast<int>(value) : kAsStored;
    }
    return kAsStored;
}

} // namespace

int JpegOrientation(std::string_view bytes) {
    if (!bytes.starts_with("\xFF\xD8"))
        return kAsStored;
    int orientation = kAsStored;
    // The Exif block comes among the markers before the image data.
    WalkJpegMarkers(bytes, [&](std::uint8_t marker, std::string_view data) {
        if (marker == kJpegStartOfScan)
            return false;
        if (marker != kJpegApp1 || !data.starts_with(kExifStart))
            return true;
        // The first Exif segment settles the answer, even when its TIFF data gives only the
        // default.
        orientation = TiffOrientation(data.substr(kExifStart.size()));
        return false;
    });
    return orientation;
}

int WebpOrientation(std::string_view bytes) {
    std::string_view tiff = ExtendedWebpChunk(bytes, kWebpExifFlag, "EXIF");
    // Some writers put JPEG's Exif start before the TIFF data.
    if (tiff.starts_with(kExifStart))
        tiff.remove_prefix(kExifStart.size());
    return tiff.empty() ? kAsStored : TiffOrientation(tiff);
}

int ExifOrientation(std::string_view bytes, PictureKind kind) {
    switch (kind) {
    case PictureKind::Jpeg:
        return JpegOrientation(bytes);
    case PictureKind::WebP:
        return WebpOrientation(bytes);
    case PictureKind::None:
    case PictureKind::Gif:
    case PictureKind::Bmp:
    case PictureKind::Png:
    case PictureKind::Heic:
    case PictureKind::Avif:
        break;
    }
    return kAsStored;
}

} // namespace image
