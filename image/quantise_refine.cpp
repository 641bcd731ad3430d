// k-means over a palette's points, and the searches for the nearest entry it
// needs. Internal to the quantiser.
#include "image/quantise_refine.h"

#include "image/argb.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numeric>

namespace image::quantiser {
namespace {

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

// The exactly nearest entry for any whole colour, through cells of
// 8 x 8 x 8 colours: for each cell, listed when first needed, the entries that
// can be nearest to some colour in it. An entry whose least distance to the
// cell exceeds another's greatest never can, nor in any cell inside it: so a
// cell's entries are chosen among those of the cell of 32 x 32 x 32 around
// it, not among all. The lists hold while no entry has moved more than the
// slack since they were made, so that the rounds of k-means, whose entries
// move less and less, make them rarely. Ties go to the lower index, so that
// the result is the same everywhere. A grid holds the cells of the reds from
// one colour's to another's only: each piece of the sorted colours has its
// own, which no other task touches.
class NearestGrid {
  public:
    // Looks at the palette's entries as they are at each find, for colours
    // from lowest to highest (0xRRGGBB).
    NearestGrid(const std::vector<Colour>& palette, double slack, std::uint32_t lowest,
                std::uint32_t highest)
        : palette_(palette), slack_(slack), coarse_(kCoarseBits, lowest, highest),
          fine_(kFineBits, lowest, highest), moved_(palette.size()), most_(fine_.cells()),
          stepped_(fine_.cells()) {}

    // The entry has moved by this distance, in levels.
    void moved(std::size_t entry, double distance) {
        moved_[entry] += distance;
        if (moved_[entry] > slack_) {
            coarse_.clear();
            fine_.clear();
            std::fill(moved_.begin(), moved_.end(), 0.0);
            ++lists_;
        }
    }

    // Counts the times the lists were made anew.
    std::uint64_t lists() const { return lists_; }

    // The most that an entry on the list of the colour's cell has moved of
    // the given steps, one an entry; the entries off it stay beyond the
    // floor that find gave while the lists hold.
    double most(std::uint32_t rgb, const std::vector<double>& step) {
        const std::size_t cell = listed(rgb);
        if (stepped_[cell] != round_) {
            double m = 0;
            for (const std::uint16_t i : fine_.entries(cell))
                m = std::max(m, step[i]);
            most_[cell] = m;
            stepped_[cell] = round_;
        }
        return most_[cell];
    }

    // The steps given to most are another round's.
    void nextRound() { ++round_; }

    // The index of the nearest entry and the squared distance to it.
    std::size_t find(std::uint32_t rgb, double& distance) {
        double second = 0;
        return find(rgb, distance, second);
    }

    // Also no more than the squared distance to the second nearest entry.
    std::size_t find(std::uint32_t rgb, double& distance, double& second) {
        const std::size_t cell = listed(rgb);
        const Colour c = ColourOf(rgb);
        double best = std::numeric_limits<double>::max();
        // An entry left off the cell's list is farther than its floor.
        const double floor = fine_.floor(cell);
        double next = floor * floor;
        std::size_t bestIndex = 0;
        for (const std::uint16_t i : fine_.entries(cell)) {
            const double d = Distance(palette_[i], c);
            if (d < best) {
                next = std::min(next, best);
                best = d;
                bestIndex = i;
            } else {
                next = std::min(next, d);
            }
        }
        distance = best;
        second = next;
        return bestIndex;
    }

  private:
    static constexpr int kCoarseBits = 3;
    static constexpr int kFineBits = 5;

    struct Span {
        const std::uint16_t* first;
        const std::uint16_t* last;
        const std::uint16_t* begin() const { return first; }
        const std::uint16_t* end() const { return last; }
    };

    // Each cell's entries, in order of index.
    class Level {
      public:
        // The cells of the reds from lowest's to highest's.
        Level(int bits, std::uint32_t lowest, std::uint32_t highest)
            : bits_(bits), shift_(8 - bits),
              base_(static_cast<std::size_t>(Red(lowest) >> shift_) << (2 * bits)),
              first_(((static_cast<std::size_t>(Red(highest) >> shift_) + 1) << (2 * bits)) - base_,
                     kUnlisted),
              size_(first_.size(), 0), floor_(first_.size(), 0) {}

