// The hand cursor: a white hand with a black outline pointing up with the index
// finger, its fingertip at the hot spot. Black and white pixels are opaque and
// the rest is transparent; no pixel inverts the screen.
#include "bytes.h"
#include "cursor_and_icon.h"

#include <array>
#include <string_view>

namespace skin {
namespace {

constexpr int kSize = 32;
constexpr int kHotX = 6, kHotY = 0;

// 'X' black, 'o' white, '.' transparent; rows below the hand are transparent.
constexpr std::array<std::string_view, 19> kHand = {
    "......XX..........", //
    ".....XooX.........", //
    ".....XooX.........", //
    ".....XooX.........", //
    ".....XooX.........", //
    ".....XooXXX.XX.XX.", //
    ".....XooXooXooXooX", //
    ".....XooXooXooXooX", //
    "...XXXooXooXooXooX", //
    "..XooXoooooooooooX", //
    "..XooooooooooooooX", //
    "..XooooooooooooooX", //
    "...XoooooooooooooX", //
    "....XooooooooooooX", //
    ".....XoooooooooooX", //
    ".....XooooooooooX.", //
    ".....XooooooooooX.", //
    ".....XooooooooooX.", //
    ".....XXXXXXXXXXXX.", //
};

char PixelAt(int x, int y) {
    if (y >= static_cast<int>(kHand.size()) || x >= static_cast<int>(kHand[0].size()))
        return '.';
    return kHand[static_cast<size_t>(y)][static_cast<size_t>(x)];
}

} // namespace

Bytes HandCursorFile() {
    constexpr int rowBytes = RowBytes(kSize, 1);
    constexpr uint32_t imageBytes = 2 * rowBytes * kSize;
    constexpr uint32_t resourceBytes = 40 + 8 + imageBytes;

    Bytes out;
    Put16(out, 0);
    Put16(out, 2); // a cursor
    Put16(out, 1);
    out.push_back(kSize);
    out.push_back(kSize);
    out.push_back(2);
    out.push_back(0);
    Put16(out, kHotX);
    Put16(out, kHotY);
    Put32(out, resourceBytes);
    Put32(out, 6 + 16);

    PutBitmapHeader(out, kSize, 1, imageBytes);
    Put32(out, 0x00000000); // colour 0: black
    Put32(out, 0x00FFFFFF); // colour 1: white
    // Colour bits, then mask bits (1 = transparent), rows bottom first.
    for (int plane = 0; plane < 2; ++plane) {
        for (int y = kSize - 1; y >= 0; --y) {
            for (int byte = 0; byte < rowBytes; ++byte) {
                uint8_t bits = 0;
                for (int bit = 0; bit < 8; ++bit) {
                    const char p = PixelAt(byte * 8 + bit, y);
                    const bool set = plane == 0 ? p == 'o' : p == '.';
                    bits = static_cast<uint8_t>(bits | (set ? 0x80 >> bit : 0));
                }
                out.push_back(bits);
            }
        }
    }
    return out;
}

} // namespace skin
