// The quantiser. A picture whose colours fit in a palette keeps them exactly,
// with no dithering. Any other gets a palette chosen for it
// (quantise_palette.cpp) and each pixel its entry with error diffusion
// (quantise_remap.cpp).
#include "image/argb.h"
#include "image/image.h"
#include "image/quantise_palette.h"
#include "image/quantise_remap.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <stdexcept>

namespace image {
namespace {

// A set of at most `limit` colours. Gives up, and says so, at one more.
class SmallColourSet {
  public:
    explicit SmallColourSet(std::size_t limit) : limit_(limit) {}

    // The colour's index in order of first sight, or -1 past the limit.
    int add(std::uint32_t rgb) {
        std::size_t i = Slot(rgb);
        while (used_[i]) {
            if (keys_[i] == rgb)
                return values_[i];
            i = (i + 1) & (kSlots - 1);
        }
        if (colours_.size() == limit_)
            return -1;
        used_[i] = true;
        keys_[i] = rgb;
        values_[i] = static_cast<int>(colours_.size());
        colours_.push_back(rgb);
        return values_[i];
    }

    const std::vector<std::uint32_t>& colours() const { return colours_; }

  private:
    static constexpr std::size_t kSlots = 1024; // four times the most it holds
    static std::size_t Slot(std::uint32_t rgb) { return (rgb * 2654435761u) >> 22; }

    std::size_t limit_;
    std::array<std::uint32_t, kSlots> keys_{};
    std::array<int, kSlots> values_{};
    std::array<bool, kSlots> used_{};
    std::vector<std::uint32_t> colours_;
};

// Every pixel its own colour, when all fit in 256 entries with the
// transparent one. False when they do not: the palette is then still empty,
// and the indices are all written again.
bool QuantiseExactly(const Picture& picture, bool anyTransparent, IndexedPicture& out) {
    const std::size_t room = anyTransparent ? 255 : 256;
    auto set = std::make_unique<SmallColourSet>(room);
    out.indices.resize(picture.pixels.size());
    std::uint32_t last = 0;
    int lastIndex = -1;
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        const std::uint32_t argb = picture.pixels[i];
        if (!Opaque(argb)) {
            out.indices[i] = static_cast<std::uint8_t>(room);
            continue;
        }
        const std::uint32_t rgb = argb & 0xFFFFFF;
        if (lastIndex < 0 || rgb != last) {
            lastIndex = set->add(rgb);
            if (lastIndex < 0)
                return false;
            last = rgb;
        }
        out.indices[i] = static_cast<std::uint8_t>(lastIndex);
    }
    for (const std::uint32_t rgb : set->colours())
        out.palette.push_back({static_cast<std::uint8_t>(Red(rgb)),
                               static_cast<std::uint8_t>(Green(rgb)),
                               static_cast<std::uint8_t>(Blue(rgb))});
    if (anyTransparent) {
        const std::size_t t = out.palette.size();
        for (std::uint8_t& index : out.indices)
            if (index == room)
                index = static_cast<std::uint8_t>(t);
        out.transparent = static_cast<int>(t);
        out.palette.push_back({0, 0, 0});
    }
    return true;
}

} // namespace

IndexedPicture Quantise(const Picture& picture) {
    base::OneThread one;
    return Quantise(picture, one);
}

IndexedPicture Quantise(const Picture& picture, base::Parallel& parallel) {
    if (picture.width < 0 || picture.height < 0)
        throw std::invalid_argument("Quantise: a negative side");
    if (picture.pixels.size() !=
        static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height))
        throw std::invalid_argument("Quantise: pixels do not match the size");

    IndexedPicture out;
    out.width = picture.width;
    out.height = picture.height;
    const bool anyTransparent = std::any_of(picture.pixels.begin(), picture.pixels.end(),
                                            [](std::uint32_t argb) { return !Opaque(argb); });
    if (picture.pixels.empty() || QuantiseExactly(picture, anyTransparent, out))
        return out;

    const quantiser::Palette palette =
        quantiser::ChoosePalette(picture, anyTransparent ? 255 : 256, parallel);
    out.palette = palette.entries;
    if (anyTransparent) {
        out.transparent = static_cast<int>(out.palette.size());
        out.palette.push_back({0, 0, 0});
    }
    // Opaque pixels choose among the opaque entries only.
    quantiser::Remap(picture, palette, out.transparent, out.indices, parallel);
    return out;
}

} // namespace image