        std::size_t cells() const { return first_.size(); }
        std::size_t cellOf(std::uint32_t rgb) const {
            return (((Red(rgb) >> shift_) << (2 * bits_)) | ((Green(rgb) >> shift_) << bits_) |
                    (Blue(rgb) >> shift_)) -
                   base_;
        }
        bool listed(std::size_t cell) const { return first_[cell] != kUnlisted; }
        double floor(std::size_t cell) const { return floor_[cell]; }
        Span entries(std::size_t cell) const {
            const std::uint16_t* first = candidates_.data() + first_[cell];
            return {first, first + size_[cell]};
        }
        void clear() {
            std::fill(first_.begin(), first_.end(), kUnlisted);
            candidates_.clear();
        }

        // The cell of rgb listed from the given entries.
        void list(std::size_t cell, std::uint32_t rgb, const std::vector<Colour>& palette,
                  Span from, double slack) {
            const double width = static_cast<double>(1 << shift_);
            const Colour lo{static_cast<double>(Red(rgb) >> shift_ << shift_),
                            static_cast<double>(Green(rgb) >> shift_ << shift_),
                            static_cast<double>(Blue(rgb) >> shift_ << shift_)};
            least_.clear();
            double bound = std::numeric_limits<double>::max();
            for (const std::uint16_t i : from) {
                double least = 0, most = 0;
                for (std::size_t ch = 0; ch < 3; ++ch) {
                    const double v = palette[i][ch];
                    const double low = lo[ch], high = lo[ch] + width - 1;
                    const double in = v < low ? low - v : (v > high ? v - high : 0);
                    const double out = std::max(v - low, high - v);
                    least += in * in;
                    most += out * out;
                }
                least_.push_back(least);
                bound = std::min(bound, most);
            }
            // Once every entry has moved by up to the slack, an entry may come
            // nearer by it and the nearest one go away by it.
            const double reach = std::sqrt(bound) + 2 * slack;
            // The span may point into candidates_, which grows.
            const std::size_t start = candidates_.size();
            std::size_t n = 0;
            for (const std::uint16_t i : from)
                if (least_[n++] <= reach * reach)
                    picked_.push_back(i);
            candidates_.insert(candidates_.end(), picked_.begin(), picked_.end());
            picked_.clear();
            first_[cell] = static_cast<std::uint32_t>(start);
            // An entry left off is farther from every colour of the cell than
            // reach, and nearer by at most the slack once moved.
            floor_[cell] = reach - slack;
            size_[cell] = static_cast<std::uint16_t>(candidates_.size() - start);
        }

      private:
        static constexpr std::uint32_t kUnlisted = std::numeric_limits<std::uint32_t>::max();
        int bits_, shift_;
        std::size_t base_; // the first cell held
        std::vector<std::uint32_t> first_;
        std::vector<std::uint16_t> size_;
        std::vector<double> floor_;
        std::vector<std::uint16_t> candidates_;
        std::vector<double> least_;
        std::vector<std::uint16_t> picked_;
    };

    // The colour's cell, listed.
    std::size_t listed(std::uint32_t rgb) {
        const std::size_t cell = fine_.cellOf(rgb);
        if (!fine_.listed(cell)) {
            const std::size_t around = coarse_.cellOf(rgb);
            if (!coarse_.listed(around))
                coarse_.list(around, rgb, palette_, all(), slack_);
            fine_.list(cell, rgb, palette_, coarse_.entries(around), slack_);
        }
        return cell;
    }

    Span all() {
        if (every_.size() != palette_.size()) {
            every_.resize(palette_.size());
            std::iota(every_.begin(), every_.end(), std::uint16_t{0});
        }
        return {every_.data(), every_.data() + every_.size()};
    }

