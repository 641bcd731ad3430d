// Each pixel takes the entry exactly nearest to its colour plus the error
// passed on to it, Floyd–Steinberg along serpentine rows. Diffusion keeps an
// area's average colour, which a smooth sky needs to show no bands, but every
// error it passes on is noise on the pixels that take it; so it passes on:
// - less where the picture is busy: an edge or a texture hides the bands it
//   would prevent, and its error would only scatter noise into its
//   neighbours, across the edge;
// - but more again where it is busiest: a dense texture hides the noise too,
//   and is seen from a distance by its average colour;
// - at most a few times the picture's typical error: a pixel that found no
//   entry near its colour (a rare hue, a highlight) would otherwise push its
//   neighbours to far entries of another hue, the specks that dithered skin
//   shows;
// - and still every small error of a calm area, however small.
#include "image/quantise_remap.h"

#include "image/argb.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace image::quantiser {
namespace {

constexpr int Red(std::uint32_t argb) {
    return static_cast<int>((argb >> 16) & 0xFF);
}
constexpr int Green(std::uint32_t argb) {
    return static_cast<int>((argb >> 8) & 0xFF);
}
constexpr int Blue(std::uint32_t argb) {
    return static_cast<int>(argb & 0xFF);
}
// The exactly nearest entry for any colour, through a cache over cells of
// 8 x 8 x 8 colours: for each cell, made when first needed, the few entries
// that can be nearest to some colour in it. An entry whose least distance to
// the cell exceeds the greatest distance to another entry never can.
class NearestCache {
  public:
    explicit NearestCache(const std::vector<Rgb>& palette)
        : palette_(palette), first_(kCacheCells, kUnbuilt), size_(kCacheCells, 0) {}

    std::uint8_t find(int r, int g, int b) {
        const std::size_t cell = (static_cast<std::size_t>(r >> kShift) << (2 * kCacheBits)) |
                                 (static_cast<std::size_t>(g >> kShift) << kCacheBits) |
                                 static_cast<std::size_t>(b >> kShift);
        if (first_[cell] == kUnbuilt)
            build(cell, r >> kShift, g >> kShift, b >> kShift);
        const std::uint8_t* candidate = candidates_.data() + first_[cell];
        const std::uint8_t* end = candidate + size_[cell];
        std::uint8_t best = *candidate;
        int bestDistance = std::numeric_limits<int>::max();
        for (; candidate != end; ++candidate) {
            const Rgb& p = palette_[*candidate];
            const int dr = p[0] - r, dg = p[1] - g, db = p[2] - b;
            const int d = dr * dr + dg * dg + db * db;
            if (d < bestDistance) {
                bestDistance = d;
                best = *candidate;
            }
        }
        return best;
    }

  private:
    static constexpr int kCacheBits = 5;
    static constexpr int kShift = 8 - kCacheBits;
    static constexpr int kWidth = 1 << kShift;
    static constexpr std::size_t kCacheCells = std::size_t{1} << (3 * kCacheBits);
    static constexpr std::uint32_t kUnbuilt = std::numeric_limits<std::uint32_t>::max();

    void build(std::size_t cell, int cr, int cg, int cb) {
        const std::array<int, 3> lo{cr << kShift, cg << kShift, cb << kShift};
        std::vector<int> nearest(palette_.size());
        int bound = std::numeric_limits<int>::max();
        for (std::size_t i = 0; i < palette_.size(); ++i) {
            int least = 0, most = 0;
            for (std::size_t ch = 0; ch < 3; ++ch) {
                const int v = palette_[i][ch];
                const int low = lo[ch];
                const int high = low + kWidth - 1;
                const int in = v < low ? low - v : (v > high ? v - high : 0);
                const int out = std::max(v - low, high - v);
                least += in * in;
                most += out * out;
            }
            nearest[i] = least;
            bound = std::min(bound, most);
        }
        first_[cell] = static_cast<std::uint32_t>(candidates_.size());
        for (std::size_t i = 0; i < palette_.size(); ++i)
            if (nearest[i] <= bound)
                candidates_.push_back(static_cast<std::uint8_t>(i));
        size_[cell] = static_cast<std::uint16_t>(candidates_.size() - first_[cell]);
    }

