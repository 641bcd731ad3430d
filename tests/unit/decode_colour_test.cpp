// Colours made sRGB after decoding: a JPEG's APP2 profile, a PNG's iCCP (at
// 16 bits too), gAMA alone or with cHRM, a WebP's ICCP chunk, each against
// sRGB values worked out here from the colour spaces' published matrices;
// and what is read as sRGB exactly, its pixels untouched: no tags, an sRGB
// chunk or profile, the gAMA and cHRM that writers meaning sRGB put, a grey
// profile on an RGB picture, a damaged profile.
// Alpha is never changed. The profiles are made with LittleCMS from each
// space's standard primaries and curve.
#include "decode_fixtures.h"
#include "image/decode/colour.h"
#include "image/decode/decode.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace {

using image::decode::Decode;
using image::decode::Format;
using image::decode::Outcome;
namespace fx = decode_fixtures;

using Matrix = std::array<std::array<double, 3>, 3>;

// Linear RGB to CIE XYZ, as each space's standard publishes it.
constexpr Matrix kRec709ToXyz{{{0.4124, 0.3576, 0.1805}, // IEC 61966-2-1 (sRGB), D65
                               {0.2126, 0.7152, 0.0722},
                               {0.0193, 0.1192, 0.9505}}};
constexpr Matrix kP3ToXyz{{{0.4866, 0.2657, 0.1982}, // SMPTE EG 432-1 (Display P3), D65
                           {0.2290, 0.6917, 0.0793},
                           {0.0000, 0.0451, 1.0439}}};
constexpr Matrix kAdobeToXyz{{{0.5767, 0.1856, 0.1882}, // Adobe RGB (1998), D65
                              {0.2973, 0.6274, 0.0753},
                              {0.0270, 0.0707, 0.9911}}};
constexpr Matrix kProPhotoToXyz{{{0.7977, 0.1352, 0.0313}, // ROMM RGB (ProPhoto), D50
                                 {0.2880, 0.7119, 0.0001},
                                 {0.0000, 0.0000, 0.8249}}};
// CIE XYZ to linear sRGB (IEC 61966-2-1), and Bradford's adaptation of D50 to D65.
constexpr Matrix kXyzToSrgb{
    {{3.2406, -1.5372, -0.4986}, {-0.9689, 1.8758, 0.0415}, {0.0557, -0.2040, 1.0570}}};
constexpr Matrix kD50ToD65{{{0.9555766, -0.0230393, 0.0631636},
                            {-0.0282895, 1.0099416, 0.0210077},
                            {0.0122982, -0.0204830, 1.3299098}}};
