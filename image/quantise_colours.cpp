// A picture's colours counted by sorting them: a least significant digit radix
// sort of the 24-bit colours, two digits of 12 bits, then each run of equal
// colours counted. A hash map of a photograph's million colours costs far
// more, chasing a slot in memory at every pixel; the sort walks the pixels in
// order, twice. A pixel's weight rides in the top byte of its key, which the
// digits leave out. Each pass runs in pieces side by side, and gives the order
// that one walk over all keys gives.
#include "image/quantise_colours.h"

#include "image/argb.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <memory>

namespace image::quantiser {
namespace {

constexpr int kDigitBits = 12;
constexpr std::size_t kDigits = std::size_t{1} << kDigitBits;
constexpr std::uint32_t kDigitMask = kDigits - 1;
constexpr std::uint32_t kColour = 0xFFFFFF; // of a key; the weight is above it

// Pixels, then keys, are shared out in pieces of these many: each piece
// counts its digits apart, and places its keys after those of the pieces
// before it, so that every pass stays stable, whatever runs it.
constexpr std::size_t kPiece = std::size_t{1} << 15;

using Counts = std::vector<std::uint32_t>; // one a digit value

// Where each piece puts its first key of each digit value, from how many of
// each it has: every piece's keys of one value after those of the pieces
// before it, and all after the keys of lower values.
void Starts(std::vector<Counts>& counts) {
    std::uint32_t at = 0;
    for (std::size_t d = 0; d < kDigits; ++d)
        for (Counts& piece : counts) {
            const std::uint32_t n = piece[d];
            piece[d] = at;
            at += n;
        }
}

// One stable pass of the sort by the digit that `digit` takes of a key.
template <typename Digit>
void Pass(const std::uint32_t* from, std::size_t size, std::uint32_t* to, Digit digit,
          base::Parallel& parallel) {
    const std::size_t pieces = base::PieceCount(size, kPiece);
    std::vector<Counts> counts(pieces);
    parallel.run(pieces, [&](std::size_t p) {
        counts[p].assign(kDigits, 0);
        const std::size_t end = base::PieceEnd(p, kPiece, size);
        for (std::size_t i = base::PieceBegin(p, kPiece); i < end; ++i)
            ++counts[p][digit(from[i])];
    });
    Starts(counts);
    parallel.run(pieces, [&](std::size_t p) {
        Counts& at = counts[p];
        const std::size_t end = base::PieceEnd(p, kPiece, size);
        for (std::size_t i = base::PieceBegin(p, kPiece); i < end; ++i)
            to[at[digit(from[i])]++] = from[i];
    });
}

} // namespace

std::vector<ColourCount> CountColours(const Picture& picture,
                                      const std::vector<std::uint8_t>& weights,
                                      base::Parallel& parallel) {
    assert(weights.empty() || weights.size() == picture.pixels.size());
    const std::size_t pixels = picture.pixels.size();
    const std::size_t pieces = base::PieceCount(pixels, kPiece);
    // Each piece's opaque pixels as keys, in order; then all pieces' together.
    std::vector<std::vector<std::uint32_t>> pieceKeys(pieces);
    parallel.run(pieces, [&](std::size_t p) {
        std::vector<std::uint32_t>& keys = pieceKeys[p];
        const std::size_t end = base::PieceEnd(p, kPiece, pixels);
        keys.reserve(end - base::PieceBegin(p, kPiece));
        for (std::size_t i = base::PieceBegin(p, kPiece); i < end; ++i) {
            const std::uint32_t argb = picture.pixels[i];
            if (Opaque(argb)) {
                const std::uint32_t weight = weights.empty() ? 1 : weights[i];
                keys.push_back((argb & kColour) | weight << 24);
            }
        }
    });
    std::vector<std::size_t> offset(pieces + 1);
    for (std::size_t p = 0; p < pieces; ++p)
        offset[p + 1] = offset[p] + pieceKeys[p].size();
    // Left unwritten until the passes write them, side by side: the system's
    // first touch of each page is shared out too.
    const std::size_t count = offset[pieces];
    const auto keys = std::make_unique_for_overwrite<std::uint32_t[]>(count);
    const auto sorted = std::make_unique_for_overwrite<std::uint32_t[]>(count);
    parallel.run(pieces, [&](std::size_t p) {
        std::copy(pieceKeys[p].begin(), pieceKeys[p].end(), keys.get() + offset[p]);
    });
    pieceKeys.clear();
    // Each pass is stable, so the second keeps the first's order among
    // colours of the same high digit.
    Pass(
        keys.get(), count, sorted.get(), [](std::uint32_t key) { return key & kDigitMask; },
        parallel);
    Pass(
        sorted.get(), count, keys.get(),
        [](std::uint32_t key) { return (key & kColour) >> kDigitBits; }, parallel);

    // Each piece counts the runs of equal colours that begin in it, to their
    // ends.
    const std::size_t runPieces = base::PieceCount(count, kPiece);
    std::vector<std::vector<ColourCount>> pieceColours(runPieces);
    parallel.run(runPieces, [&](std::size_t p) {
        std::size_t i = base::PieceBegin(p, kPiece);
        const std::size_t end = base::PieceEnd(p, kPiece, count);
        while (i > 0 && i < end && (keys[i] & kColour) == (keys[i - 1] & kColour))
            ++i;
        while (i < end) {
            const std::uint32_t rgb = keys[i] & kColour;
            std::uint32_t weight = 0;
            std::size_t last = i;
            while (last < count && (keys[last] & kColour) == rgb)
                weight += keys[last++] >> 24;
            pieceColours[p].push_back({rgb, weight});
            i = last;
        }
    });
    std::vector<ColourCount> colours;
    std::size_t total = 0;
    for (const auto& piece : pieceColours)
        total += piece.size();
    colours.reserve(total);
    for (const auto& piece : pieceColours)
        colours.insert(colours.end(), piece.begin(), piece.end());
    return colours;
}

std::vector<ColourCount> CountColours(const Picture& picture,
                                      const std::vector<std::uint8_t>& weights) {
    base::OneThread one;
    return CountColours(picture, weights, one);
}

} // namespace image::quantiser
