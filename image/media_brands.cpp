/*
 * Tells HEIF and AVIF pictures by the brands listed in the "ftyp" box that opens the file.
 */
#include "image/media_brands.h"

#include "image/byte_reader.h"

#include <cstddef>
#include <cstdint>

namespace image {

PictureKind MediaFileKind(std::string_view bytes) {
    if (bytes.size() < 16 || bytes.substr(4, 4) != "ftyp")
        return PictureKind::None;
    ByteReader in(bytes);
    const std::uint32_t size = in.be32();
    // The box's header, major brand and minor version take 16 bytes, and a box that ends within
    // the file keeps every brand read below inside it. A size of 24 gives brands at 8, 16 and 20.
    if (size < 16 || size > bytes.size())
        return PictureKind::None;
    bool heif = false;
    bool avif = false;
    for (std::size_t at = 8; at + 4 <= size; at += 4) {
        if (at == 12)
            continue; // the minor version
        const std::string_view brand = bytes.substr(at, 4);
        avif = avif || brand == "avif" || brand == "avis";
        heif = heif || brand == "heic" || brand == "heix" || brand == "heim" || brand == "heis" ||
               brand == "hevc" || brand == "hevx" || brand == "hevm" || brand == "hevs" ||
               brand == "mif1" || brand == "msf1";
    }
    // An AVIF file also names the HEIF container's generic brands.
    return avif ? PictureKind::Avif : heif ? PictureKind::Heic : PictureKind::None;
}

} // namespace image