    const std::vector<Colour>& palette_;
    double slack_;
    Level coarse_, fine_;
    std::vector<double> moved_; // by each entry since the lists were made
    std::vector<std::uint16_t> every_;
    std::uint64_t lists_ = 0;
    std::uint64_t round_ = 1;
    std::vector<double> most_;
    std::vector<std::uint64_t> stepped_;
};

// The `most` colours the palette serves worst (weighted squared distance to
// their nearest entry), worst first, those served exactly left out.
std::vector<std::size_t> WorstServed(const std::vector<double>& cost, std::size_t most) {
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < cost.size(); ++i)
        if (cost[i] > 0)
            order.push_back(i);
    const auto worse = [&](std::size_t a, std::size_t b) {
        return cost[a] > cost[b] || (cost[a] == cost[b] && a < b);
    };
    const std::size_t kept = std::min(most, order.size());
    std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(kept), order.end(),
                      worse);
    order.resize(kept);
    return order;
}

// How far, in levels, the entries may move before the nearest-entry lists are
// made again.
constexpr double kSlack = 2;

// Points are shared out in pieces of these many, by their number alone: each
// piece sums what its points chose apart, and the sums, whole numbers, add up
// to the same in any order.
constexpr std::size_t kPointsPiece = 4096;

// The sorted colours are shared out by the reds of a grid's fine cell: a
// piece's cells are its own, listed as they would be were the colours walked
// in one piece, and none is listed twice.
constexpr int kSlabShift = 3;

// Where each piece of the colours begins, and the end last.
std::vector<std::size_t> Slabs(const std::vector<ColourCount>& colours) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < colours.size();) {
        starts.push_back(i);
        const std::uint32_t next = ((colours[i].rgb >> 16 >> kSlabShift) + 1) << kSlabShift << 16;
        i = static_cast<std::size_t>(
            std::partition_point(colours.begin() + static_cast<std::ptrdiff_t>(i), colours.end(),
                                 [next](const ColourCount& c) { return c.rgb < next; }) -
            colours.begin());
    }
    starts.push_back(colours.size());
    return starts;
}

using Sums = std::vector<std::array<std::uint64_t, 3>>;

} // namespace

