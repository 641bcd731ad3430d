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
#include "image/quantise_remap_nearest.h"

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

// How busy a pixel's surroundings are: the absolute differences between it
// and each of its four neighbours, over the three channels, less two levels
// of a photograph's grain each (a grainy sky is still calm), summed; the
// greatest of that over the 3 x 3 pixels around it, so that both sides of an
// edge count as busy. Transparent pixels differ from nothing. Made a row at a
// time, as the diffusion walks down, from three rows kept.
constexpr int kGrain = 2;

class BusyRows {
  public:
    // Its rows from `first` on.
    BusyRows(const Picture& picture, std::size_t first)
        : picture_(picture), width_(static_cast<std::size_t>(picture.width)),
          height_(static_cast<std::size_t>(picture.height)), kept_(3), below_(width_),
          out_(width_) {
        for (auto& row : kept_)
            row.resize(width_);
        if (first > 0)
            make(first - 1);
        make(first);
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
    // Summed over the channels; none when either pixel is transparent.
    static int Difference(std::uint32_t a, std::uint32_t b) {
        if (!Opaque(a) || !Opaque(b))
            return 0;
        const auto over = [](int d) { return std::max(0, std::abs(d) - kGrain); };
        return over(Red(a) - Red(b)) + over(Green(a) - Green(b)) + over(Blue(a) - Blue(b));
    }

    // Each pixel's differences, and then the greatest of each three across.
    // Each difference is worked out once for both its pixels: across, at
    // once; down, kept for the next row, which is made next.
    void make(std::size_t y) {
        std::vector<int>& row = kept_[y % 3];
        const std::uint32_t* p = picture_.pixels.data() + y * width_;
        if (y > 0 && belowOf_ != y)
            for (std::size_t x = 0; x < width_; ++x)
                below_[x] = Difference(p[x], p[x - width_]);
        for (std::size_t x = 0; x < width_; ++x)
            row[x] = y > 0 ? below_[x] : 0;
        if (y + 1 < height_)
            for (std::size_t x = 0; x < width_; ++x) {
                below_[x] = Difference(p[x], p[x + width_]);
                row[x] += below_[x];
            }
        for (std::size_t x = 0; x + 1 < width_; ++x) {
            const int d = Difference(p[x], p[x + 1]);
            row[x] += d;
            row[x + 1] += d;
        }
        belowOf_ = y + 1;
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
    std::vector<int> below_;             // between row belowOf_ - 1 and belowOf_
    std::size_t belowOf_ = 0;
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

// The diffusion runs side by side in bands of this many rows, each begun this
// many rows above itself: by the band's first row the error has all but
// forgotten where it began (on a photograph, the indices are those of one
// pass over the whole picture but for a pixel or so), so no seam shows. Fewer
// rows begun above leave a plainer seam on smooth gradients; taller bands
// share a picture's height less evenly among eight processors.
constexpr std::size_t kBandRows = 48;
constexpr std::size_t kWarmUpRows = 16;

int Clamp(int v) {
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}

// What every band shares: the picture, its palette, the share passed on for
// each busyness and the largest error passed on.
struct Diffusion {
    const Picture& picture;
    const std::vector<Rgb>& entries;
    std::uint8_t transparent;
    std::vector<int> share; // in 256ths, by busyness
    double largest;
    int largestSquared;
};

// Diffuses rows `first` to `end` and writes the indices of those from `begin`
// on: the rows before only build up the error the written ones receive.
void DiffuseRows(const Diffusion& d, NearestCache& cache, std::size_t maker, std::size_t first,
                 std::size_t begin, std::size_t end, std::vector<std::uint8_t>& indices) {
    const Picture& picture = d.picture;
    const std::size_t width = static_cast<std::size_t>(picture.width);
    BusyRows busy(picture, first);
    // Errors in 4096ths of a level (16ths of the weights times 256ths of the
    // share); one column of padding on either side spares the edge tests.
    std::vector<std::array<int, 3>> thisRow(width + 2), nextRow(width + 2);
    for (std::size_t y = first; y < end; ++y) {
        // Serpentine by the row's place in the picture, whichever band.
        const bool forward = y % 2 == 0;
        const bool written = y >= begin;
        std::fill(nextRow.begin(), nextRow.end(), std::array<int, 3>{});
        const std::vector<int>& busyRow = busy.row(y);
        const std::uint32_t* pixels = picture.pixels.data() + y * width;
        std::uint8_t* out = indices.data() + y * width;
        // The error passed on to the next pixel along the row, held here and
        // not in thisRow: the next pixel needs it at once.
        std::array<int, 3> ahead{};
        for (std::size_t step = 0; step < width; ++step) {
            const std::size_t x = forward ? step : width - 1 - step;
            const std::size_t at = x + 1; // in the padded rows
            const std::uint32_t argb = pixels[x];
            if (!Opaque(argb)) {
                if (written)
                    out[x] = d.transparent;
                ahead = {};
                continue;
            }
            const std::array<int, 3> error{thisRow[at][0] + ahead[0], thisRow[at][1] + ahead[1],
                                           thisRow[at][2] + ahead[2]};
            const std::array<int, 3> want{Clamp(Red(argb) + ((error[0] + 2048) >> 12)),
                                          Clamp(Green(argb) + ((error[1] + 2048) >> 12)),
                                          Clamp(Blue(argb) + ((error[2] + 2048) >> 12))};
            const std::uint8_t index = cache.find(want[0], want[1], want[2], maker);
            if (written)
                out[x] = index;
            const Rgb& entry = d.entries[index];
            const std::array<int, 3> miss{want[0] - entry[0], want[1] - entry[1],
                                          want[2] - entry[2]};
            int passed = d.share[static_cast<std::size_t>(busyRow[x])];
            const int squared = miss[0] * miss[0] + miss[1] * miss[1] + miss[2] * miss[2];
            if (squared > d.largestSquared)
                passed = static_cast<int>(passed * d.largest / std::sqrt(squared));
            const std::size_t next = forward ? at + 1 : at - 1;
            const std::size_t behind = forward ? at - 1 : at + 1;
            for (std::size_t ch = 0; ch < 3; ++ch) {
                const int e = miss[ch] * passed;
                ahead[ch] = e * 7;
                nextRow[behind][ch] += e * 3;
                nextRow[at][ch] += e * 5;
                nextRow[next][ch] += e;
            }
        }
        std::swap(thisRow, nextRow);
    }
}

} // namespace

void Remap(const Picture& picture, const Palette& palette, int transparent,
           std::vector<std::uint8_t>& indices, base::Parallel& parallel) {
    Diffusion d{picture, palette.entries, static_cast<std::uint8_t>(transparent), {}, 0, 0};
    d.share.resize(kMostBusy + 1);
    for (int b = 0; b <= kMostBusy; ++b) {
        const double ratio = static_cast<double>(b) / kHalfBusy;
        const double texture = kTextureShare * std::min(1.0, static_cast<double>(b) / kTexture);
        d.share[static_cast<std::size_t>(b)] =
            static_cast<int>(std::lround(std::max(kDiffused / (1 + ratio * ratio), texture)));
    }
    d.largest = kLargeError * std::max(palette.typicalError, 1.0);
    d.largestSquared = static_cast<int>(d.largest * d.largest);

    const std::size_t height = static_cast<std::size_t>(picture.height);
    const std::size_t bands = base::PieceCount(height, kBandRows);
    NearestCache cache(palette.entries, bands);
    parallel.run(bands, [&](std::size_t band) {
        const std::size_t begin = base::PieceBegin(band, kBandRows);
        const std::size_t first = begin > kWarmUpRows ? begin - kWarmUpRows : 0;
        DiffuseRows(d, cache, band, first, begin, base::PieceEnd(band, kBandRows, height), indices);
    });
}

} // namespace image::quantiser
