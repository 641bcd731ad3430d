// The gate before any decoder sees a user's file. The viewer's decoder is
// the system's (OLE on Windows, Wine's on Linux), and some of its versions
// crash on files a user can easily have: a GIF without any colour table, a
// truncated one, one that claims an enormous size. So a user's file reaches
// a decoder, the system's or ours, only when its structure has been walked
// here first and found whole and sane.
//
// Accepted: GIF (every block complete; at least one image; a colour table for
// each image; sizes, frames and blocks within bounds), BMP and JPEG (headers
// complete, sizes within bounds), and, for turning into a GIF, PNG (header
// whole, every chunk in the file up to its end) and WebP (a RIFF file whose
// chunks are all whole, with a picture's size in its first). Anything else
// is not a picture for this program.
//
// The bounds keep the time to show any picture under a second. The decoder
// decodes every frame of a GIF, however small, and its bookkeeping grows
// faster than the count of frames and of extension blocks (300 000 frames of
// one pixel took 8.7 s); then it turns the picture's whole screen into a
// bitmap, which the viewer then draws. What it costs follows the pixels
// decoded, all frames together: measured under Wine 8 on two busy shared
// cores, from the click on "Ver fondo actual" to the viewer, 8 megapixels
// (2048 x 2048 in two full frames) 0.54 to 0.76 s, eight frames of
// 1024 x 1024 0.46 to 0.75 s, 4096 frames of a pixel 0.18 s. So one frame
// may have as many pixels as all frames together: a 3000 x 2000 picture
// shows, and everything the program writes (at most 1024 x 1024) shows too.
//
// Each format's walk is in a file of its own, named after what it reads
// (gif_walk, bmp_header, jpeg_markers, png_chunks, riff_chunks,
// media_brands); this is their one vocabulary and the door to them.
#pragma once

#include "base/geometry.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

namespace image {

// Larger pictures are refused: no one hangs them behind a contact list, and
// showing them takes too long.
inline constexpr int kMaxPictureSide = 16384;
inline constexpr std::uint64_t kMaxPicturePixels = 8ull * 1024 * 1024;
// Nor does anyone's picture file take more bytes than this.
inline constexpr std::uint32_t kMaxPictureFileBytes = 64u * 1024 * 1024;
// A GIF's frames, its extension blocks, and the pixels of all its frames
// together (what the decoder writes), at most.
inline constexpr std::uint32_t kMaxPictureFrames = 4096;
inline constexpr std::uint32_t kMaxPictureExtensions = 16384;
inline constexpr std::uint64_t kMaxDecodedPixels = 8ull * 1024 * 1024;
// What the decoder walks besides pixels: the sub-blocks that carry a GIF's
// comments and other programs' data, and their bytes. The system's decoder
// keeps every sub-block of an extension in a list it grows one entry at a
// time, so its cost grows with the square of their count: under Wine, 65 800
// sub-blocks before an image took 1.5 s to show, 258 000 took 22 s; 16384
// take a few hundredths. Real pictures carry a few: a comment, a loop count,
// an XMP packet of some hundred.
inline constexpr std::uint32_t kMaxExtensionSubBlocks = 16384;
inline constexpr std::uint64_t kMaxExtensionBytes = 1024 * 1024;
// A JPEG's scans, at most. A progressive JPEG is stored in several, each
// one more pass of the decoder over every block of the picture: encoders
// write 10 (libjpeg's default, which GIMP, ImageMagick and most programs use),
// Photoshop 3 to 5, cameras 1. One of 2112 scans took 20 s to decode.
inline constexpr std::uint32_t kMaxJpegScans = 64;
// A photo turned into a GIF is decoded once, off the windows' thread, and
// never shown by the viewer as it is: it may be as large as a phone's
// camera takes them (a 48-megapixel sensor's full size), and no larger, so
// that its pixels, the decoder's and the GIF's fit in a 32-bit program.
inline constexpr std::uint64_t kMaxConvertedPixels = 50ull * 1000 * 1000;

// Heic and Avif are pictures the program does not read: told as what they
// are, never as damaged.
enum class PictureKind { None, Gif, Bmp, Jpeg, Png, WebP, Heic, Avif };

// What a picture is wanted for: to be shown by the system's picture decoder
// (GIF, BMP, JPEG within the viewer's bounds), or to become the messenger's
// background (a GIF as for showing; a still BMP, JPEG, PNG or WebP within the
// converter's bounds).
enum class PictureUse { Show, Convert };

enum class PictureVerdict {
    Picture,     // the decoder may have it
    NotAPicture, // no picture the program knows, or a damaged one
    Unread,      // a picture of a format the program does not read (kind says which)
    TooLarge,    // beyond a bound: too slow to show, or too large to convert
};

// The bound a picture too large went beyond.
enum class PictureLimit {
    None,
    FileBytes,      // kMaxPictureFileBytes (the caller knows the file's length)
    Side,           // kMaxPictureSide
    Pixels,         // kMaxPicturePixels, or kMaxConvertedPixels for a picture to convert
    Frames,         // kMaxPictureFrames
    Extensions,     // kMaxPictureExtensions
    DecodedPixels,  // kMaxDecodedPixels
    SubBlocks,      // kMaxExtensionSubBlocks
    ExtensionBytes, // kMaxExtensionBytes
    Scans,          // kMaxJpegScans
};

struct PictureCheck {
    PictureVerdict verdict = PictureVerdict::NotAPicture;
    PictureKind kind = PictureKind::None;    // what the bytes say they are, whole or not
    PictureLimit limit = PictureLimit::None; // the bound met, when TooLarge
    base::PixelSize size;                    // of a picture, or of one too large (every
                                             // size a walk reads fits an int)
    std::uint32_t frames = 0;                // a GIF's, as far as the walk went
    std::uint64_t decodedPixels = 0;  // all of a GIF's frames together, as far as the walk went
    std::uint32_t subBlocks = 0;      // of a GIF's extensions, all of them
    std::uint64_t extensionBytes = 0; // of a GIF's extensions, all of them
    std::uint32_t scans = 0;          // a JPEG's
    bool transparent = false;         // a GIF's first image has a transparent colour, which shows
                                      // what the picture is drawn over
};

// What the bytes are for the decoder.
PictureCheck ExaminePicture(std::string_view bytes, PictureUse use = PictureUse::Show);

// A file's bytes the gate passed for the system's decoder, with what it
// found of them. Only ExamineToShow makes one, so that a decoder handed one
// knows the bytes were walked whole and are within every bound, and walks
// nothing again. The bytes are the caller's, and must outlive it.
class ShowablePicture {
  public:
    std::string_view bytes() const { return bytes_; }
    const PictureCheck& check() const { return check_; }

  private:
    friend std::variant<ShowablePicture, PictureCheck> ExamineToShow(std::string_view bytes);
    ShowablePicture(std::string_view bytes, const PictureCheck& check)
        : bytes_(bytes), check_(check) {}

    std::string_view bytes_;
    PictureCheck check_;
};

// The gate before the system's decoder: the picture when the bytes may be
// shown, else what the walk found of them (FileBytes for more bytes than any
// picture file may take).
std::variant<ShowablePicture, PictureCheck> ExamineToShow(std::string_view bytes);

} // namespace image
