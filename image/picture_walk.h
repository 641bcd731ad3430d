// What every format's walk of the gate shares: how a size is judged against
// the bounds, and how a walk says no. For the walks only; the rest of the
// program reads their PictureCheck.
#pragma once

#include "image/picture_check.h"

#include <cstdint>

namespace image::walk {

// A size of nothing is no picture; one beyond the bounds is too large.
inline PictureCheck Sized(std::uint64_t width, std::uint64_t height,
                          std::uint64_t maxPixels = kMaxPicturePixels) {
    PictureCheck check;
    if (width == 0 || height == 0)
        return check;
    check.size = {static_cast<int>(width), static_cast<int>(height)};
    constexpr auto kSide = static_cast<std::uint64_t>(kMaxPictureSide);
    if (width > kSide || height > kSide)
        check.limit = PictureLimit::Side;
    else if (width * height > maxPixels)
        check.limit = PictureLimit::Pixels;
    check.verdict =
        check.limit == PictureLimit::None ? PictureVerdict::Picture : PictureVerdict::TooLarge;
    return check;
}

inline PictureCheck NotAPicture() {
    return {};
}

inline PictureCheck Refused(PictureCheck check, PictureVerdict verdict) {
    check.verdict = verdict;
    return check;
}

inline PictureCheck TooLarge(PictureCheck check, PictureLimit limit) {
    check.verdict = PictureVerdict::TooLarge;
    check.limit = limit;
    return check;
}

} // namespace image::walk
