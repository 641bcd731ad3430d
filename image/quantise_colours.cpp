// A picture's colours counted by sorting them: a least significant digit radix
// sort of the 24-bit colours, two digits of 12 bits, then each run of equal
// colours counted. A hash map of a photograph's million colours costs far
// more, chasing a slot in memory at every pixel; the sort walks the pixels in
// order, twice. A pixel's weight rides in the top byte of its key, which the
// digits leave out.
#include "image/quantise_colours.h"

#include "image/argb.h"

#include <array>
#include <cassert>
#include <cstddef>

namespace image::quantiser {
namespace {

constexpr int kDigitBits = 12;
constexpr std::size_t kDigits = std::size_t{1} << kDigitBits;
constexpr std::uint32_t kDigitMask = kDigits - 1;
constexpr std::uint32_t kColour = 0xFFFFFF; // of a key; the weight is above it

// Each digit value's first place in the sorted order, from how many have it.
void Starts(std::vector<std::uint32_t>& counts) {
    std::uint32_t at = 0;
    for (std::uint32_t& c : counts) {
        const std::uint32_t n = c;
        c = at;
        at += n;
    }
}

} // namespace

std::vector<ColourCount> CountColours(const Picture& picture,
                                      const std::vector<std::uint8_t>& weights) {
    assert(weights.empty() || weights.size() == picture.pixels.size());
    std::vector<std::uint32_t> keys;
    keys.reserve(picture.pixels.size());
    std::vector<std::uint32_t> low(kDigits), high(kDigits);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        const std::uint32_t argb = picture.pixels[i];
        if (Opaque(argb)) {
            const std::uint32_t rgb = argb & kColour;
            const std::uint32_t weight = weights.empty() ? 1 : weights[i];
            keys.push_back(rgb | weight << 24);
            ++low[rgb & kDigitMask];
            ++high[rgb >> kDigitBits];
        }
    }
    // Each pass is stable, so the second keeps the first's order among
    // colours of the same high digit.
    std::vector<std::uint32_t> sorted(keys.size());
    Starts(low);
    for (const std::uint32_t key : keys)
        sorted[low[key & kDigitMask]++] = key;
    Starts(high);
    for (const std::uint32_t key : sorted)
        keys[high[(key & kColour) >> kDigitBits]++] = key;

    std::vector<ColourCount> colours;
    for (std::size_t i = 0; i < keys.size();) {
        const std::uint32_t rgb = keys[i] & kColour;
        std::uint32_t weight = 0;
        std::size_t end = i;
        while (end < keys.size() && (keys[end] & kColour) == rgb)
            weight += keys[end++] >> 24;
        colours.push_back({rgb, weight});
        i = end;
    }
    return colours;
}

} // namespace image::quantiser
