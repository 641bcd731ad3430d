// The palette of a picture of more colours than fit. The first palette comes
// from variance-minimising cuts: of the colours themselves when the picture
// has few enough to list them (a grey picture with a few coloured marks keeps
// its many greys apart), else of a histogram of 6 bits a channel (Wu's cuts
// over cumulative moments). Rounds of k-means over the picture's exact
// colours, each weighed by its pixels, refine it: cells of a histogram would
// pull each entry towards its cells' means, not its pixels'. An entry that no
// colour chose moves to a badly served colour, a different one for each.
// Rounded to whole levels, an entry that meets another moves to the worst
// served colour still missing, so no two entries are alike. Error is squared
// distance in RGB, as PSNR measures, each pixel's weighed by how calm the
// picture is around it (quantise_importance.cpp): a sky's or a cheek's
// gradient gets finer steps, which need less dithering, and a texture, which
// hides its coarser ones, fewer entries. Sums are 64-bit: a picture of
// 6000 x 4000 and far beyond fits. Every costly step runs side by side on the
// threads it is given, its work split by its size alone and its parts' sums
// whole numbers or added in a fixed order, so that the palette is the same on
// any number of them.
#include "image/quantise_palette.h"

#include "image/argb.h"
#include "image/quantise_colours.h"
#include "image/quantise_importance.h"
#include "image/quantise_refine.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numeric>
#include <unordered_set>

