// Photos made small enough to show: a picture larger than a square box on
// either side is scaled down to fit it, its proportions kept; one that fits is
// handed back as it is, and nothing is ever enlarged.
//
// Each pixel of the result is the exact average of the part of the photo it
// covers, taken in linear light with the colours weighted by their alpha: fine
// patterns become their true mean tone, a flat colour stays exactly that colour
// to the last row and column, and a transparent pixel lends no colour to its
// neighbours. The photo is read a row at a time, in bands side by side;
// besides the result, each band needs three rows of the result's width,
// whatever the photo's size, and the result is the same on any threads.
#pragma once

#include "base/geometry.h"
#include "image/image.h"

namespace image {

// The side of the box photos are fitted to: a picture any contact list can
// show, that the messenger loads at once and that the viewer shows whole.
inline constexpr int kFittedSide = 1024;

// The size a width x height picture takes in a box of maxSide x maxSide: its
// own when it fits; else the longer side becomes maxSide and the other keeps
// the proportion, rounded to nearest and never below 1 (4000 x 3000 in 1024 is
// 1024 x 768, 1 x 5000 is 1 x 1024). A side of 0 stays 0. Throws
// std::invalid_argument for a negative side or a maxSide below 1.
base::PixelSize FittedSize(int width, int height, int maxSide);

// The picture scaled down to FittedSize(width, height, maxSide), or the same
// picture, moved through untouched, when it already fits. A pixel of the
// result whose alpha comes to 0 is 0x00000000. Throws std::invalid_argument when
// pixels.size() is not width * height, a side is negative or maxSide is below 1.
Picture FitWithin(Picture picture, int maxSide, base::Parallel& parallel);
Picture FitWithin(Picture picture, int maxSide); // on the calling thread

} // namespace image
