// The gate before the platform's picture decoder. The decoder is the system's
// (OLE on Windows, Wine's on Linux), and some of its versions crash on files
// a user can easily have: a GIF without any colour table, a truncated one, one
// that claims an enormous size. So a user's file reaches the decoder only when
// its structure has been walked here first and found whole and sane.
//
// Accepted: GIF (every block complete; at least one image; a colour table for
// each image; sizes within bounds), BMP and JPEG (headers complete, sizes
// within bounds). Anything else is not a picture for this program.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace sys {

struct PictureSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool operator==(const PictureSize&) const = default;
};

// Larger pictures are refused: no one hangs them behind a contact list, and
// decoding them would take gigabytes.
inline constexpr std::uint32_t kMaxPictureSide = 16384;
inline constexpr std::uint64_t kMaxPicturePixels = 64ull * 1024 * 1024;
// Nor does anyone's picture file take more bytes than this.
inline constexpr std::uint32_t kMaxPictureFileBytes = 64u * 1024 * 1024;

// The picture's size when the bytes may be handed to the decoder; empty when
// they are no picture the program takes.
std::optional<PictureSize> CheckPicture(std::string_view bytes);

} // namespace sys
