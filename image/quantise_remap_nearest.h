// The exactly nearest palette entry for any colour, ties to the lower index,
// through candidate lists over cells of 8 x 8 x 8 colours: for each cell, made
// when first needed, the few entries that can be nearest to some colour in it.
// Internal to the quantiser.
//
// One cache serves the diffusion's tasks side by side. A cell's list depends on
// the cell and the palette alone, so whichever task makes it first, every task
// reads the same list: each makes its lists in storage of its own and publishes
// one with a single atomic exchange; a task that loses the race takes the
// winner's list and gives its own storage back.
#pragma once

#include "image/quantise_palette.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace image::quantiser {

class NearestCache {
  public:
    // `makers` tasks may use it at once, each with its own number below that.
    NearestCache(const std::vector<Rgb>& palette, std::size_t makers);

    std::uint8_t find(int r, int g, int b, std::size_t maker) {
        const std::size_t cell = (static_cast<std::size_t>(r >> kShift) << (2 * kCellBits)) |
                                 (static_cast<std::size_t>(g >> kShift) << kCellBits) |
                                 static_cast<std::size_t>(b >> kShift);
        const std::uint32_t* list = cells_[cell].load(std::memory_order_acquire);
        if (list == nullptr)
            list = make(cell, maker);
        // Each candidate is its colour and index in one word; the least of the
        // distance and index together is the nearest, and of equals the lower
        // index, with no branch to mispredict.
        std::uint32_t best = ~std::uint32_t{0};
        const std::uint32_t* end = list + 1 + list[0];
        for (const std::uint32_t* c = list + 1; c != end; ++c) {
            const int dr = static_cast<int>(*c & 0xFF) - r;
            const int dg = static_cast<int>((*c >> 8) & 0xFF) - g;
            const int db = static_cast<int>((*c >> 16) & 0xFF) - b;
            const auto key =
                static_cast<std::uint32_t>(dr * dr + dg * dg + db * db) << 8 | *c >> 24;
            best = std::min(best, key);
        }
        return static_cast<std::uint8_t>(best & 0xFF);
    }

  private:
    static constexpr int kCellBits = 5;
    static constexpr int kShift = 8 - kCellBits;
    static constexpr std::size_t kCells = std::size_t{1} << (3 * kCellBits);
    static constexpr std::size_t kEntries = 256;

    // One task's lists, in blocks that never move: other tasks read them.
    // Padded so that what tasks side by side write lies a cache line apart
    // (padded, not aligned: an over-aligned allocation needs a C runtime
    // newer than Windows XP's).
    struct Storage {
        std::vector<std::unique_ptr<std::uint32_t[]>> blocks;
        std::size_t size = 0; // words of the last block
        std::size_t used = 0; // of them
        std::array<char, 64> apart{};
    };

    const std::uint32_t* make(std::size_t cell, std::size_t maker);

    std::size_t entries_;
    // The palette by channel, padded to kEntries with entries too far away to
    // be a candidate anywhere, so that the loops over it have a fixed length.
    std::array<std::array<int, kEntries>, 3> channels_;
    std::array<std::uint32_t, kEntries> words_; // each entry as a candidate
    // Each cell's list, its length first, or none yet.
    std::unique_ptr<std::atomic<const std::uint32_t*>[]> cells_;
    std::vector<Storage> storage_; // by maker
};

} // namespace image::quantiser