void RefineOverCells(const std::vector<Point>& points, std::vector<Colour>& palette, int rounds,
                     base::Parallel& parallel) {
    const std::size_t pieces = base::PieceCount(points.size(), kPointsPiece);
    std::vector<double> cost(points.size());
    // A cell's weight is its pixels' number or weights summed, a whole number
    // far below 2^53: its sums are exact in any order.
    std::vector<Sums> pieceSums(pieces);
    std::vector<std::vector<double>> pieceWeights(pieces);
    for (int round = 0; round < rounds; ++round) {
        const NearestSearch search(palette);
        parallel.run(pieces, [&](std::size_t p) {
            Sums& sums = pieceSums[p];
            std::vector<double>& weights = pieceWeights[p];
            sums.assign(palette.size(), {});
            weights.assign(palette.size(), 0);
            const std::size_t end = base::PieceEnd(p, kPointsPiece, points.size());
            for (std::size_t i = base::PieceBegin(p, kPointsPiece); i < end; ++i) {
                double distance = 0;
                const std::size_t k = search.find(points[i].mean, distance);
                weights[k] += points[i].weight;
                for (std::size_t ch = 0; ch < 3; ++ch)
                    sums[k][ch] += points[i].sum[ch];
                cost[i] = distance * points[i].weight;
            }
        });
        Sums sums(palette.size());
        std::vector<double> weights(palette.size());
        for (std::size_t p = 0; p < pieces; ++p)
            for (std::size_t k = 0; k < palette.size(); ++k) {
                weights[k] += pieceWeights[p][k];
                for (std::size_t ch = 0; ch < 3; ++ch)
                    sums[k][ch] += pieceSums[p][k][ch];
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
        if (!unused.empty()) {
            const std::vector<std::size_t> worst = WorstServed(cost, unused.size());
            for (std::size_t u = 0; u < worst.size(); ++u) {
                palette[unused[u]] = points[worst[u]].mean;
                moved = true;
            }
        }
        if (!moved)
            break;
    }
}

void RefineOverCells(const std::vector<Point>& points, std::vector<Colour>& palette, int rounds) {
    base::OneThread one;
    RefineOverCells(points, palette, rounds, one);
}

namespace {

// A piece of the sorted colours, with its own grid over the cells they fall
// in and the sums of the colours each entry has of them.
struct ColoursPiece {
    std::size_t begin, end;
    NearestGrid grid;
    Sums sums;
    std::vector<std::uint64_t> weights;

    ColoursPiece(const std::vector<ColourCount>& colours, const std::vector<Colour>& palette,
                 double slack, std::size_t first, std::size_t last)
        : begin(first), end(last), grid(palette, slack, colours[first].rgb, colours[last - 1].rgb),
          sums(palette.size()), weights(palette.size()) {}
};

std::vector<std::unique_ptr<ColoursPiece>> PiecesOf(const std::vector<ColourCount>& colours,
                                                    const std::vector<Colour>& palette,
                                                    double slack, base::Parallel& parallel) {
    const std::vector<std::size_t> slabs = Slabs(colours);
    std::vector<std::unique_ptr<ColoursPiece>> pieces(slabs.size() - 1);
    parallel.run(pieces.size(), [&](std::size_t p) {
        pieces[p] = std::make_unique<ColoursPiece>(colours, palette, slack, slabs[p], slabs[p + 1]);
    });
    return pieces;
}

} // namespace

// Each round moves every entry to the mean of the pixels whose colour is
// nearest to it, each colour weighed by its pixels. A colour's nearest entry
// is looked for again only when it may have changed: each colour keeps a bound
// above its distance to its entry and one below its distance to any other
// (Hamerly's), which every round's moves loosen, so that the rounds whose
// entries move little pass over most colours.
void RefineOverColours(const std::vector<ColourCount>& colours, std::vector<Colour>& palette,
                       int rounds, base::Parallel& parallel) {
    const std::size_t n = colours.size(), entries = palette.size();
    if (n == 0)
        return; // no entry has a colour to move to
    const auto pieces = PiecesOf(colours, palette, kSlack, parallel);
    // Each written first by the task of its colour's piece, below: the
    // system's first touch of their pages is shared out too.
    const auto owner = std::make_unique_for_overwrite<std::uint16_t[]>(n);
    const auto upper = std::make_unique_for_overwrite<double[]>(n); // in levels
    const auto lower = std::make_unique_for_overwrite<double[]>(n);
    const auto take = [&](ColoursPiece& piece, std::size_t k, const ColourCount& c, int sign) {
        const std::uint64_t w = c.count;
        const auto add = [sign](std::uint64_t& to, std::uint64_t v) {
            to = sign > 0 ? to + v : to - v;
        };
        add(piece.weights[k], w);
        add(piece.sums[k][0], w * Red(c.rgb));
        add(piece.sums[k][1], w * Green(c.rgb));
        add(piece.sums[k][2], w * Blue(c.rgb));
    };
    parallel.run(pieces.size(), [&](std::size_t p) {
        ColoursPiece& piece = *pieces[p];
        for (std::size_t i = piece.begin; i < piece.end; ++i) {
            double best = 0, second = 0;
            owner[i] = static_cast<std::uint16_t>(piece.grid.find(colours[i].rgb, best, second));
            upper[i] = std::sqrt(best);
            lower[i] = std::sqrt(second);
            take(piece, owner[i], colours[i], 1);
        }
    });
    Sums sums(entries);
    std::vector<std::uint64_t> weights(entries);
    std::vector<double> step(entries), half(entries);
    for (int round = 0; round < rounds; ++round) {
        std::fill(sums.begin(), sums.end(), std::array<std::uint64_t, 3>{});
        std::fill(weights.begin(), weights.end(), 0);
        for (const auto& piece : pieces)
            for (std::size_t k = 0; k < entries; ++k) {
                weights[k] += piece->weights[k];
                for (std::size_t ch = 0; ch < 3; ++ch)
                    sums[k][ch] += piece->sums[k][ch];
            }
        // Entries nothing chose: each to a different colour among those served
        // worst, which no entry stands on.
        std::vector<std::size_t> unused;
        for (std::size_t k = 0; k < entries; ++k)
            if (weights[k] == 0)
                unused.push_back(k);
        std::vector<Colour> next = palette;
        if (!unused.empty()) {
            std::vector<double> cost(n);
            parallel.run(pieces.size(), [&](std::size_t p) {
                for (std::size_t i = pieces[p]->begin; i < pieces[p]->end; ++i)
                    cost[i] =
                        Distance(ColourOf(colours[i].rgb), palette[owner[i]]) * colours[i].count;
            });
            const std::vector<std::size_t> worst = WorstServed(cost, unused.size());
            for (std::size_t u = 0; u < worst.size(); ++u)
                next[unused[u]] = ColourOf(colours[worst[u]].rgb);
        }
        for (std::size_t k = 0; k < entries; ++k)
            if (weights[k] > 0)
                for (std::size_t ch = 0; ch < 3; ++ch)
                    next[k][ch] =
                        static_cast<double>(sums[k][ch]) / static_cast<double>(weights[k]);
        if (next == palette)
            break;
        // Every grid is told the same moves, so all make their lists anew
        // together.
        const std::uint64_t lists = pieces.front()->grid.lists();
        for (std::size_t k = 0; k < entries; ++k) {
            step[k] = std::sqrt(Distance(next[k], palette[k]));
            for (const auto& piece : pieces)
                piece->grid.moved(k, step[k]);
            palette[k] = next[k];
        }
        if (round + 1 == rounds)
            break;
        // Made anew, the lists no longer keep the other entries beyond the
        // floors the bounds below were taken from.
        const bool anew = pieces.front()->grid.lists() != lists;
        // Half the distance from each entry to its nearest other: a colour
        // nearer its entry than that has no nearer one.
        for (std::size_t k = 0; k < entries; ++k) {
            double nearest = std::numeric_limits<double>::max();
            for (std::size_t j = 0; j < entries; ++j)
                if (j != k)
                    nearest = std::min(nearest, Distance(palette[k], palette[j]));
            half[k] = entries > 1 ? std::sqrt(nearest) / 2 : std::numeric_limits<double>::max();
        }
        parallel.run(pieces.size(), [&](std::size_t p) {
            ColoursPiece& piece = *pieces[p];
            NearestGrid& grid = piece.grid;
            grid.nextRound();
            for (std::size_t i = piece.begin; i < piece.end; ++i) {
                const std::size_t k = owner[i];
                upper[i] += step[k];
                lower[i] = anew ? -1 : lower[i] - grid.most(colours[i].rgb, step);
                const double bound = std::max(lower[i], half[k]);
                if (upper[i] < bound)
                    continue;
                upper[i] = std::sqrt(Distance(ColourOf(colours[i].rgb), palette[k]));
                if (upper[i] < bound)
                    continue;
                double best = 0, second = 0;
                const std::size_t found = grid.find(colours[i].rgb, best, second);
                upper[i] = std::sqrt(best);
                lower[i] = std::sqrt(second);
                if (found != k) {
                    take(piece, k, colours[i], -1);
                    take(piece, found, colours[i], 1);
                    owner[i] = static_cast<std::uint16_t>(found);
                }
            }
        });
    }
}

void RefineOverColours(const std::vector<ColourCount>& colours, std::vector<Colour>& palette,
                       int rounds) {
    base::OneThread one;
    RefineOverColours(colours, palette, rounds, one);
}

std::vector<double> NearestDistances(const std::vector<ColourCount>& colours,
                                     const std::vector<Colour>& palette, base::Parallel& parallel) {
    std::vector<double> nearest(colours.size());
    const std::vector<std::size_t> slabs = Slabs(colours);
    parallel.run(slabs.size() - 1, [&](std::size_t p) {
        const std::size_t begin = slabs[p], end = slabs[p + 1];
        NearestGrid grid(palette, 0, colours[begin].rgb, colours[end - 1].rgb);
        for (std::size_t i = begin; i < end; ++i)
            grid.find(colours[i].rgb, nearest[i]);
    });
    return nearest;
}

std::vector<double> NearestDistances(const std::vector<ColourCount>& colours,
                                     const std::vector<Colour>& palette) {
    base::OneThread one;
    return NearestDistances(colours, palette, one);
}

} // namespace image::quantiser
