#include "sys/testing/picture_bytes.h"

namespace sys::testing {
namespace {

void Le16(std::string& out, int value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

} // namespace

std::string GifBytes(int width, int height) {
    std::string gif = "GIF89a";
    Le16(gif, width);
    Le16(gif, height);
    gif += std::string("\x80\x00\x00", 3);             // a global table of two colours
    gif += std::string("\x00\x00\x00\xFF\xFF\xFF", 6); // black, white
    gif += '\x2C';                                     // the image: at 0,0, full size
    Le16(gif, 0);
    Le16(gif, 0);
    Le16(gif, width);
    Le16(gif, height);
    gif += '\x00';
    gif += std::string("\x02\x02\x44\x01\x00", 5); // code size, one sub-block, the end
    gif += '\x3B';
    return gif;
}

} // namespace sys::testing
