// Colour profiles and PNG's gamma made into LittleCMS transforms to sRGB.
// Each transform is made for the layout the decoder hands over, so that
// LittleCMS takes its optimised paths (a matrix-shaper of 8-bit tables for
// most photos) and copies alpha itself.
#include "image/decode/colour.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <utility>

#include <lcms2.h>

namespace image::decode::detail {
namespace {

// Four bytes that read as 0xAARRGGBB in this machine's byte order.
constexpr cmsUInt32Number kArgb8 =
    std::endian::native == std::endian::little ? TYPE_BGRA_8 : TYPE_ARGB_8;

// A gamma beyond these is no photo's, and its curve is all but a step.
constexpr double kLeastGamma = 0.1;
constexpr double kMostGamma = 10.0;

// Half an 8-bit level, in 16-bit samples: a transform that moves no colour
// further is sRGB to sRGB, whatever its profile says it is.
constexpr int kSameWithin = 128;

// Input profiles only: a device link, an abstract or a named-colour profile
// describes no picture's colours.
bool DescribesPixels(cmsHPROFILE profile) {
    if (cmsGetColorSpace(profile) != cmsSigRgbData) {
        return false;
    }
    switch (cmsGetDeviceClass(profile)) {
    case cmsSigInputClass:
    case cmsSigDisplayClass:
    case cmsSigOutputClass:
    case cmsSigColorSpaceClass:
        return true;
    default:
        return false;
    }
}

constexpr Chromaticities kSrgbChromaticities{.whiteX = 0.3127,
                                             .whiteY = 0.3290,
                                             .redX = 0.64,
                                             .redY = 0.33,
                                             .greenX = 0.30,
                                             .greenY = 0.60,
                                             .blueX = 0.15,
                                             .blueY = 0.06};

// What writers that mean sRGB put in gAMA and cHRM (ImageMagick does, for
// every PNG it makes): 1/2.2, as PNG stores it (45455 hundred-thousandths),
// over sRGB's primaries or none. Taken for sRGB, not for a pure power of 2.2,
// whose darks differ from sRGB's curve by a level or two.
bool MeansSrgb(double gamma, const std::optional<Chromaticities>& chromaticities) {
    constexpr double kCloseGamma = 0.00005;
    constexpr double kCloseXy = 0.0005;
    if (std::abs(gamma - 0.45455) > kCloseGamma) {
        return false;
    }
    if (!chromaticities) {
        return true;
    }
    const Chromaticities& c = *chromaticities;
    const Chromaticities& s = kSrgbChromaticities;
    const double pairs[][2] = {{c.whiteX, s.whiteX}, {c.whiteY, s.whiteY}, {c.redX, s.redX},
                               {c.redY, s.redY},     {c.greenX, s.greenX}, {c.greenY, s.greenY},
                               {c.blueX, s.blueX},   {c.blueY, s.blueY}};
    return std::all_of(std::begin(pairs), std::end(pairs),
                       [](const double* pair) { return std::abs(pair[0] - pair[1]) <= kCloseXy; });
}

// A matrix-shaper profile of these primaries under a pure power curve:
// PNG's gAMA and cHRM, or gAMA alone over sRGB's (Rec. 709's) primaries.
cmsHPROFILE GammaProfile(double gamma, const std::optional<Chromaticities>& chromaticities) {
    if (!(gamma >= kLeastGamma && gamma <= kMostGamma)) {
        return nullptr;
    }
    const Chromaticities c = chromaticities.value_or(kSrgbChromaticities);
    const cmsCIExyY white{c.whiteX, c.whiteY, 1.0};
    const cmsCIExyYTRIPLE primaries{
        {c.redX, c.redY, 1.0}, {c.greenX, c.greenY, 1.0}, {c.blueX, c.blueY, 1.0}};
    // The file's gamma encoded linear light; its curve decodes the samples.
    cmsToneCurve* curve = cmsBuildGamma(nullptr, 1.0 / gamma);
    if (curve == nullptr) {
        return nullptr;
    }
    cmsToneCurve* curves[3] = {curve, curve, curve};
    cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
    cmsFreeToneCurve(curve);
    return profile;
}

// The profile of what the file says, or none for sRGB.
cmsHPROFILE SourceProfile(const ColourTags& tags) {
    if (!tags.profile.empty()) {
        cmsHPROFILE profile = cmsOpenProfileFromMem(
            tags.profile.data(), static_cast<cmsUInt32Number>(tags.profile.size()));
        if (profile != nullptr && !DescribesPixels(profile)) {
            cmsCloseProfile(profile);
            return nullptr;
        }
        return profile;
    }
    if (tags.srgb || tags.gamma == 0 || MeansSrgb(tags.gamma, tags.chromaticities)) {
        return nullptr;
    }
    return GammaProfile(tags.gamma, tags.chromaticities);
}

// Whether source to sRGB leaves every colour where it was: a grid of 9
// levels a channel, through the same profiles at 16 bits.
bool MovesNoColour(cmsHPROFILE source, cmsHPROFILE srgb) {
    cmsHTRANSFORM probe = cmsCreateTransform(source, TYPE_RGB_16, srgb, TYPE_RGB_16,
                                             INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE);
    if (probe == nullptr) {
        return false;
    }
    constexpr int kLevels = 9;
    constexpr int kCount = kLevels * kLevels * kLevels;
    cmsUInt16Number in[kCount * 3];
    cmsUInt16Number out[kCount * 3];
    for (int i = 0; i < kCount; ++i) {
        const int levels[3] = {i % kLevels, i / kLevels % kLevels, i / (kLevels * kLevels)};
        for (int c = 0; c < 3; ++c) {
            in[i * 3 + c] =
                static_cast<cmsUInt16Number>(std::min(65535, levels[c] * 65536 / (kLevels - 1)));
        }
    }
    cmsDoTransform(probe, in, out, kCount);
    cmsDeleteTransform(probe);
    for (int i = 0; i < kCount * 3; ++i) {
        if (std::abs(int{in[i]} - int{out[i]}) > kSameWithin) {
            return false;
        }
    }
    return true;
}

// LittleCMS's transforms take at most this many pixels a call.
constexpr std::size_t kMostAtOnce = std::size_t{1} << 24;

} // namespace

SrgbConversion::SrgbConversion(const ColourTags& tags, Samples samples) noexcept {
    cmsHPROFILE source = SourceProfile(tags);
    if (source == nullptr) {
        return;
    }
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    if (srgb != nullptr && !MovesNoColour(source, srgb)) {
        const cmsUInt32Number input = samples == Samples::Argb8 ? kArgb8 : TYPE_RGBA_16;
        // The one-pixel cache makes photos no faster (measured: about 10 ms a
        // megapixel either way), so it is left out.
        transform_ = cmsCreateTransform(source, input, srgb, kArgb8, INTENT_RELATIVE_COLORIMETRIC,
                                        cmsFLAGS_COPY_ALPHA | cmsFLAGS_NOCACHE);
    }
    if (srgb != nullptr) {
        cmsCloseProfile(srgb);
    }
    cmsCloseProfile(source);
}

SrgbConversion::SrgbConversion(SrgbConversion&& other) noexcept
    : transform_(std::exchange(other.transform_, nullptr)) {}

SrgbConversion& SrgbConversion::operator=(SrgbConversion&& other) noexcept {
    std::swap(transform_, other.transform_);
    return *this;
}

SrgbConversion::~SrgbConversion() {
    if (transform_ != nullptr) {
        cmsDeleteTransform(transform_);
    }
}

void SrgbConversion::convert(std::uint32_t* pixels, std::size_t count) const noexcept {
    for (std::size_t done = 0; done < count; done += kMostAtOnce) {
        const std::size_t n = std::min(kMostAtOnce, count - done);
        cmsDoTransform(transform_, pixels + done, pixels + done, static_cast<cmsUInt32Number>(n));
    }
}

void SrgbConversion::convert(const std::uint16_t* rgba, std::uint32_t* out,
                             std::size_t count) const noexcept {
    for (std::size_t done = 0; done < count; done += kMostAtOnce) {
        const std::size_t n = std::min(kMostAtOnce, count - done);
        cmsDoTransform(transform_, rgba + done * 4, out + done, static_cast<cmsUInt32Number>(n));
    }
}

void ToSrgb(Picture& picture, const ColourTags& tags) noexcept {
    if (const SrgbConversion conversion(tags, Samples::Argb8); conversion) {
        conversion.convert(picture.pixels.data(), picture.pixels.size());
    }
}

} // namespace image::decode::detail