    const std::vector<Rgb>& palette_;
    std::vector<std::uint32_t> first_;
    std::vector<std::uint16_t> size_;
    std::vector<std::uint8_t> candidates_;
};

// How busy a pixel's surroundings are: the absolute differences between it
// and each of its four neighbours, over the three channels, less two levels
// of a photograph's grain each (a grainy sky is still calm), summed; the
// greatest of that over the 3 x 3 pixels around it, so that both sides of an
// edge count as busy. Transparent pixels differ from nothing. Made a row at a
// time, as the diffusion walks down, from three rows kept.
constexpr int kGrain = 2;

class BusyRows {
  public:
    explicit BusyRows(const Picture& picture)
        : picture_(picture), width_(static_cast<std::size_t>(picture.width)),
          height_(static_cast<std::size_t>(picture.height)), kept_(3), out_(width_) {
        for (auto& row : kept_)
            row.resize(width_);
        for (std::size_t y = 0; y < 2 && y < height_; ++y)
            make(y);
    }

    // The row y; the rows are asked for in order.
    const std::vector<int>& row(std::size_t y) {
        if (y + 1 < height_)
            make(y + 1);
        for (std::size_t x = 0; x < width_; ++x) {
            int most = kept_[y % 3][x];
            if (y > 0)
                most = std::max(most, kept_[(y - 1) % 3][x]);
            if (y + 1 < height_)
                most = std::max(most, kept_[(y + 1) % 3][x]);
            out_[x] = most;
        }
        return out_;
    }

  private:
    static int Difference(std::uint32_t a, std::uint32_t b) {
        if (!Opaque(b))
            return 0;
        const auto over = [](int d) { return std::max(0, std::abs(d) - kGrain); };
        return over(Red(a) - Red(b)) + over(Green(a) - Green(b)) + over(Blue(a) - Blue(b));
    }

    // Each pixel's differences, and then the greatest of each three across.
    void make(std::size_t y) {
        std::vector<int>& row = kept_[y % 3];
        const std::uint32_t* p = picture_.pixels.data() + y * width_;
        for (std::size_t x = 0; x < width_; ++x) {
            if (!Opaque(p[x])) {
                row[x] = 0;
                continue;
            }
            int sum = 0;
            if (x > 0)
                sum += Difference(p[x], p[x - 1]);
            if (x + 1 < width_)
                sum += Difference(p[x], p[x + 1]);
            if (y > 0)
                sum += Difference(p[x], p[x - width_]);
            if (y + 1 < height_)
                sum += Difference(p[x], p[x + width_]);
            row[x] = sum;
        }
        int before = 0;
        for (std::size_t x = 0; x < width_; ++x) {
            const int here = row[x];
            const int after = x + 1 < width_ ? row[x + 1] : 0;
            row[x] = std::max({before, here, after});
            before = here;
        }
    }

    const Picture& picture_;
    std::size_t width_, height_;
    std::vector<std::vector<int>> kept_; // rows y - 1, y and y + 1, by y % 3
    std::vector<int> out_;
};

// The share of an error passed on in a calm area, in 256ths. All of it
// scatters the most noise over smooth areas; seven eighths keeps skies free
// of bands.
constexpr int kDiffused = 224;

// How busy (summed differences to the four neighbours) an area is when half
// the calm share is passed on: 5 levels a neighbour. The share falls as the
// square of that: edges and fine textures then take little, and skies and
// skin the whole share.
constexpr int kHalfBusy = 20;

// Busier still, the share climbs again, in proportion to the busyness, up to
// kTextureShare at kTexture (75 levels a neighbour); the least, a tenth, goes
// at about 15 levels a neighbour. A dense texture (leaves, fur, a painting's
// strokes) hides the noise as well as the bands, and what is seen of it from
// a distance is its average colour, which diffusion keeps.
constexpr int kTextureShare = 120;
constexpr int kTexture = 300;
constexpr int kMostBusy = 4 * 3 * 255;

// An error passed on is at most this many times the picture's typical one
// (the distance from a pixel to its nearest entry, on average), and never
// held below a level, which an almost exact palette would make.
constexpr double kLargeError = 4;

int Clamp(int v) {
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}

} // namespace

