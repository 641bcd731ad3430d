// The resampler. Pixel (x, y) of the result covers the rectangle from
// (x * sx, y * sy) to ((x + 1) * sx, (y + 1) * sy) of the photo, sx and sy the
// scales along each side, and each photo pixel counts for the part of it that
// rectangle covers. Coverage is worked out in integers (along a side of `in`
// pixels fitted to `out`, a photo pixel is `out` units and a pixel of the
// result `in`), so the shares are exact but for float rounding and the last
// row and column weigh what the others do.
//
// Sums are in linear light, colours premultiplied by alpha. Each photo row is
// first reduced across into a row of the result's width, then added into the
// output row it falls in and, when it straddles two, the next; an output row
// is written out as soon as its last photo row is in. Bands of output rows
// are made side by side, each from its own photo rows (a row two bands share
// is reduced by both): every output row adds the same rows in the same order
// either way, so the result does not depend on the bands.
#include "image/resample.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

namespace image {
namespace {

// sRGB's transfer function, on levels scaled to 0..1.
double DecodedLevel(double level) {
    return level <= 0.04045 ? level / 12.92 : std::pow((level + 0.055) / 1.055, 2.4);
}

// Back to 8 bits by exact rounding: a linear value's level is the number of
// midpoints between neighbouring levels, taken into linear light, at or below
// it. A table over 4096 even steps of linear light gives that count at each
// step's start; no two midpoints lie closer than 1/3295, so at most one more
// lies inside the step.
constexpr int kLinearSteps = 4096;

struct SrgbTables {
    std::array<float, 256> linear;
    std::array<float, 256> midpoint; // between level v and v + 1; none past 255
    std::array<std::uint8_t, kLinearSteps> levelAtStep;
};

SrgbTables MakeSrgbTables() {
    SrgbTables tables{};
    for (int v = 0; v < 256; ++v) {
        tables.linear[v] = static_cast<float>(DecodedLevel(v / 255.0));
        tables.midpoint[v] = v < 255 ? static_cast<float>(DecodedLevel((v + 0.5) / 255.0)) : 2.0f;
    }
    int level = 0;
    for (int step = 0; step < kLinearSteps; ++step) {
        const float start = static_cast<float>(step) / kLinearSteps;
        while (start >= tables.midpoint[level])
            ++level;
        tables.levelAtStep[step] = static_cast<std::uint8_t>(level);
    }
    return tables;
}

const SrgbTables& Srgb() {
    static const SrgbTables tables = MakeSrgbTables();
    return tables;
}

std::uint32_t EncodedLevel(float linear, const SrgbTables& srgb) {
    if (!(linear > 0.0f))
        return 0;
    if (linear >= 1.0f)
        return 255;
    // A power of two: the product is exact, so the step is truly the floor.
    const std::uint32_t level = srgb.levelAtStep[static_cast<int>(linear * kLinearSteps)];
    return linear >= srgb.midpoint[level] ? level + 1 : level;
}

// The photo pixels one pixel of the result covers along a side, first to
// last; only the first and the last may be covered in part.
struct Span {
    int first = 0;
    int last = 0;
    float firstShare = 0; // of the first pixel, 0 to 1
    float lastShare = 0;  // of the last, when it is not the first
};

// in >= out >= 1.
std::vector<Span> Spans(int in, int out) {
    const std::int64_t inUnits = in, outUnits = out;
    std::vector<Span> spans(static_cast<std::size_t>(out));
    for (int j = 0; j < out; ++j) {
        const std::int64_t start = j * inUnits, end = start + inUnits;
        Span& span = spans[static_cast<std::size_t>(j)];
        span.first = static_cast<int>(start / outUnits);
        span.last = static_cast<int>((end - 1) / outUnits);
        const std::int64_t firstEnd = std::min(end, (span.first + 1) * outUnits);
        span.firstShare = static_cast<float>(static_cast<double>(firstEnd - start) / out);
        span.lastShare = static_cast<float>(static_cast<double>(end - span.last * outUnits) / out);
    }
    return spans;
}

// A sum of pixels in linear light, the colour premultiplied by alpha (0..255).
struct LinearSum {
    float red = 0, green = 0, blue = 0, alpha = 0;