namespace image::quantiser {
namespace {

// ---- The first palette's histogram ----------------------------------------

// A photograph has more colours than this; a screenshot, a drawing or a grey
// picture with a few marks has fewer, and its colours are then cut
// themselves.
constexpr std::size_t kMostDistinct = 32768;

constexpr int kBits = 6;
constexpr int kSide = 1 << kBits;
constexpr std::size_t kCells = std::size_t{1} << (3 * kBits);

std::size_t CellOf(std::uint32_t rgb) {
    return ((Red(rgb) >> (8 - kBits)) << (2 * kBits)) | ((Green(rgb) >> (8 - kBits)) << kBits) |
           (Blue(rgb) >> (8 - kBits));
}

// The pixels of each cell: how many, and the sums of their channels and of
// their squares, so that every mean and variance is exact. Ten megabytes of
// fresh memory, left unwritten until the tasks that fill it clear their own
// part: the system's first touch of each page is then shared out too.
struct Histogram {
    std::unique_ptr<std::uint64_t[]> count =
        std::make_unique_for_overwrite<std::uint64_t[]>(kCells);
    std::unique_ptr<std::array<std::uint64_t, 3>[]> sum =
        std::make_unique_for_overwrite<std::array<std::uint64_t, 3>[]>(kCells);
    std::unique_ptr<std::uint64_t[]> squares =
        std::make_unique_for_overwrite<std::uint64_t[]>(kCells);
};

constexpr std::size_t kCellsOfARed = kCells / kSide;

// The sorted colours of one red of the histogram are a run of their own, and
// fill cells no other red's do: each red is counted side by side.
std::unique_ptr<Histogram> Count(const std::vector<ColourCount>& colours,
                                 base::Parallel& parallel) {
    auto h = std::make_unique<Histogram>();
    parallel.run(kSide, [&](std::size_t red) {
        const std::size_t begin = red * kCellsOfARed, end = begin + kCellsOfARed;
        std::fill(h->count.get() + begin, h->count.get() + end, 0);
        std::fill(h->sum.get() + begin, h->sum.get() + end, std::array<std::uint64_t, 3>{});
        std::fill(h->squares.get() + begin, h->squares.get() + end, 0);
        const auto below = [](std::uint32_t rgb) {
            return [rgb](const ColourCount& c) { return c.rgb < rgb; };
        };
        const auto first =
            std::partition_point(colours.begin(), colours.end(),
                                 below(static_cast<std::uint32_t>(red) << (8 - kBits) << 16));
        const auto last = std::partition_point(
            first, colours.end(), below(static_cast<std::uint32_t>(red + 1) << (8 - kBits) << 16));
        for (auto c = first; c != last; ++c) {
            const std::size_t cell = CellOf(c->rgb);
            const std::uint64_t n = c->count, r = Red(c->rgb), g = Green(c->rgb), b = Blue(c->rgb);
            h->count[cell] += n;
            h->sum[cell][0] += n * r;
            h->sum[cell][1] += n * g;
            h->sum[cell][2] += n * b;
            h->squares[cell] += n * (r * r + g * g + b * b);
        }
    });
    return h;
}

std::vector<Point> OccupiedCells(const Histogram& h) {
    std::vector<Point> cells;
    for (std::size_t i = 0; i < kCells; ++i)
        if (h.count[i] > 0) {
            const double w = static_cast<double>(h.count[i]);
            const Colour mean{static_cast<double>(h.sum[i][0]) / w,
                              static_cast<double>(h.sum[i][1]) / w,
                              static_cast<double>(h.sum[i][2]) / w};
            const double spread =
                static_cast<double>(h.squares[i]) - w * Distance(mean, Colour{0, 0, 0});
            cells.push_back({w, mean, h.sum[i], std::max(0.0, spread)});
        }
    return cells;
}

// ---- The first palette: Wu's cuts of the histogram --------------------------

// Left unset when made: the cumulative table's tasks write every one.
struct Moments {
    double w, r, g, b, q;
    Moments operator-(const Moments& o) const {
        return {w - o.w, r - o.r, g - o.g, b - o.b, q - o.q};
    }
    Moments operator+(const Moments& o) const {
        return {w + o.w, r + o.r, g + o.g, b + o.b, q + o.q};
    }
    double spread() const { return (r * r + g * g + b * b) / w; }
    double variance() const { return w > 0 ? q - spread() : 0; }
};

// A box of cells: lower bounds exclusive, upper bounds inclusive, in the
// cumulative table's coordinates (1..kSide).
struct Box {
    std::array<int, 3> lo{};
    std::array<int, 3> hi{};
};

class CumulativeMoments {
  public:
    // Each sum runs along one axis, in the same order whatever runs it, and
    // the lines along it are summed side by side.
    CumulativeMoments(const Histogram& h, base::Parallel& parallel)
        : m_(std::make_unique_for_overwrite<Moments[]>(kN * kN * kN)) {
        parallel.run(kSide, [&](std::size_t slice) {
            const int r = static_cast<int>(slice) + 1;
            // The planes and lines of index 0 are the sums of nothing.
            constexpr Moments kNone{0, 0, 0, 0, 0};
            if (slice == 0)
                std::fill(&m_[at(0, 0, 0)], &m_[at(1, 0, 0)], kNone);
            std::fill(&m_[at(r, 0, 0)], &m_[at(r, 1, 0)], kNone);
            for (int g = 1; g < kN; ++g)
                m_[at(r, g, 0)] = kNone;
            for (int g = 1; g < kN; ++g)
                for (int b = 1; b < kN; ++b) {
                    const std::size_t cell = (static_cast<std::size_t>(r - 1) << (2 * kBits)) |
                                             (static_cast<std::size_t>(g - 1) << kBits) |
                                             static_cast<std::size_t>(b - 1);
                    m_[at(r, g, b)] = {
                        static_cast<double>(h.count[cell]), static_cast<double>(h.sum[cell][0]),
                        static_cast<double>(h.sum[cell][1]), static_cast<double>(h.sum[cell][2]),
                        static_cast<double>(h.squares[cell])};
                }
            for (int g = 1; g < kN; ++g)
                for (int b = 1; b < kN; ++b)
                    m_[at(r, g, b)] = m_[at(r, g, b)] + m_[at(r, g, b - 1)];
            for (int g = 1; g < kN; ++g)
                for (int b = 1; b < kN; ++b)
                    m_[at(r, g, b)] = m_[at(r, g, b)] + m_[at(r, g - 1, b)];
        });
        parallel.run(kSide, [&](std::size_t slice) {
            const int g = static_cast<int>(slice) + 1;
            for (int r = 1; r < kN; ++r)
                for (int b = 1; b < kN; ++b)
                    m_[at(r, g, b)] = m_[at(r, g, b)] + m_[at(r - 1, g, b)];
        });
    }

    Moments of(const Box& x) const {
        const auto& l = x.lo;
        const auto& h = x.hi;
        return m_[at(h[0], h[1], h[2])] - m_[at(h[0], h[1], l[2])] - m_[at(h[0], l[1], h[2])] +
               m_[at(h[0], l[1], l[2])] - m_[at(l[0], h[1], h[2])] + m_[at(l[0], h[1], l[2])] +
               m_[at(l[0], l[1], h[2])] - m_[at(l[0], l[1], l[2])];
    }

