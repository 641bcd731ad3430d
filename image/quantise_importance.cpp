// A palette too coarse for a calm area shows there as the diffusion's noise,
// and noise shows most where the picture itself varies least: for noise of
// variance n over an area of variance v, the area's likeness (SSIM's
// contrast and structure) falls by about n / (2v + C), C being
// (0.03 x 255)^2. So a pixel weighs by how calm the 5 x 5 pixels around it
// are, C / (2v + C), v the variance of each channel, averaged: 1 on a clear
// sky, a tenth where the picture varies by 16 levels. That calm is lifted so
// that the calm pixels' extra weight comes to about as much as the picture
// has pixels, and never more than kMostWeight: a picture that is mostly calm
// (a misty dawn) keeps enough entries for the little in it that is not.
// Edges are extended by their last pixel.
#include "image/quantise_importance.h"

#include "image/argb.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace image::quantiser {
namespace {

constexpr int kRadius = 2;
constexpr int kSide = 2 * kRadius + 1;
constexpr int kArea = kSide * kSide;
// SSIM's constant C of its contrast and structure, over levels of 0 to 255.
constexpr double kSsimC2 = (0.03 * 255) * (0.03 * 255);
// The calm of a pixel, 0 to 1, in steps of this many.
constexpr int kCalmLevels = 255;

// Sums of each channel (red, green, blue) and of its square, over the kSide
// pixels across around each pixel of a row: six runs of the row's width.
constexpr std::size_t kSums = 6;

void SumAcross(const std::uint32_t* row, std::size_t width, std::vector<std::int32_t>& values,
               std::int32_t* out) {
    // The row's channels and squares, edges extended by kRadius each side.
    const std::size_t padded = width + 2 * kRadius;
    for (std::size_t x = 0; x < padded; ++x) {
        const std::uint32_t argb = row[std::min(width - 1, x < kRadius ? 0 : x - kRadius)];
        const std::int32_t r = static_cast<std::int32_t>(Red(argb)),
                           g = static_cast<std::int32_t>(Green(argb)),
                           b = static_cast<std::int32_t>(Blue(argb));
        values[x] = r;
        values[padded + x] = g;
        values[2 * padded + x] = b;
        values[3 * padded + x] = r * r;
        values[4 * padded + x] = g * g;
        values[5 * padded + x] = b * b;
    }
    for (std::size_t k = 0; k < kSums; ++k) {
        const std::int32_t* v = values.data() + k * padded;
        std::int32_t* o = out + k * width;
        for (std::size_t x = 0; x < width; ++x)
            o[x] = v[x] + v[x + 1] + v[x + 2] + v[x + 3] + v[x + 4];
    }
}

// Rows are shared out in bands of these many; each band sums the rows above
// and below it again, and its sums are whole numbers, the same wherever the
// walk down began.
constexpr std::size_t kBandRows = 32;

struct Calm {
    std::uint64_t total = 0, opaque = 0; // over the opaque pixels of the band
};

// Each pixel's calm, in kCalmLevels, for rows begin to end, from the sums
// across of the kSide rows around it, which go on from one row to the next by
// the row that comes in and the one that leaves. The rows are kept in a ring.
Calm CalmOfRows(const Picture& picture, std::size_t begin, std::size_t end, std::uint8_t* out) {
    const std::size_t width = static_cast<std::size_t>(picture.width);
    const std::size_t height = static_cast<std::size_t>(picture.height);
    constexpr std::size_t kKept = kSide + 1;
    std::vector<std::int32_t> ring(kKept * kSums * width), values(kSums * (width + 2 * kRadius)),
        sum(kSums * width);
    const auto sumsOf = [&](std::ptrdiff_t y) {
        const std::size_t at = static_cast<std::size_t>(
            std::clamp<std::ptrdiff_t>(y, 0, static_cast<std::ptrdiff_t>(height) - 1));
        return ring.data() + (at % kKept) * kSums * width;
    };
    const auto sumRow = [&](std::size_t y) {
        SumAcross(picture.pixels.data() + y * width, width, values,
                  ring.data() + (y % kKept) * kSums * width);
    };
    for (std::size_t y = begin < kRadius ? 0 : begin - kRadius;
         y < std::min<std::size_t>(begin + kRadius, height); ++y)
        sumRow(y);
    // The variance of a channel is (kArea q - s^2) / kArea^2; the calm is
    // C / (2v + C) with v their mean over the three.
    const float scaled = static_cast<float>(kSsimC2 * 3 * kArea * kArea);
    Calm result;
    for (std::size_t y = begin; y < end; ++y) {
        if (y + kRadius < height)
            sumRow(y + kRadius);
        const std::ptrdiff_t top = static_cast<std::ptrdiff_t>(y) - kRadius;
        if (y == begin) {
            for (std::ptrdiff_t d = 0; d < kSide; ++d) {
                const std::int32_t* row = sumsOf(top + d);
                for (std::size_t i = 0; i < kSums * width; ++i)
                    sum[i] += row[i];
            }
        } else {
            const std::int32_t* leaving = sumsOf(top - 1);
            const std::int32_t* coming = sumsOf(top + kSide - 1);
            for (std::size_t i = 0; i < kSums * width; ++i)
                sum[i] += coming[i] - leaving[i];
        }
        std::uint8_t* calm = out + y * width;
        for (std::size_t x = 0; x < width; ++x) {
            // kArea^2 times the three variances, summed: at most 3 x 25 x 25 x 255^2 / 4.
            std::int32_t spread = 0;
            for (std::size_t ch = 0; ch < 3; ++ch) {
                const std::int32_t s = sum[ch * width + x];
                spread += static_cast<std::int32_t>(kArea) * sum[(3 + ch) * width + x] - s * s;
            }
            const float c = scaled / (2 * static_cast<float>(spread) + scaled);
            calm[x] = static_cast<std::uint8_t>(c * kCalmLevels + 0.5f);
        }
        const std::uint32_t* pixels = picture.pixels.data() + y * width;
        for (std::size_t x = 0; x < width; ++x)
            if (Opaque(pixels[x])) {
                result.total += calm[x];
                ++result.opaque;
            }
    }
    return result;
}

} // namespace

