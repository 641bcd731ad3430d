// A decoded picture's colours made sRGB, by LittleCMS, right after its
// decoder: the messenger and the GIF it shows know no other colour space.
// Portable: no OS calls.
//
// What it keeps true:
// - What a file says of its colours is taken in the order PNG gives it: an
//   ICC profile, else an sRGB mark, else a gamma (with its chromaticities,
//   or sRGB's primaries without them), else nothing, which is sRGB. A gamma
//   of 1/2.2 over sRGB's primaries (or none) is what writers that mean sRGB
//   write, and is sRGB.
// - A profile that is damaged, not of RGB (a grey or CMYK one), or that
//   LittleCMS cannot use never refuses a picture: its pixels are read as
//   sRGB. So is one that converts every colour to itself within half an
//   8-bit level, and then no pixel is touched.
// - The intent is relative colorimetric (the paper's white is the screen's
//   white); alpha is copied untouched, never premultiplied.
#pragma once

#include "image/image.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace image::decode::detail {

// CIE xy of a white and three primaries, as PNG's cHRM gives them.
struct Chromaticities {
    double whiteX = 0, whiteY = 0;
    double redX = 0, redY = 0;
    double greenX = 0, greenY = 0;
    double blueX = 0, blueY = 0;
};

// What a file says of its colours; all empty is sRGB.
struct ColourTags {
    std::string_view profile; // an embedded ICC profile's bytes
    bool srgb = false;        // marked sRGB outright (PNG's sRGB chunk)
    // PNG's gAMA: the power the samples were encoded with from linear light
    // (1/2.2 for most files), 0 for none.
    double gamma = 0;
    std::optional<Chromaticities> chromaticities; // PNG's cHRM, used with a gamma
};

// How the pixels handed to a conversion are laid out.
enum class Samples {
    Argb8,  // 0xAARRGGBB values, converted in place
    Rgba16, // red, green, blue, alpha, 16 bits each in this machine's order
};

// The conversion of a file's colours into sRGB; empty (false) when there is
// none to make, by the rules above. Not copyable: it owns LittleCMS's
// transform.
class SrgbConversion {
  public:
    SrgbConversion() = default;
    SrgbConversion(const ColourTags& tags, Samples samples) noexcept;
    SrgbConversion(SrgbConversion&& other) noexcept;
    SrgbConversion& operator=(SrgbConversion&& other) noexcept;
    SrgbConversion(const SrgbConversion&) = delete;
    SrgbConversion& operator=(const SrgbConversion&) = delete;
    ~SrgbConversion();

    explicit operator bool() const noexcept { return transform_ != nullptr; }

    // Samples::Argb8: count pixels, in place.
    void convert(std::uint32_t* pixels, std::size_t count) const noexcept;
    // Samples::Rgba16: count pixels of rgba into 0xAARRGGBB values at out.
    void convert(const std::uint16_t* rgba, std::uint32_t* out, std::size_t count) const noexcept;

  private:
    void* transform_ = nullptr; // a cmsHTRANSFORM
};

// The picture's 0xAARRGGBB pixels made sRGB in place, when its tags call for it.
void ToSrgb(Picture& picture, const ColourTags& tags) noexcept;

} // namespace image::decode::detail
