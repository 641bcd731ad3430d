// The palette of a picture of more colours than fit. The first palette comes
// from variance-minimising cuts: of the colours themselves when the picture
// has few enough to list them (a grey picture with a few coloured marks keeps
// its many greys apart), else of a histogram of 6 bits a channel (Wu's cuts
// over cumulative moments). Rounds of k-means over the same points refine it;
// an entry that no point chose moves to a badly served point, a different one
// for each. Rounded to whole levels, an entry that meets another moves to the
// worst served colour still missing, so no two entries are alike. Error is
// squared distance in RGB, as PSNR measures. Counts are 64-bit: a picture of
// 6000 x 4000 and far beyond fits.
#include "image/quantise_palette.h"

#include "image/argb.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numeric>
#include <unordered_map>
#include <unordered_set>

namespace image::quantiser {
namespace {

using Colour = std::array<double, 3>;

double Distance(const Colour& a, const Colour& b) {
    const double dr = a[0] - b[0], dg = a[1] - b[1], db = a[2] - b[2];
    return dr * dr + dg * dg + db * db;
}

// What the palette is chosen over: a distinct colour of the picture, or an
// occupied cell of the histogram, with how many pixels it stands for.
struct Point {
    double weight;
    Colour mean;
    std::array<std::uint64_t, 3> sum;
    double spread; // the squared distance of its pixels from their mean, summed
};

// ---- The points -------------------------------------------------------------

// A photograph has more than this many colours within its first rows, where
// the count gives up; a screenshot, a drawing or a grey picture with a few
// marks has fewer, and its colours are then cut and refined themselves.
constexpr std::size_t kMostDistinct = 32768;

std::vector<Point> DistinctColours(const Picture& picture) {
    std::unordered_map<std::uint32_t, std::uint64_t> counts;
    counts.reserve(2 * kMostDistinct);
    std::uint32_t last = 0;
    std::uint64_t* lastCount = nullptr;
    for (const std::uint32_t argb : picture.pixels) {
        if (!Opaque(argb))
            continue;
        const std::uint32_t rgb = argb & 0xFFFFFF;
        if (lastCount == nullptr || rgb != last) {
            lastCount = &counts[rgb];
            last = rgb;
            if (counts.size() > kMostDistinct)
                return {};
        }
        ++*lastCount;
    }
    std::vector<Point> colours;
    colours.reserve(counts.size());
    for (const auto& [rgb, count] : counts)
        colours.push_back({static_cast<double>(count),
                           {static_cast<double>(Red(rgb)), static_cast<double>(Green(rgb)),
                            static_cast<double>(Blue(rgb))},
                           {Red(rgb) * count, Green(rgb) * count, Blue(rgb) * count},
                           0});
    // The map's order is not the same everywhere; the result must be.
    std::sort(colours.begin(), colours.end(),
              [](const Point& a, const Point& b) { return a.mean < b.mean; });
    return colours;
}

constexpr int kBits = 6;
constexpr int kSide = 1 << kBits;
constexpr std::size_t kCells = std::size_t{1} << (3 * kBits);

std::size_t CellOf(std::uint32_t argb) {
    return ((Red(argb) >> (8 - kBits)) << (2 * kBits)) | ((Green(argb) >> (8 - kBits)) << kBits) |
           (Blue(argb) >> (8 - kBits));
}

// The pixels of each cell: how many, and the sums of their channels and of
// their squares, so that every mean and variance is exact.
struct Histogram {
    std::vector<std::uint64_t> count = std::vector<std::uint64_t>(kCells);
    std::vector<std::array<std::uint64_t, 3>> sum =
        std::vector<std::array<std::uint64_t, 3>>(kCells);
    std::vector<std::uint64_t> squares = std::vector<std::uint64_t>(kCells);
};

std::unique_ptr<Histogram> Count(const Picture& picture) {
    auto h = std::make_unique<Histogram>();
    for (const std::uint32_t argb : picture.pixels) {
        if (!Opaque(argb))
            continue;
        const std::size_t cell = CellOf(argb);
        const std::uint64_t r = Red(argb), g = Green(argb), b = Blue(argb);
        ++h->count[cell];
        h->sum[cell][0] += r;
        h->sum[cell][1] += g;
        h->sum[cell][2] += b;
        h->squares[cell] += r * r + g * g + b * b;
    }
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

struct Moments {
    double w = 0, r = 0, g = 0, b = 0, q = 0;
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
    explicit CumulativeMoments(const Histogram& h) : m_(kN * kN * kN) {
        for (int r = 1; r < kN; ++r)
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
        for (int r = 1; r < kN; ++r)
            for (int g = 1; g < kN; ++g)
                for (int b = 1; b < kN; ++b)
                    m_[at(r, g, b)] = m_[at(r, g, b)] + m_[at(r, g, b - 1)];
        for (int r = 1; r < kN; ++r)
            for (int g = 1; g < kN; ++g)
                for (int b = 1; b < kN; ++b)
                    m_[at(r, g, b)] = m_[at(r, g, b)] + m_[at(r, g - 1, b)];
        for (int r = 1; r < kN; ++r)
            for (int g = 1; g < kN; ++g)
                for (int b = 1; b < kN; ++b)
                    m_[at(r, g, b)] = m_[at(r, g, b)] + m_[at(r - 1, g, b)];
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
    std::vector<Moments> m_;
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

std::vector<Colour> CutHistogram(const Histogram& h, std::size_t colours) {
    const CumulativeMoments m(h);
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

// Works on a copy, as the cuts reorder the points.
std::vector<Colour> CutColours(std::vector<Point> points, std::size_t colours) {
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

// ---- Nearest entry ----------------------------------------------------------

// The palette sorted along the grey axis. The distance between two colours is
// never less than that between their projections on an axis, so the search
// walks out from the colour's projection and stops on each side as soon as
// the projection alone is farther than the best entry found.
class NearestSearch {
  public:
    explicit NearestSearch(const std::vector<Colour>& palette) {
        for (std::size_t i = 0; i < palette.size(); ++i)
            entries_.push_back({Along(palette[i]), palette[i], i});
        std::sort(entries_.begin(), entries_.end(),
                  [](const Entry& a, const Entry& b) { return a.along < b.along; });
    }

    // The index of the nearest entry and the squared distance to it.
    std::size_t find(const Colour& c, double& distance) const {
        const double along = Along(c);
        const auto start =
            std::lower_bound(entries_.begin(), entries_.end(), along,
                             [](const Entry& e, double value) { return e.along < value; });
        std::ptrdiff_t up = start - entries_.begin();
        std::ptrdiff_t down = up - 1;
        const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(entries_.size());
        double best = std::numeric_limits<double>::max();
        std::size_t bestIndex = 0;
        while (up < n || down >= 0) {
            if (up < n) {
                const Entry& e = entries_[static_cast<std::size_t>(up)];
                const double gap = e.along - along;
                if (gap * gap >= best) {
                    up = n;
                } else {
                    consider(e, c, best, bestIndex);
                    ++up;
                }
            }
            if (down >= 0) {
                const Entry& e = entries_[static_cast<std::size_t>(down)];
                const double gap = along - e.along;
                if (gap * gap >= best) {
                    down = -1;
                } else {
                    consider(e, c, best, bestIndex);
                    --down;
                }
            }
        }
        distance = best;
        return bestIndex;
    }

  private:
    struct Entry {
        double along;
        Colour rgb;
        std::size_t index;
    };
    static double Along(const Colour& c) { return (c[0] + c[1] + c[2]) * 0.57735026918962576; }
    static void consider(const Entry& e, const Colour& c, double& best, std::size_t& bestIndex) {
        const double d = Distance(e.rgb, c);
        if (d < best || (d == best && e.index < bestIndex)) {
            best = d;
            bestIndex = e.index;
        }
    }
    std::vector<Entry> entries_;
};

// The points in order of how badly the palette serves them (weighted squared
// distance to their nearest entry), worst first, those served exactly left
// out.
std::vector<std::size_t> WorstServed(const std::vector<double>& cost) {
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < cost.size(); ++i)
        if (cost[i] > 0)
            order.push_back(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return cost[a] > cost[b]; });
    return order;
}

// ---- Refinement: k-means ----------------------------------------------------

constexpr int kRefinements = 10;

void Refine(const std::vector<Point>& points, std::vector<Colour>& palette) {
    std::vector<double> cost(points.size());
    for (int round = 0; round < kRefinements; ++round) {
        const NearestSearch search(palette);
        std::vector<std::array<std::uint64_t, 3>> sums(palette.size());
        std::vector<double> weights(palette.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            double distance = 0;
            const std::size_t k = search.find(points[i].mean, distance);
            weights[k] += points[i].weight;
            for (std::size_t ch = 0; ch < 3; ++ch)
                sums[k][ch] += points[i].sum[ch];
            cost[i] = distance * points[i].weight;
        }
        bool moved = false;
        std::vector<std::size_t> unused;
        for (std::size_t k = 0; k < palette.size(); ++k) {
            if (weights[k] <= 0) {
                unused.push_back(k);
                continue;
            }
            Colour next;
            for (std::size_t ch = 0; ch < 3; ++ch)
                next[ch] = static_cast<double>(sums[k][ch]) / weights[k];
            moved = moved || next != palette[k];
            palette[k] = next;
        }
        // Entries nothing chose: each to a different point among those served
        // worst, which no entry stands on.
        if (!unused.empty()) {
            const std::vector<std::size_t> worst = WorstServed(cost);
            for (std::size_t u = 0; u < unused.size() && u < worst.size(); ++u) {
                palette[unused[u]] = points[worst[u]].mean;
                moved = true;
            }
        }
        if (!moved)
            break;
    }
}

Rgb Rounded(const Colour& c) {
    const auto level = [](double v) {
        return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
    };
    return {level(c[0]), level(c[1]), level(c[2])};
}

Colour ColourOf(const Rgb& c) {
    return {static_cast<double>(c[0]), static_cast<double>(c[1]), static_cast<double>(c[2])};
}

std::uint32_t Key(const Rgb& c) {
    return (std::uint32_t{c[0]} << 16) | (std::uint32_t{c[1]} << 8) | c[2];
}

// The entries in whole levels, no two alike: an entry that meets one before
// it takes the worst served colour that no entry has, or goes when every
// point is served exactly. Also the typical error of the result.
Palette Finish(const std::vector<Point>& points, const std::vector<Colour>& chosen) {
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
        entries.push_back(ColourOf(e));
    std::vector<double> nearest(points.size());
    const NearestSearch search(entries);
    for (std::size_t i = 0; i < points.size(); ++i)
        search.find(points[i].mean, nearest[i]);
    while (repeats > 0) {
        --repeats;
        std::size_t worst = points.size();
        double worstCost = 0;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const double cost = nearest[i] * points[i].weight;
            if (cost > worstCost && taken.count(Key(Rounded(points[i].mean))) == 0) {
                worstCost = cost;
                worst = i;
            }
        }
        if (worst == points.size())
            break;
        const Rgb rgb = Rounded(points[worst].mean);
        taken.insert(Key(rgb));
        out.entries.push_back(rgb);
        const Colour added = ColourOf(rgb);
        for (std::size_t i = 0; i < points.size(); ++i)
            nearest[i] = std::min(nearest[i], Distance(points[i].mean, added));
    }
    double error = 0, weight = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        error += nearest[i] * points[i].weight + points[i].spread;
        weight += points[i].weight;
    }
    out.typicalError = weight > 0 ? std::sqrt(error / weight) : 0;
    return out;
}

} // namespace

Palette ChoosePalette(const Picture& picture, std::size_t colours) {
    std::vector<Point> points = DistinctColours(picture);
    std::vector<Colour> chosen;
    if (points.empty()) {
        const auto histogram = Count(picture);
        chosen = CutHistogram(*histogram, colours);
        points = OccupiedCells(*histogram);
    } else {
        chosen = CutColours(points, colours);
    }
    Refine(points, chosen);
    return Finish(points, chosen);
}

} // namespace image::quantiser