constexpr Matrix kSame{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

std::array<double, 3> Apply(const Matrix& m, const std::array<double, 3>& v) {
    std::array<double, 3> out{};
    for (int r = 0; r < 3; ++r) {
        out[r] = m[r][0] * v[0] + m[r][1] * v[1] + m[r][2] * v[2];
    }
    return out;
}

double SrgbDecode(double v) {
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double SrgbEncode(double l) {
    return l <= 0.0031308 ? l * 12.92 : 1.055 * std::pow(l, 1 / 2.4) - 0.055;
}

// A colour space for the expected values: its curve (sRGB's, or a power)
// and its matrix, with the adaptation of its white to D65 when it has another.
struct Space {
    const Matrix* toXyz;
    double power; // 0 for sRGB's curve
    const Matrix* adaptation = &kSame;
};

// The sRGB 0xAARRGGBB value of a pixel whose samples are in `space`.
std::uint32_t ToSrgb(const Space& space, std::uint32_t pixel) {
    std::array<double, 3> rgb{};
    for (int c = 0; c < 3; ++c) {
        const double v = ((pixel >> (16 - 8 * c)) & 0xFF) / 255.0;
        rgb[c] = space.power == 0 ? SrgbDecode(v) : std::pow(v, space.power);
    }
    const std::array<double, 3> linear =
        Apply(kXyzToSrgb, Apply(*space.adaptation, Apply(*space.toXyz, rgb)));
    std::uint32_t out = pixel & 0xFF000000u;
    for (int c = 0; c < 3; ++c) {
        const double v = SrgbEncode(std::clamp(linear[c], 0.0, 1.0));
        out |= static_cast<std::uint32_t>(std::lround(v * 255)) << (16 - 8 * c);
    }
    return out;
}

// Profiles of the standard primaries, written by LittleCMS.
std::string Saved(cmsHPROFILE profile) {
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(profile, nullptr, &size);
    std::string bytes(size, '\0');
    cmsSaveProfileToMem(profile, bytes.data(), &size);
    cmsCloseProfile(profile);
    return bytes;
}

cmsToneCurve* Curve(double power) {
    if (power != 0) {
        return cmsBuildGamma(nullptr, power);
    }
    const double srgb[5] = {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045};
    return cmsBuildParametricToneCurve(nullptr, 4, srgb);
}

// white, red, green, blue: x, y of each.
using Chromaticities = std::array<double, 8>;
constexpr Chromaticities kP3{0.3127, 0.3290, 0.680, 0.320, 0.265, 0.690, 0.150, 0.060};
constexpr Chromaticities kAdobe{0.3127, 0.3290, 0.64, 0.33, 0.21, 0.71, 0.15, 0.06};
constexpr Chromaticities kProPhoto{0.3457, 0.3585, 0.7347, 0.2653, 0.1596, 0.8404, 0.0366, 0.0001};
constexpr double kAdobePower = 563.0 / 256;

std::string RgbProfile(const Chromaticities& c, double power) {
    const cmsCIExyY white{c[0], c[1], 1};
    const cmsCIExyYTRIPLE primaries{{c[2], c[3], 1}, {c[4], c[5], 1}, {c[6], c[7], 1}};
    cmsToneCurve* curve = Curve(power);
    cmsToneCurve* curves[3] = {curve, curve, curve};
    std::string bytes = Saved(cmsCreateRGBProfile(&white, &primaries, curves));
    cmsFreeToneCurve(curve);
    return bytes;
}

std::string GreyProfile() {
    cmsToneCurve* curve = Curve(2.2);
    std::string bytes = Saved(cmsCreateGrayProfile(cmsD50_xyY(), curve));
    cmsFreeToneCurve(curve);
    return bytes;
}

std::string SrgbProfile() {
    return Saved(cmsCreate_sRGBProfile());
}

// Its header and tag table whole, the tags' data cut away.
std::string Truncated(std::string profile) {
    profile.resize(200);
    return profile;
}

// Its header and tag table whole (libpng checks them), every tag's data
// overwritten.
std::string Scrambled(std::string profile) {
    const auto byte = [&](std::size_t i) {
        return static_cast<std::size_t>(static_cast<unsigned char>(profile[i]));
    };
    const std::size_t tags = byte(128) << 24 | byte(129) << 16 | byte(130) << 8 | byte(131);
    std::fill(profile.begin() + static_cast<std::ptrdiff_t>(132 + 12 * tags), profile.end(),
              '\xFF');
    return profile;
}

// Four tones inside every space's gamut, one of them half transparent:
// mid grey, a skin tone, a dusky blue, an olive yellow.
constexpr std::uint32_t kTones[] = {0xFF808080, 0xFFB4785A, 0x805A8CAA, 0xFFC8BE3C};

// Each tone as a 16 x 16 block, so that a JPEG keeps it flat.
image::Picture Tones() {
    return fx::Make(64, 16, [](int x, int) { return kTones[x / 16]; });
}

// The same four tones, 4 x 1, lossless (convert tones.pam -define
// webp:lossless=true -define webp:exact=true tones.webp; xxd -i).
std::string TonesWebp() {
    static constexpr unsigned char kBytes[] = {
        0x52, 0x49, 0x46, 0x46, 0x44, 0x00, 0x00, 0x00, 0x57, 0x45, 0x42, 0x50, 0x56,
        0x50, 0x38, 0x4c, 0x37, 0x00, 0x00, 0x00, 0x2f, 0x03, 0x00, 0x00, 0x10, 0x1f,
        0xa0, 0xa8, 0x6d, 0x23, 0xe6, 0xdb, 0xc5, 0x1f, 0x4c, 0x6f, 0xe0, 0x54, 0xc8,
        0x36, 0x02, 0xe4, 0x6f, 0xb6, 0x7b, 0x08, 0x8e, 0xe1, 0x20, 0xd4, 0xb4, 0x6d,
        0xc0, 0xa6, 0x98, 0xe4, 0xec, 0xc2, 0x50, 0x01, 0x41, 0xd1, 0x75, 0xcb, 0xc5,
        0xf3, 0x7b, 0xa0, 0x92, 0x2d, 0xd4, 0x26, 0xa2, 0xff, 0x01, 0x00,
    };
    return std::string(reinterpret_cast<const char*>(kBytes), sizeof kBytes);
}

std::string Le(std::uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) {
        out += static_cast<char>(value >> (8 * i));
    }
    return out;
}

// A simple WebP of 4 x 1 made extended: VP8X saying it has alpha and an ICC
// profile, the ICCP chunk, then the simple file's own chunks.
std::string WithIccp(const std::string& webp, const std::string& profile) {
    constexpr char kIccAndAlpha = 0x20 | 0x10;
    std::string body = "WEBPVP8X" + Le(10, 4) + kIccAndAlpha + Le(0, 3) + Le(3, 3) + Le(0, 3);
    body += "ICCP" + Le(static_cast<std::uint32_t>(profile.size()), 4) + profile;
    if (profile.size() % 2 != 0) {
        body += '\0';
    }
    body += webp.substr(12);
    return "RIFF" + Le(static_cast<std::uint32_t>(body.size()), 4) + body;
}

// A PNG with a bit flipped in its first chunk of this type, its CRC left.
std::string FlippedChunk(std::string png, const char* type) {
    const std::size_t at = fx::FindChunk(png, type);
    png[at + 20] = static_cast<char>(png[at + 20] ^ 0x01);
    return png;
}

struct Case {
    const char* name;
    Format format;
    // The file, with its colour tags or without them: the same pixels
    // either way (for a JPEG, the same coded data).
    std::function<std::string(bool tagged)> make;
    // The space of its samples; none for a file read as sRGB exactly.
    std::optional<Space> space;
};

TEST(DecodeColour, TaggedPixelsBecomeTheirSrgbValues) {
    const image::Picture tones = Tones();
    const auto jpeg = [&](std::string profile) {
        return [&tones, profile](bool tagged) {
            return fx::EncodeJpeg(tones, {.quality = 98, .iccProfile = tagged ? profile : ""});
        };
    };
    const auto png = [&](fx::PngOptions options) {
        return [&tones, options](bool tagged) {
            return fx::EncodePng(
                tones, tagged ? options : fx::PngOptions{.sixteenBits = options.sixteenBits});
        };
    };
    const std::vector<double> adobe(kAdobe.begin(), kAdobe.end());
    const std::vector<double> srgb{0.3127, 0.3290, 0.64, 0.33, 0.30, 0.60, 0.15, 0.06};
    const Case cases[] = {
        {"a Display P3 JPEG", Format::Jpeg, jpeg(RgbProfile(kP3, 0)), Space{&kP3ToXyz, 0}},
        {"an Adobe RGB JPEG", Format::Jpeg, jpeg(RgbProfile(kAdobe, kAdobePower)),
         Space{&kAdobeToXyz, kAdobePower}},
        {"a 16-bit ProPhoto PNG", Format::Png,
         png({.sixteenBits = true, .iccProfile = RgbProfile(kProPhoto, 1.8)}),
         Space{&kProPhotoToXyz, 1.8, &kD50ToD65}},
        {"an Adobe RGB PNG, interlaced", Format::Png,
         png({.interlaced = true, .iccProfile = RgbProfile(kAdobe, kAdobePower)}),
         Space{&kAdobeToXyz, kAdobePower}},
        {"a PNG of gAMA 1/1.8", Format::Png, png({.gamma = 1 / 1.8}), Space{&kRec709ToXyz, 1.8}},
        {"a 16-bit PNG of gAMA 1/1.8, interlaced", Format::Png,
         png({.interlaced = true, .sixteenBits = true, .gamma = 1 / 1.8}),
         Space{&kRec709ToXyz, 1.8}},
        {"a PNG of gAMA 1/2.2 and Adobe RGB's cHRM", Format::Png,
         png({.gamma = 1 / 2.2, .chromaticities = adobe}), Space{&kAdobeToXyz, 2.2}},
        {"a Display P3 WebP", Format::WebP,
         [](bool tagged) {
             return tagged ? WithIccp(TonesWebp(), RgbProfile(kP3, 0)) : TonesWebp();
         },
         Space{&kP3ToXyz, 0}},

        {"a JPEG without a profile", Format::Jpeg, jpeg(""), std::nullopt},
        {"a JPEG of an sRGB profile", Format::Jpeg, jpeg(SrgbProfile()), std::nullopt},
        {"a JPEG of a grey profile", Format::Jpeg, jpeg(GreyProfile()), std::nullopt},
        {"a JPEG of a damaged profile", Format::Jpeg, jpeg(Truncated(RgbProfile(kP3, 0))),
         std::nullopt},
        {"a PNG of an sRGB chunk", Format::Png, png({.srgb = true}), std::nullopt},
        {"a PNG of gAMA 1/2.2 and sRGB's cHRM, as writers that mean sRGB put it", Format::Png,
         png({.gamma = 1 / 2.2, .chromaticities = srgb}), std::nullopt},
        {"a 16-bit PNG without tags", Format::Png, png({.sixteenBits = true}), std::nullopt},
        {"a PNG of a damaged profile", Format::Png,
         png({.iccProfile = Scrambled(RgbProfile(kP3, 0))}), std::nullopt},
        {"a PNG whose iCCP has a bad CRC", Format::Png,
         [&](bool tagged) {
             const std::string file =
                 fx::EncodePng(tones, {.iccProfile = tagged ? RgbProfile(kP3, 0) : ""});
             return tagged ? FlippedChunk(file, "iCCP") : file;
         },
         std::nullopt},
        {"a WebP of a grey profile", Format::WebP,
         [](bool tagged) { return tagged ? WithIccp(TonesWebp(), GreyProfile()) : TonesWebp(); },
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto plain = Decode(c.make(false), c.format);
        const auto tagged = Decode(c.make(true), c.format);
        ASSERT_EQ(plain.outcome, Outcome::Picture);
        ASSERT_EQ(tagged.outcome, Outcome::Picture);
        ASSERT_EQ(tagged.picture.pixels.size(), plain.picture.pixels.size());
        if (!c.space) {
            EXPECT_EQ(tagged.picture.pixels, plain.picture.pixels);
            continue;
        }
        // The tones move well past the tolerance: a conversion left out shows.
        int moved = 0;
        for (std::size_t i = 0; i < plain.picture.pixels.size(); ++i) {
            const std::uint32_t want = ToSrgb(*c.space, plain.picture.pixels[i]);
            const std::uint32_t got = tagged.picture.pixels[i];
            ASSERT_EQ(got >> 24, want >> 24) << "alpha of pixel " << i;
            for (int shift : {16, 8, 0}) {
                const auto level = [shift](std::uint32_t p) {
                    return static_cast<int>((p >> shift) & 0xFF);
                };
                ASSERT_LE(std::abs(level(got) - level(want)), 1)
                    << "pixel " << i << ": got " << std::hex << got << ", want " << want;
                moved = std::max(moved, std::abs(level(got) - level(plain.picture.pixels[i])));
            }
        }
        EXPECT_GE(moved, 6);
    }
}

// Which tags make a conversion at all: none for what is sRGB already or
// cannot be used.
TEST(DecodeColour, OnlyTagsOfAnotherUsableSpaceMakeAConversion) {
    using image::decode::detail::ColourTags;
    using Written = image::decode::detail::Chromaticities;
    constexpr Written kSrgbWritten{0.3127, 0.3290, 0.64, 0.33, 0.30, 0.60, 0.15, 0.06};
    constexpr Written kAdobeWritten{0.3127, 0.3290, 0.64, 0.33, 0.21, 0.71, 0.15, 0.06};
    using image::decode::detail::Samples;
    using image::decode::detail::SrgbConversion;
    const std::string p3 = RgbProfile(kP3, 0);
    const std::string srgb = SrgbProfile();
    const std::string grey = GreyProfile();
    const std::string truncated = Truncated(p3);
    const std::string scrambled = Scrambled(p3);
    const struct {
        const char* name;
        ColourTags tags;
        bool converts;
    } cases[] = {
        {"nothing", {}, false},
        {"a Display P3 profile", {.profile = p3}, true},
        {"an sRGB profile", {.profile = srgb}, false},
        {"a grey profile", {.profile = grey}, false},
        {"a profile cut short", {.profile = truncated}, false},
        {"a profile of damaged tags", {.profile = scrambled}, false},
        {"a profile over a gamma", {.profile = srgb, .gamma = 1 / 1.8}, false},
        {"an sRGB mark over a gamma", {.srgb = true, .gamma = 1 / 1.8}, false},
        {"a gamma of 1/1.8", {.gamma = 1 / 1.8}, true},
        {"sRGB as ImageMagick writes it: gAMA 1/2.2 and sRGB's cHRM",
         {.gamma = 0.45455, .chromaticities = kSrgbWritten},
         false},
        {"gAMA 1/2.2 alone", {.gamma = 0.45455}, false},
        {"gAMA 1/2.2 over Adobe RGB's primaries",
         {.gamma = 0.45455, .chromaticities = kAdobeWritten},
         true},
        {"a gamma no picture has", {.gamma = 100}, false},
    };
    for (const auto& c : cases) {
        for (Samples samples : {Samples::Argb8, Samples::Rgba16}) {
            EXPECT_EQ(static_cast<bool>(SrgbConversion(c.tags, samples)), c.converts) << c.name;
        }
    }
}

} // namespace
