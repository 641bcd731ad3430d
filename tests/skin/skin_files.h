// Reading the skin's committed files for the tests: GIFs through giflib, the
// cursor and icon as bytes.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace skin_test {

// A colour as #RRGGBB.
struct Colour {
    uint32_t rgb = 0;
    bool operator==(const Colour&) const = default;
};

void PrintTo(const Colour& c, std::ostream* os);

struct GifFile {
    std::string signature; // the first six bytes: "GIF89a" or "GIF87a"
    int width = 0;
    int height = 0;
    std::vector<Colour> table; // the global colour table; empty when there is none
    int frames = 0;
    bool localTable = false; // the first frame's own colour table
    bool interlaced = false;
    bool transparent = false;     // a graphic control extension names a transparent colour
    std::vector<uint8_t> indices; // the first frame's pixels, row by row

    Colour at(int x, int y) const;
};

// The file of that name in the committed skin folder.
std::string SkinPath(const std::string& name);
std::vector<uint8_t> ReadBytes(const std::string& name);
// Fails the calling test (and returns an empty result) when giflib cannot read it.
GifFile ReadGif(const std::string& name);

} // namespace skin_test
