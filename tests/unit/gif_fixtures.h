// GIFs for the tests of decoding them whole: real ones written by giflib's
// encoder, ones written code by code where the LZW data itself is the case,
// and where a frame's data lies in a file, to damage it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace gif_fixtures {

struct Frame {
    int left = 0, top = 0;
    int width = 1, height = 1;
    bool interlaced = false;
    int localColours = 0; // a power of two, or 0 for the global table
    // The colour index of each pixel, in the order the file holds them.
    std::function<int(int x, int y)> index = [](int x, int y) { return (x * 7 + y * 3) % 4; };
};

struct Gif {
    bool gif89 = true; // else GIF87a, which has no extensions
    int width = 1, height = 1;
    int globalColours = 256; // a power of two, or 0 for none
    std::vector<Frame> frames;
    bool animated = false; // a loop extension, and a graphic control and a comment per frame
};

// Written by giflib's encoder, as a real program's GIF is.
std::string Giflib(const Gif& gif);

// One frame's LZW codes, each written at the width a decoder reads it at (as
// the code table grows), packed into sub-blocks of 255 bytes.
struct Lzw {
    int width = 1, height = 1;
    int codeSize = 2; // the clear code is 1 << codeSize, the end code the one after it
    std::vector<int> codes;
    std::string after; // bytes after the codes, inside the frame's data
    int frames = 1;    // the frame repeated
    bool trailer = true;
};
std::string Codes(const Lzw& lzw);

// Where a frame's data lies in a GIF: each of its sub-blocks' bytes, their
// sizes left out.
struct Span {
    std::size_t offset, size;
};
std::vector<Span> FrameData(const std::string& gif, int frame = 0);

} // namespace gif_fixtures