std::vector<std::uint8_t> Importance(const Picture& picture, base::Parallel& parallel) {
    static_assert(kSide == 5, "SumAcross adds five pixels");
    const std::size_t width = static_cast<std::size_t>(picture.width);
    const std::size_t height = static_cast<std::size_t>(picture.height);
    std::vector<std::uint8_t> out(width * height);
    if (out.empty())
        return out;

    const std::size_t bands = base::PieceCount(height, kBandRows);
    std::vector<Calm> calms(bands);
    parallel.run(bands, [&](std::size_t b) {
        calms[b] = CalmOfRows(picture, base::PieceBegin(b, kBandRows),
                              base::PieceEnd(b, kBandRows, height), out.data());
    });
    std::uint64_t calmTotal = 0, opaque = 0;
    for (const Calm& c : calms) {
        calmTotal += c.total;
        opaque += c.opaque;
    }

    const double lift = calmTotal == 0
                            ? kMostWeight - 1
                            : std::min<double>(kMostWeight - 1, static_cast<double>(opaque) *
                                                                    kCalmLevels / calmTotal);
    std::array<std::uint8_t, kCalmLevels + 1> weight{};
    for (int level = 0; level <= kCalmLevels; ++level)
        weight[static_cast<std::size_t>(level)] =
            static_cast<std::uint8_t>(std::lround(1 + lift * level / kCalmLevels));
    parallel.run(bands, [&](std::size_t b) {
        const std::size_t end = base::PieceEnd(b, kBandRows, height) * width;
        for (std::size_t i = base::PieceBegin(b, kBandRows) * width; i < end; ++i)
            out[i] = weight[out[i]];
    });
    return out;
}

std::vector<std::uint8_t> Importance(const Picture& picture) {
    base::OneThread one;
    return Importance(picture, one);
}

} // namespace image::quantiser
