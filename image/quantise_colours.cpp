// A picture's colours counted by sorting them: a least significant digit radix
// sort of the 24-bit colours, two digits of 12 bits, then each run of equal
// colours counted. A hash map of a photograph's million colours costs far
// more, chasing a slot in memory at every pixel; the sort walks the pixels in
// order, twice.
#include "image/quantise_colours.h"

#include "image/argb.h"

#include <array>
#include <cstddef>

namespace image::quantiser {
namespace {

constexpr int kDigitBits = 12;
constexpr std::size_t kDigits = std::size_t{1} << kDigitBits;
constexpr std::uint32_t kDigitMask = kDigits - 1;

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

std::vector<ColourCount> CountColours(const Picture& picture) {
    std::vector<std::uint32_t> keys;
    keys.reserve(picture.pixels.size());
    std::vector<std::uint32_t> low(kDigits), high(kDigits);
    for (const std::uint32_t argb : picture.pixels)
        if (Opaque(argb)) {
            const std::uint32_t rgb = argb & 0xFFFFFF;
            keys.push_back(rgb);
            ++low[rgb & kDigitMask];
            ++high[rgb >> kDigitBits];
        }
    // Each pass is stable, so the second keeps the first's order among
    // colours of the same high digit.
    std::vector<std::uint32_t> sorted(keys.size());
    Starts(low);
    for (const std::uint32_t rgb : keys)
        sorted[low[rgb & kDigitMask]++] = rgb;
    Starts(high);
    for (const std::uint32_t rgb : sorted)
        keys[high[rgb >> kDigitBits]++] = rgb;

    std::vector<ColourCount> colours;
    for (std::size_t i = 0; i < keys.size();) {
        std::size_t end = i + 1;
        while (end < keys.size() && keys[end] == keys[i])
            ++end;
        colours.push_back({keys[i], static_cast<std::uint32_t>(end - i)});
        i = end;
    }
    return colours;
}

} // namespace image::quantiser
