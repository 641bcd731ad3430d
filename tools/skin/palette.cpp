/*
 * Reduces a picture to a colour table and one index per pixel. Index counts the colours first; if
 * they fit, they become the table, otherwise the named ones are set aside and MedianCut averages
 * the rest into the slots left over. Each distinct colour is then matched once to a table entry,
 * and the pixels are written by looking that match up. Matching has to come before the table is
 * padded to its full size.
 */
#include "palette.h"

#include <algorithm>
#include <cassert>
#include <map>
#include <stdexcept>

namespace skin {
namespace {

struct Entry {
    Rgb colour;
    long count;
};

int Channel(Rgb c, int axis) {
    return axis == 0 ? c.r : axis == 1 ? c.g : c.b;
}

// A box of the median cut: the colours it holds and their spread.
struct Box {
    std::vector<Entry> entries;

    long Weight() const {
        long w = 0;
        for (const Entry& e : entries)
            w += e.count;
        return w;
    }
    // Needs a box with at least one entry, since it divides by the pixel count.
    double Mean(int axis) const {
        double sum = 0;
        for (const Entry& e : entries)
            sum += static_cast<double>(Channel(e.colour, axis)) * e.count;
        return sum / static_cast<double>(Weight());
    }
    // Squared distance from the mean, summed over pixels and not averaged, so a well-filled box
    // outweighs a sparse one. Levels 0 and 10 with counts 3 and 1 have mean 2.5 and error 3 * 6.25
    // + 56.25 = 75.
    double Error(int axis) const {
        const double mean = Mean(axis);
        double sum = 0;
        for (const Entry& e : entries) {
            const double d = Channel(e.colour, axis) - mean;
            sum += d * d * static_cast<double>(e.count);
        }
        return sum;
    }
    double Error() const { return Error(0) + Error(1) + Error(2); }
    Rgb Average() const {
        // Adding 0.5 before the cast rounds to nearest; even a mean of 255 gives 255.5, which
        // still truncates to 255.
        const auto level = [this](int axis) { return static_cast<uint8_t>(Mean(axis) + 0.5); };
        return {level(0), level(1), level(2)};
    }
};

// Splits the box at the weighted median of its widest axis.
std::pair<Box, Box> Split(Box box) {
    // Width is judged by Error, not by the range of levels; on a tie the earlier axis stays.
    int axis = 0;
    for (int a = 1; a < 3; ++a)
        if (box.Error(a) > box.Error(axis))
            axis = a;
    std::stable_sort(box.entries.begin(), box.entries.end(),
                     [axis](const Entry& p, const Entry& q) {
                         return Channel(p.colour, axis) < Channel(q.colour, axis);
                     });
    const long half = box.Weight() / 2;
    long seen = 0;
    // Starting at 1 and stopping at size - 1 leaves both halves non-empty, given the two or more
    // entries that MedianCut ensures. Counts 5, 3, 2 have half 5 and cut after the first entry; 1,
    // 1, 6, 2 cut after the third.
    size_t cut = 1;
    for (; cut < box.entries.size() - 1; ++cut) {
        seen += box.entries[cut - 1].count;
        if (seen >= half)
            break;
    }
    Box low{{box.entries.begin(), box.entries.begin() + static_cast<long>(cut)}};
    Box high{{box.entries.begin() + static_cast<long>(cut), box.entries.end()}};
    return {low, high};
}

std::vector<Rgb> MedianCut(std::vector<Entry> entries, size_t budget) {
    std::vector<Box> boxes{Box{std::move(entries)}};
    while (boxes.size() < budget) {
        // An index one past the end means that no box can be split yet; if it stays so, each box
        // holds a single colour and the loop ends below the budget.
        size_t worst = boxes.size();
        for (size_t i = 0; i < boxes.size(); ++i)
            if (boxes[i].entries.size() > 1 &&
                (worst == boxes.size() || boxes[i].Error() > boxes[worst].Error()))
                worst = i;
        if (worst == boxes.size())
            break;
        auto [low, high] = Split(std::move(boxes[worst]));
        boxes[worst] = std::move(low);
        boxes.push_back(std::move(high));
    }
    std::vector<Rgb> colours;
    for (const Box& box : boxes)
        colours.push_back(box.Average());
    return colours;
}

// Weighted by channel: a difference of 10 costs 300 in red, 400 in green and 200 in blue.
long Distance(Rgb a, Rgb b) {
    const long dr = a.r - b.r;
    const long dg = a.g - b.g;
    const long db = a.b - b.b;
    return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

} // namespace

IndexedPicture Index(const Image& image, int tableSize, const std::vector<Rgb>& exact) {
    // The bit test accepts powers of two only: 128 & 127 is 0, but 100 & 99 is 96. The limit of
    // 256 lets every index fit in a uint8_t.
    assert(tableSize >= 2 && tableSize <= 256 && (tableSize & (tableSize - 1)) == 0);
    std::map<Rgb, long> histogram;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++histogram[image.at(x, y)];

    std::vector<Rgb> table;
    if (histogram.size() <= static_cast<size_t>(tableSize)) {
        std::vector<Entry> entries;
        for (const auto& [colour, count] : histogram)
            entries.push_back({colour, count});
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry& p, const Entry& q) { return p.count > q.count; });
        for (const Entry& e : entries)
            table.push_back(e.colour);
    } else {
        std::vector<Entry> rest;
        // Walking the histogram, not the exact list, means that a named colour absent from the
        // picture takes no slot.
        for (const auto& [colour, count] : histogram) {
            if (std::find(exact.begin(), exact.end(), colour) != exact.end())
                table.push_back(colour);
            else
                rest.push_back({colour, count});
        }
        // Past this check MedianCut has at least one slot, and the rest cannot be empty because
        // the histogram is larger than the table.
        if (table.size() >= static_cast<size_t>(tableSize))
            throw std::logic_error("more exact colours than the colour table holds");
        for (Rgb c : MedianCut(std::move(rest), static_cast<size_t>(tableSize) - table.size()))
            table.push_back(c);
    }

    // Colours drawn in a named colour keep it; no other colour is rounded onto
    // one, so a named colour shows only where it was drawn.
    const auto named = [&exact](Rgb c) {
        return std::find(exact.begin(), exact.end(), c) != exact.end();
    };
    std::map<Rgb, uint8_t> indexOf;
    for (const auto& [colour, count] : histogram) {
        size_t best = table.size();
        for (size_t i = 0; i < table.size(); ++i) {
            if (named(table[i]) && table[i] != colour)
                continue;
            if (best == table.size() || Distance(colour, table[i]) < Distance(colour, table[best]))
                best = i;
        }
        assert(best < table.size());
        indexOf[colour] = static_cast<uint8_t>(best);
    }
    // Padded only now, so that the filler entries were no candidates in the matching above.
    table.resize(static_cast<size_t>(tableSize), Rgb{});

    IndexedPicture out{image.width(), image.height(), table, {}};
    out.pixels.reserve(static_cast<size_t>(image.width() * image.height()));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            out.pixels.push_back(indexOf[image.at(x, y)]);
    return out;
}

} // namespace skin
