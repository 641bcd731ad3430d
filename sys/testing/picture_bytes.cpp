/*
 * Puts together small GIF and PNG files field by field from the sizes and counts a test asks for.
 * GIF numbers go low byte first, PNG numbers high byte first.
 */
#include "sys/testing/picture_bytes.h"

#include <cstdint>
#include <string_view>

namespace sys::testing {
namespace {

// Keeps the low 16 bits only: 300 becomes 2C 01, and 65536 would become 0.
void Le16(std::string& out, int value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void Be32(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

// The length counts the data alone, not the type or the check sum; for the header chunk it is 4 +
// 4 + 1 + 1 + 3 = 13.
void Chunk(std::string& out, std::string_view type, std::string_view data) {
    Be32(out, static_cast<std::uint32_t>(data.size()));
    out += type;
    out += data;
    out += std::string(4, '\0'); // check sum
}

} // namespace

std::string PngBytes(int width, int height, int colourType, int depth) {
    std::string png("\x89PNG\r\n\x1A\n", 8);
    std::string header;
    Be32(header, static_cast<std::uint32_t>(width));
    Be32(header, static_cast<std::uint32_t>(height));
    header += static_cast<char>(depth);
    header += static_cast<char>(colourType);
    header += std::string(3, '\0'); // deflate, adaptive filters, no interlace
    Chunk(png, "IHDR", header);
    // The explicit length is needed because the data holds zero bytes, at which a plain literal
    // would end.
    Chunk(png, "IDAT", std::string_view("\x78\x9C\x03\x00\x00\x00\x00\x01", 8));
    Chunk(png, "IEND", {});
    return png;
}

std::string GifBytes(int width, int height, int frames, int extensionsPerFrame) {
    std::string gif = "GIF89a";
    Le16(gif, width);
    Le16(gif, height);
    gif += std::string("\x80\x00\x00", 3);             // a global table of two colours
    gif += std::string("\x00\x00\x00\xFF\xFF\xFF", 6); // black, white
    std::string frame;
    for (int i = 0; i < extensionsPerFrame; ++i)
        frame += std::string("\x21\xF9\x04\x00\x00\x00\x00\x00", 8); // graphic control
    frame += '\x2C';                                                 // the image: at 0,0, full size
    Le16(frame, 0);
    Le16(frame, 0);
    Le16(frame, width);
    Le16(frame, height);
    frame += '\x00';
    frame += std::string("\x02\x02\x44\x01\x00", 5); // code size, one sub-block, the end
    // One frame without extensions takes 15 bytes after the 19 written so far, and the 1 is for
    // the closing byte: 35 in all.
    gif.reserve(gif.size() + frame.size() * frames + 1);
    for (int i = 0; i < frames; ++i)
        gif += frame;
    gif += '\x3B';
    return gif;
}

} // namespace sys::testing
