// A GIF read back by giflib, a decoder that is not ours: what the tests of
// the GIF writer and of the converter compare with what they meant.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace velmora_test {

struct Decoded {
    int width = 0, height = 0;
    int screenWidth = 0, screenHeight = 0;
    int colourCount = 0;
    std::vector<std::array<std::uint8_t, 3>> colours;
    std::vector<std::uint8_t> indices; // the first frame's
    int transparent = -1;
    bool interlaced = false;
    int frames = 0;
};

// Decodes with giflib, or fails the test with giflib's reason.
Decoded Decode(const std::vector<std::uint8_t>& bytes);

} // namespace velmora_test
