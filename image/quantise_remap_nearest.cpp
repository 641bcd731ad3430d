// An entry whose least distance to a cell exceeds the greatest distance from
// the cell to another entry can never be nearest to a colour in it; the rest
// are the cell's candidates, in the order of their indices.
#include "image/quantise_remap_nearest.h"

#include <cassert>
#include <limits>

namespace image::quantiser {
namespace {

// Far enough that even its least distance to any cell is beyond every bound.
constexpr int kNowhere = 1024;

// Words of a task's first block of lists, room for a few of the longest; each
// further block is twice the last, up to the most. A band of a narrow picture
// needs only a few lists, and a picture may have thousands of bands.
constexpr std::size_t kFirstBlockWords = std::size_t{1} << 10;
constexpr std::size_t kMostBlockWords = std::size_t{1} << 15;

} // namespace

NearestCache::NearestCache(const std::vector<Rgb>& palette, std::size_t makers)
    : entries_(palette.size()), cells_(new std::atomic<const std::uint32_t*>[kCells]),
      storage_(makers) {
    assert(!palette.empty() && palette.size() <= kEntries);
    for (std::size_t i = 0; i < kEntries; ++i)
        for (std::size_t ch = 0; ch < 3; ++ch)
            channels_[ch][i] = i < entries_ ? palette[i][ch] : kNowhere;
    for (std::size_t i = 0; i < entries_; ++i)
        words_[i] = std::uint32_t{palette[i][0]} | std::uint32_t{palette[i][1]} << 8 |
                    std::uint32_t{palette[i][2]} << 16 | static_cast<std::uint32_t>(i) << 24;
    for (std::size_t cell = 0; cell < kCells; ++cell)
        cells_[cell].store(nullptr, std::memory_order_relaxed);
}

const std::uint32_t* NearestCache::make(std::size_t cell, std::size_t maker) {
    constexpr int kWidth = 1 << kShift;
    const std::array<int, 3> low{static_cast<int>(cell >> (2 * kCellBits)) << kShift,
                                 static_cast<int>((cell >> kCellBits) & ((1 << kCellBits) - 1))
                                     << kShift,
                                 static_cast<int>(cell & ((1 << kCellBits) - 1)) << kShift};
    // Branch-free over a fixed length, so that the compiler may run it
    // several entries at a time.
    std::array<int, kEntries> least{}, most{};
    for (std::size_t ch = 0; ch < 3; ++ch) {
        const int lo = low[ch], hi = low[ch] + kWidth - 1;
        const std::array<int, kEntries>& v = channels_[ch];
        for (std::size_t i = 0; i < kEntries; ++i) {
            // How far the entry lies below the cell's low edge and above its
            // high one: the greater is the way to the cell, if outside it,
            // and the lesser, negated, the way to its far edge.
            const int below = lo - v[i], above = v[i] - hi;
            const int outside = below > above ? below : above;
            const int in = outside > 0 ? outside : 0;
            const int out = below < above ? -below : -above;
            least[i] += in * in;
            most[i] += out * out;
        }
    }
    int bound = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < kEntries; ++i)
        bound = std::min(bound, most[i]);

    Storage& storage = storage_[maker];
    if (storage.blocks.empty() || storage.used + 1 + entries_ > storage.size) {
        storage.size =
            storage.blocks.empty() ? kFirstBlockWords : std::min(2 * storage.size, kMostBlockWords);
        storage.blocks.push_back(std::make_unique_for_overwrite<std::uint32_t[]>(storage.size));
        storage.used = 0;
    }
    std::uint32_t* list = storage.blocks.back().get() + storage.used;
    std::uint32_t size = 0;
    for (std::size_t i = 0; i < entries_; ++i)
        if (least[i] <= bound)
            list[1 + size++] = words_[i];
    list[0] = size;

    const std::uint32_t* published = nullptr;
    if (cells_[cell].compare_exchange_strong(published, list, std::memory_order_acq_rel,
                                             std::memory_order_acquire)) {
        storage.used += 1 + size;
        return list;
    }
    return published; // another task's, the same
}

} // namespace image::quantiser