void Remap(const Picture& picture, const Palette& palette, int transparent,
           std::vector<std::uint8_t>& indices, [[maybe_unused]] base::Parallel& parallel) {
    const std::vector<Rgb>& entries = palette.entries;
    NearestCache cache(entries);
    BusyRows busy(picture);
    // The share passed on, in 256ths, for each busyness.
    std::vector<int> share(kMostBusy + 1);
    for (int b = 0; b <= kMostBusy; ++b) {
        const double ratio = static_cast<double>(b) / kHalfBusy;
        const double texture = kTextureShare * std::min(1.0, static_cast<double>(b) / kTexture);
        share[static_cast<std::size_t>(b)] =
            static_cast<int>(std::lround(std::max(kDiffused / (1 + ratio * ratio), texture)));
    }
    const double largest = kLargeError * std::max(palette.typicalError, 1.0);
    const int largestSquared = static_cast<int>(largest * largest);

    const std::size_t width = static_cast<std::size_t>(picture.width);
    const std::size_t height = static_cast<std::size_t>(picture.height);
    // Errors in 4096ths of a level (16ths of the weights times 256ths of the
    // share); one column of padding on either side spares the edge tests.
    std::vector<std::array<int, 3>> thisRow(width + 2), nextRow(width + 2);
    for (std::size_t y = 0; y < height; ++y) {
        const bool forward = y % 2 == 0;
        std::fill(nextRow.begin(), nextRow.end(), std::array<int, 3>{});
        const std::vector<int>& busyRow = busy.row(y);
        const std::size_t row = y * width;
        for (std::size_t step = 0; step < width; ++step) {
            const std::size_t x = forward ? step : width - 1 - step;
            const std::size_t at = x + 1; // in the padded rows
            const std::uint32_t argb = picture.pixels[row + x];
            if (!Opaque(argb)) {
                indices[row + x] = static_cast<std::uint8_t>(transparent);
                continue;
            }
            const std::array<int, 3>& error = thisRow[at];
            const std::array<int, 3> want{Clamp(Red(argb) + ((error[0] + 2048) >> 12)),
                                          Clamp(Green(argb) + ((error[1] + 2048) >> 12)),
                                          Clamp(Blue(argb) + ((error[2] + 2048) >> 12))};
            const std::uint8_t index = cache.find(want[0], want[1], want[2]);
            indices[row + x] = index;
            const std::array<int, 3> miss{want[0] - entries[index][0], want[1] - entries[index][1],
                                          want[2] - entries[index][2]};
            int passed = share[static_cast<std::size_t>(busyRow[x])];
            const int squared = miss[0] * miss[0] + miss[1] * miss[1] + miss[2] * miss[2];
            if (squared > largestSquared)
                passed = static_cast<int>(passed * largest / std::sqrt(squared));
            const std::size_t ahead = forward ? at + 1 : at - 1;
            const std::size_t behind = forward ? at - 1 : at + 1;
            for (std::size_t ch = 0; ch < 3; ++ch) {
                const int e = miss[ch] * passed;
                thisRow[ahead][ch] += e * 7;
                nextRow[behind][ch] += e * 3;
                nextRow[at][ch] += e * 5;
                nextRow[ahead][ch] += e;
            }
        }
        std::swap(thisRow, nextRow);
    }
}

} // namespace image::quantiser
