// Pixel geometry shared by every layer: the runtime and its backends, the
// services, the picture walks and the resampler. Every rectangle is
// half-open: right and bottom lie just outside, as on Windows.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace base {

struct PixelPoint {
    int x = 0;
    int y = 0;
    bool operator==(const PixelPoint&) const = default;
};

struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    // Far corners beyond the int range stop at its edge instead of wrapping.
    static PixelRect At(int x, int y, int w, int h) {
        return {x, y, Clamped(int64_t{x} + w), Clamped(int64_t{y} + h)};
    }
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool empty() const { return right <= left || bottom <= top; }
    bool contains(PixelPoint p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    bool contains(const PixelRect& o) const {
        return o.empty() ||
               (o.left >= left && o.top >= top && o.right <= right && o.bottom <= bottom);
    }
    bool intersects(const PixelRect& o) const { return !Intersection(*this, o).empty(); }
    static PixelRect Intersection(const PixelRect& a, const PixelRect& b) {
        return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
    }
    bool operator==(const PixelRect&) const = default;

  private:
    static int Clamped(int64_t v) {
        return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int>::min(),
                                                    std::numeric_limits<int>::max()));
    }
};

} // namespace base