  private:
    static constexpr int kN = kSide + 1;
    static std::size_t at(int r, int g, int b) {
        return (static_cast<std::size_t>(r) * kN + static_cast<std::size_t>(g)) * kN +
               static_cast<std::size_t>(b);
    }
    std::unique_ptr<Moments[]> m_;
};

// Splits the box where the two halves' squared error is least; false when no
// cut leaves pixels on both sides.
bool Cut(const CumulativeMoments& m, Box& box, Box& other) {
    const Moments whole = m.of(box);
    double best = whole.w > 0 ? whole.spread() : 0;
    int bestAxis = -1, bestAt = 0;
    for (int axis = 0; axis < 3; ++axis) {
        for (int at = box.lo[axis] + 1; at < box.hi[axis]; ++at) {
            Box lower = box;
            lower.hi[axis] = at;
            const Moments half = m.of(lower);
            const Moments rest = whole - half;
            if (half.w <= 0 || rest.w <= 0)
                continue;
            const double score = half.spread() + rest.spread();
            if (score > best) {
                best = score;
                bestAxis = axis;
                bestAt = at;
            }
        }
    }
    if (bestAxis < 0)
        return false;
    other = box;
    box.hi[bestAxis] = bestAt;
    other.lo[bestAxis] = bestAt;
    return true;
}

std::vector<Colour> CutHistogram(const Histogram& h, std::size_t colours,
                                 base::Parallel& parallel) {
    const CumulativeMoments m(h, parallel);
    std::vector<Box> boxes{Box{{0, 0, 0}, {kSide, kSide, kSide}}};
    std::vector<double> variance{m.of(boxes[0]).variance()};
    while (boxes.size() < colours) {
        const std::size_t worst = static_cast<std::size_t>(
            std::max_element(variance.begin(), variance.end()) - variance.begin());
        if (variance[worst] <= 0)
            break;
        Box other;
        if (!Cut(m, boxes[worst], other)) {
            variance[worst] = 0;
            continue;
        }
        boxes.push_back(other);
        variance[worst] = m.of(boxes[worst]).variance();
        variance.push_back(m.of(other).variance());
    }
    std::vector<Colour> palette;
    for (const Box& box : boxes) {
        const Moments x = m.of(box);
        if (x.w > 0)
            palette.push_back({x.r / x.w, x.g / x.w, x.b / x.w});
    }
    return palette;
}

// ---- The first palette: cuts of the colours themselves ----------------------

// A run of the points, which cuts keep together, and its squared error about
// its mean.
struct Group {
    std::size_t begin, end;
    double error;
};

struct Sums {
    double w = 0;
    Colour s{};
    double q = 0;
    void add(const Point& p) {
        w += p.weight;
        for (std::size_t ch = 0; ch < 3; ++ch)
            s[ch] += static_cast<double>(p.sum[ch]);
        q += p.weight * Distance(p.mean, Colour{0, 0, 0});
    }
    double spread() const { return (s[0] * s[0] + s[1] * s[1] + s[2] * s[2]) / w; }
    double error() const { return w > 0 ? std::max(0.0, q - spread()) : 0; }
};

Sums SumOf(const std::vector<Point>& points, std::size_t begin, std::size_t end) {
    Sums x;
    for (std::size_t i = begin; i < end; ++i)
        x.add(points[i]);
    return x;
}

// Splits the group along the axis and at the place where the two halves'
// squared error is least, leaving the points ordered so that the first
// half comes first; where the split falls, or begin when none can be made.
std::size_t Split(std::vector<Point>& points, const Group& group) {
    const Sums whole = SumOf(points, group.begin, group.end);
    double best = whole.spread();
    int bestAxis = -1;
    std::size_t bestAt = group.begin;
    const auto first = points.begin() + static_cast<std::ptrdiff_t>(group.begin);
    const auto last = points.begin() + static_cast<std::ptrdiff_t>(group.end);
    for (int axis = 0; axis < 3; ++axis) {
        const auto ch = static_cast<std::size_t>(axis);
        std::sort(first, last,
                  [ch](const Point& a, const Point& b) { return a.mean[ch] < b.mean[ch]; });
        Sums lower;
        for (std::size_t i = group.begin; i + 1 < group.end; ++i) {
            lower.add(points[i]);
            if (points[i].mean[ch] == points[i + 1].mean[ch])
                continue;
            Sums upper = whole;
            upper.w -= lower.w;
            for (std::size_t c = 0; c < 3; ++c)
                upper.s[c] -= lower.s[c];
            const double score = lower.spread() + upper.spread();
            if (score > best) {
                best = score;
                bestAxis = axis;
                bestAt = i + 1;
            }
        }
    }
    if (bestAxis < 0)
        return group.begin;
    const auto ch = static_cast<std::size_t>(bestAxis);
    std::sort(first, last,
              [ch](const Point& a, const Point& b) { return a.mean[ch] < b.mean[ch]; });
    return bestAt;
}

std::vector<Colour> CutColours(const std::vector<ColourCount>& distinct, std::size_t colours) {
    std::vector<Point> points;
    points.reserve(distinct.size());
    for (const ColourCount& c : distinct) {
        const std::uint64_t n = c.count;
        points.push_back({static_cast<double>(n),
                          ColourOf(c.rgb),
                          {n * Red(c.rgb), n * Green(c.rgb), n * Blue(c.rgb)},
                          0});
    }
    std::vector<Group> groups{{0, points.size(), SumOf(points, 0, points.size()).error()}};
    while (groups.size() < colours) {
        const auto worst =
            std::max_element(groups.begin(), groups.end(),
                             [](const Group& a, const Group& b) { return a.error < b.error; });
        if (worst->error <= 0)
            break;
        const Group group = *worst;
        const std::size_t at = Split(points, group);
        if (at == group.begin) {
            worst->error = 0;
            continue;
        }
        *worst = {group.begin, at, SumOf(points, group.begin, at).error()};
        groups.push_back({at, group.end, SumOf(points, at, group.end).error()});
    }
    std::vector<Colour> palette;
    for (const Group& group : groups) {
        const Sums x = SumOf(points, group.begin, group.end);
        palette.push_back({x.s[0] / x.w, x.s[1] / x.w, x.s[2] / x.w});
    }
    return palette;
}

// ---- Refinement --------------------------------------------------------------

// A photograph's first rounds go over the histogram's cells, where its
// entries move most; the last over its exact colours, which pull each entry to
// its own pixels' mean. A picture of few colours takes all over them.
constexpr int kCellRounds = 7;
constexpr int kExactRounds = 3;

Rgb Rounded(const Colour& c) {
    const auto level = [](double v) {
        return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
    };
    return {level(c[0]), level(c[1]), level(c[2])};
}

std::uint32_t Key(const Rgb& c) {
    return (std::uint32_t{c[0]} << 16) | (std::uint32_t{c[1]} << 8) | c[2];
}

// The entries in whole levels, no two alike: an entry that meets one before
// it takes the worst served colour that no entry has, or goes when every
// colour is served exactly. Also the typical error of the result.
Palette Finish(const std::vector<ColourCount>& colours, const std::vector<Colour>& chosen,
               base::Parallel& parallel) {
    Palette out;
    std::unordered_set<std::uint32_t> taken;
    std::size_t repeats = 0;
    for (const Colour& c : chosen) {
        const Rgb rgb = Rounded(c);
        if (taken.insert(Key(rgb)).second)
            out.entries.push_back(rgb);
        else
            ++repeats;
    }
    std::vector<Colour> entries;
    for (const Rgb& e : out.entries)
        entries.push_back(ColourOf(Key(e)));
    std::vector<double> nearest = NearestDistances(colours, entries, parallel);
    while (repeats > 0) {
        --repeats;
        std::size_t worst = colours.size();
        double worstCost = 0;
        for (std::size_t i = 0; i < colours.size(); ++i) {
            const double cost = nearest[i] * colours[i].count;
            if (cost > worstCost && taken.count(colours[i].rgb) == 0) {
                worstCost = cost;
                worst = i;
            }
        }
        if (worst == colours.size())
            break;
        const std::uint32_t rgb = colours[worst].rgb;
        taken.insert(rgb);
        out.entries.push_back({static_cast<std::uint8_t>(Red(rgb)),
                               static_cast<std::uint8_t>(Green(rgb)),
                               static_cast<std::uint8_t>(Blue(rgb))});
        const Colour added = ColourOf(rgb);
        for (std::size_t i = 0; i < colours.size(); ++i)
            nearest[i] = std::min(nearest[i], Distance(ColourOf(colours[i].rgb), added));
    }
    double error = 0, weight = 0;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        error += nearest[i] * colours[i].count;
        weight += colours[i].count;
    }
    out.typicalError = weight > 0 ? std::sqrt(error / weight) : 0;
    return out;
}

} // namespace

Palette ChoosePalette(const Picture& picture, std::size_t colours, base::Parallel& parallel) {
    const std::vector<ColourCount> distinct =
        CountColours(picture, Importance(picture, parallel), parallel);
    std::vector<Colour> chosen;
    int exactRounds = kCellRounds + kExactRounds;
    if (distinct.size() <= kMostDistinct) {
        chosen = CutColours(distinct, colours);
    } else {
        const auto histogram = Count(distinct, parallel);
        chosen = CutHistogram(*histogram, colours, parallel);
        RefineOverCells(OccupiedCells(*histogram), chosen, kCellRounds, parallel);
        exactRounds = kExactRounds;
    }
    RefineOverColours(distinct, chosen, exactRounds, parallel);
    return Finish(distinct, chosen, parallel);
}

} // namespace image::quantiser
