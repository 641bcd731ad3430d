// Rounds of k-means that refine a first palette, over the cells of a
// histogram or over a picture's exact colours, and the nearest entry of a
// palette for each colour. Internal to the quantiser.
#pragma once

#include "base/parallel.h"
#include "image/argb.h"
#include "image/quantise_colours.h"

#include <array>
#include <cstdint>
#include <vector>

namespace image::quantiser {

using Colour = std::array<double, 3>; // red, green, blue, in levels

inline double Distance(const Colour& a, const Colour& b) {
    const double dr = a[0] - b[0], dg = a[1] - b[1], db = a[2] - b[2];
    return dr * dr + dg * dg + db * db;
}

inline Colour ColourOf(std::uint32_t rgb) {
    return {static_cast<double>(Red(rgb)), static_cast<double>(Green(rgb)),
            static_cast<double>(Blue(rgb))};
}

// A distinct colour as the cuts see it, or an occupied cell of the
// histogram, with how many pixels it stands for.
struct Point {
    double weight;
    Colour mean;
    std::array<std::uint64_t, 3> sum;
    double spread; // the squared distance of its pixels from their mean, summed
};

// Each round moves every entry to the mean of the points nearest to it; an
// entry that no point chose moves to a badly served point, a different one
// for each. Stops early when nothing moves. Each runs side by side on the
// given threads, with the same result on any number; without them, on the
// calling thread.
void RefineOverCells(const std::vector<Point>& points, std::vector<Colour>& palette, int rounds,
                     base::Parallel& parallel);
void RefineOverCells(const std::vector<Point>& points, std::vector<Colour>& palette, int rounds);

// The same over the exact colours, each weighed by its pixels. The colours
// are CountColours's.
void RefineOverColours(const std::vector<ColourCount>& colours, std::vector<Colour>& palette,
                       int rounds, base::Parallel& parallel);
void RefineOverColours(const std::vector<ColourCount>& colours, std::vector<Colour>& palette,
                       int rounds);

// The squared distance from each colour to its nearest entry.
std::vector<double> NearestDistances(const std::vector<ColourCount>& colours,
                                     const std::vector<Colour>& palette, base::Parallel& parallel);
std::vector<double> NearestDistances(const std::vector<ColourCount>& colours,
                                     const std::vector<Colour>& palette);

} // namespace image::quantiser
