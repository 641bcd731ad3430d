#include "sys/testing/picture_bytes.h"

namespace sys::testing {
namespace {

void Le16(std::string& out, int value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

} // namespace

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
    gif.reserve(gif.size() + frame.size() * frames + 1);
    for (int i = 0; i < frames; ++i)
        gif += frame;
    gif += '\x3B';
    return gif;
}

} // namespace sys::testing
