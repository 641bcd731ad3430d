// A user's picture file decoded into an image::Picture by well-kept
// libraries: libjpeg-turbo, libpng (with zlib), libwebp, and stb_image for
// BMP, its colours made sRGB by LittleCMS. Portable: no OS calls, so that
// it is tested and fuzzed natively.
//
// What it keeps true:
// - A file is decoded whole or refused. Any warning or error of a decoder
//   (premature end, corrupt data, a CRC or Adler-32 mismatch, a header that
//   promises more data than the file holds) makes the file Damaged, and no
//   picture comes out; running out of memory is told apart from damage.
//   NOTE: a JPEG's Huffman codes fall back into step after a few wrong
//   bytes, so damage that leaves the count of blocks intact (a few bytes,
//   or some zeros in a progressive scan) shows in no decoder; a lost disk
//   cluster of zeros does, as data left over at the end of its scan.
// - Pixels are 0xAARRGGBB, not premultiplied, top row first, in the file's
//   own orientation (Exif's is not applied), and sRGB: a JPEG's, PNG's or
//   WebP's ICC profile and a PNG's gAMA and cHRM are converted from
//   (image/decode/colour.h), with relative colorimetric intent and alpha
//   untouched; a profile that cannot be used reads as sRGB, and refuses
//   nothing. BMP and GIF are sRGB as they are.
// - Nothing larger than maxPixels is allocated for the picture: a header
//   beyond it is TooLarge before any pixel is decoded. The gate in front
//   (image/picture_check.h) holds stricter bounds; this one keeps the
//   decoders safe on their own, as the fuzz targets run them.
// - A JPEG much larger than the fitting box is decoded by libjpeg's own
//   scaling (1/2, 1/4, 1/8) to the smallest size still at or above the one
//   that fits the box, so a later resampler only ever shrinks.
// - An animated WebP or APNG is refused as Unsupported, with
//   header.animated set (ReadHeader says so too): the messenger shows
//   animated GIFs only, and a still frame of an animation is not what its
//   user chose. An APNG of one frame is a still picture.
// - A PNG's chunks that say nothing about the pixels or their colour (text,
//   time, Exif, ...) are not read: nothing in them refuses a picture.
// - A JPEG without its end marker is whole when every scan it has was
//   decoded whole and they gave every coefficient its last bit; one cut
//   inside a scan, or between two scans of a progressive file, is Damaged.
// - No more than kMaxJpegScans scans of a JPEG are decoded: one with more
//   is TooLarge as the first beyond the bound is read, since each scan is
//   another pass over all of the picture's coefficients.
#pragma once

#include "image/image.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace image::decode {

enum class Format { Png, Jpeg, WebP, Bmp };

enum class Outcome {
    Picture,     // Decoded::picture holds the pixels
    Damaged,     // the file is not whole or not sound (any decoder warning or error)
    OutOfMemory, // an allocation failed, inside a decoder or here
    Unsupported, // sound as far as read, of a kind not decoded here (an animated WebP,
                 // a 12-bit JPEG, an RLE-compressed BMP, ...)
    TooLarge,    // the header's size is beyond maxPixels, or a JPEG has more than
                 // kMaxJpegScans scans; no picture was made
};

// What a file's header says, read before any pixel.
struct Header {
    int width = 0;         // the file's own size, in pixels, before any scaling
    int height = 0;        //
    bool alpha = false;    // the file may hold transparency (a WebP's or PNG's alpha or tRNS)
    bool animated = false; // a WebP or an APNG of several frames
    bool operator==(const Header&) const = default;
};

struct Decoded {
    Outcome outcome = Outcome::Damaged;
    // Filled whenever the header could be read, whatever the outcome.
    std::optional<Header> header;
    // The pixels, with Outcome::Picture only; of the scaled size for a scaled JPEG.
    Picture picture;
    // The picture is the file's size divided by this, rounded up: 2, 4 or 8
    // for a JPEG decoded at a reduced scale, 1 otherwise.
    int scaleDenominator = 1;
};

// The decoders never allocate a picture larger than this: a 48-megapixel
// sensor's photo, with room to spare.
inline constexpr std::uint64_t kMaxPixels = 64ull * 1024 * 1024;

// Nor decode more scans of a JPEG than this. Encoders write 1 (baseline) to
// a dozen or so; each scan costs a pass over all the coefficients, and a
// 50-megapixel file of 2112 scans takes some ten seconds.
inline constexpr int kMaxJpegScans = 1000;

// Decodes `bytes` as `format`. fitSide > 0 is the side of the square box the
// picture will be made to fit (only JPEG uses it, to decode at a reduced
// scale); 0 decodes at full size. Never throws.
Decoded Decode(std::string_view bytes, Format format, int fitSide = 0,
               std::uint64_t maxPixels = kMaxPixels);

// The header alone, without decoding a pixel; empty when it cannot be read
// (or for an unsupported kind, such as an RLE BMP).
std::optional<Header> ReadHeader(std::string_view bytes, Format format);

// The JPEG scale JPEG decoding uses for a picture of width x height made to
// fit a fitSide x fitSide box: the largest of 8, 4 and 2 at which the longer
// side is still at least fitSide, else 1 (also for fitSide <= 0).
int JpegScaleDenominator(int width, int height, int fitSide);

} // namespace image::decode
