// The catalogue of the skin: every picture the windows carry, drawn to its
// exact size, with the size of the colour table its GIF is allowed.
#pragma once

#include "image.h"

#include <string>
#include <vector>

namespace skin {

struct Picture {
    std::string name; // the control or window that carries it
    Image image;
    int tableSize;            // entries in the GIF's colour table
    std::vector<Rgb> exact{}; // named colours that must survive colour reduction
};

// The colours the skin is built from.
inline constexpr Rgb kWhite = Hex(0xFFFFFF);
inline constexpr Rgb kPanel = Hex(0xEEEEEE);
inline constexpr Rgb kBand = Hex(0x80E6FF);
inline constexpr Rgb kYellow = Hex(0xFFCC00);
inline constexpr Rgb kCyan = Hex(0x00CCFF);
inline constexpr Rgb kTeal = Hex(0x598C99);
inline constexpr Rgb kSlate = Hex(0x395962);
inline constexpr Rgb kNavy = Hex(0x0C3843);

// A control's place in pixels: twips over 15, to the nearest pixel.
constexpr int Px(int twips) {
    return (twips + 7) / 15;
}

std::vector<Picture> TitleButtonPictures();
Picture BackgroundPicture();
std::vector<Picture> CommandTilePictures();
std::vector<Picture> SitePictures();
std::vector<Picture> HelpPictures();
Picture LogoPicture();

} // namespace skin
