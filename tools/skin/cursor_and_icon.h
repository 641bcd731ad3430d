// The hand cursor and the application icon, as the bytes of their files and
// of the icon's Windows resources.
#pragma once

#include "image.h"

#include <cstdint>
#include <vector>

namespace skin {

using Bytes = std::vector<uint8_t>;

// hand.cur: one 32 x 32 image, 1 bit per pixel with its mask, hot spot (6, 0).
Bytes HandCursorFile();

// The application icon: its .ico file, and the same images as the program's
// resources (RT_ICON images and the RT_GROUP_ICON directory that numbers them).
struct IconFiles {
    Bytes ico;
    std::vector<Bytes> images; // 16, 32 and 48 pixels
    Bytes group;
};

// The first image's resource number; the others follow it.
inline constexpr uint16_t kFirstIconId = 30001;

IconFiles ApplicationIcon();

// The icon's picture at one of its three sizes.
Image IconPicture(int size);

} // namespace skin