    void add(std::uint32_t argb, const float* linear) {
        const float a = static_cast<float>(argb >> 24);
        red += linear[(argb >> 16) & 0xFF] * a;
        green += linear[(argb >> 8) & 0xFF] * a;
        blue += linear[argb & 0xFF] * a;
        alpha += a;
    }
    void add(std::uint32_t argb, float share, const float* linear) {
        const float a = static_cast<float>(argb >> 24) * share;
        red += linear[(argb >> 16) & 0xFF] * a;
        green += linear[(argb >> 8) & 0xFF] * a;
        blue += linear[argb & 0xFF] * a;
        alpha += a;
    }
};

// One photo row reduced across: red, green, blue and alpha sums for each
// pixel of the result.
void ReduceRow(const std::uint32_t* row, const std::vector<Span>& across, const float* linear,
               float* sums) {
    for (const Span& span : across) {
        LinearSum sum;
        sum.add(row[span.first], span.firstShare, linear);
        for (int x = span.first + 1; x < span.last; ++x)
            sum.add(row[x], linear);
        if (span.last > span.first)
            sum.add(row[span.last], span.lastShare, linear);
        sums[0] = sum.red;
        sums[1] = sum.green;
        sums[2] = sum.blue;
        sums[3] = sum.alpha;
        sums += 4;
    }
}

void AddShare(std::vector<float>& into, const std::vector<float>& row, float share) {
    for (std::size_t i = 0; i < into.size(); ++i)
        into[i] += row[i] * share;
}

// alphaScale turns an alpha summed over a pixel's coverage, in photo pixels,
// into the pixel's own.
void WriteRow(const std::vector<float>& sums, float alphaScale, const SrgbTables& srgb,
              std::uint32_t* out) {
    for (std::size_t i = 0; i < sums.size(); i += 4, ++out) {
        const std::uint32_t alpha =
            std::min(255u, static_cast<std::uint32_t>(sums[i + 3] * alphaScale + 0.5f));
        if (alpha == 0) {
            *out = 0;
            continue;
        }
        const float unpremultiply = 1.0f / sums[i + 3];
        *out = alpha << 24 | EncodedLevel(sums[i] * unpremultiply, srgb) << 16 |
               EncodedLevel(sums[i + 1] * unpremultiply, srgb) << 8 |
               EncodedLevel(sums[i + 2] * unpremultiply, srgb);
    }
}

// Output rows in a band of the work, about a thousandth of a second's.
constexpr std::size_t kBandRows = 32;

struct Resampling {
    const Picture& photo;
    base::PixelSize size;
    std::vector<Span> across, down;
    float alphaScale;
};

// Output rows [begin, end).
void ResampleRows(const Resampling& r, int begin, int end, std::uint32_t* pixels) {
    const SrgbTables& srgb = Srgb();
    const std::vector<Span>& across = r.across;
    const std::vector<Span>& down = r.down;
    const std::size_t photoWidth = static_cast<std::size_t>(r.photo.width);
    const std::size_t width = static_cast<std::size_t>(r.size.width);
    std::vector<float> reduced(4 * width), current(4 * width), next(4 * width);
    bool firstRowIn = false; // added already, while the row before was made
    for (int y = begin; y < end; ++y) {
        const Span& span = down[static_cast<std::size_t>(y)];
        const bool lastIsShared =
            y + 1 < end && down[static_cast<std::size_t>(y) + 1].first == span.last;
        for (int row = firstRowIn ? span.first + 1 : span.first; row <= span.last; ++row) {
            ReduceRow(r.photo.pixels.data() + static_cast<std::size_t>(row) * photoWidth, across,
                      srgb.linear.data(), reduced.data());
            AddShare(current, reduced,
                     row == span.first  ? span.firstShare
                     : row == span.last ? span.lastShare
                                        : 1.0f);
            if (row == span.last && lastIsShared)
                AddShare(next, reduced, down[static_cast<std::size_t>(y) + 1].firstShare);
        }
        WriteRow(current, r.alphaScale, srgb, pixels + static_cast<std::size_t>(y) * width);
        std::swap(current, next);
        std::fill(next.begin(), next.end(), 0.0f);
        firstRowIn = lastIsShared;
    }
}

// size is smaller than the photo on one side at least, and on neither larger.
Picture Resampled(const Picture& photo, base::PixelSize size, base::Parallel& parallel) {
    const Resampling r{photo, size, Spans(photo.width, size.width),
                       Spans(photo.height, size.height),
                       static_cast<float>(static_cast<double>(size.width) * size.height /
                                          (static_cast<double>(photo.width) * photo.height))};
    Picture out{size.width, size.height, {}};
    out.pixels.resize(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height));
    const std::size_t rows = static_cast<std::size_t>(size.height);
    parallel.run(base::PieceCount(rows, kBandRows), [&](std::size_t band) {
        ResampleRows(r, static_cast<int>(base::PieceBegin(band, kBandRows)),
                     static_cast<int>(base::PieceEnd(band, kBandRows, rows)), out.pixels.data());
    });
    return out;
}

} // namespace

base::PixelSize FittedSize(int width, int height, int maxSide) {
    if (width < 0 || height < 0)
        throw std::invalid_argument("FittedSize: a negative side");
    if (maxSide < 1)
        throw std::invalid_argument("FittedSize: a box of no side");
    if (width <= maxSide && height <= maxSide)
        return {width, height};
    const std::int64_t longer = std::max(width, height);
    const auto fitted = [&](std::int64_t side) {
        if (side == 0)
            return 0;
        const std::int64_t rounded = (2 * side * maxSide + longer) / (2 * longer);
        return static_cast<int>(std::max<std::int64_t>(1, rounded));
    };
    return {fitted(width), fitted(height)};
}

Picture FitWithin(Picture picture, int maxSide) {
    base::OneThread one;
    return FitWithin(std::move(picture), maxSide, one);
}

Picture FitWithin(Picture picture, int maxSide, base::Parallel& parallel) {
    if (picture.width < 0 || picture.height < 0)
        throw std::invalid_argument("FitWithin: a negative side");
    if (picture.pixels.size() !=
        static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height))
        throw std::invalid_argument("FitWithin: pixels do not match the size");
    const base::PixelSize size = FittedSize(picture.width, picture.height, maxSide);
    if (size == base::PixelSize{picture.width, picture.height})
        return picture;
    if (size.width == 0 || size.height == 0)
        return Picture{size.width, size.height, {}};
    return Resampled(picture, size, parallel);
}

} // namespace image
