// Turning a decoded photo the way its camera was held.
#pragma once

#include "image/image.h"

namespace image {

// The picture turned and mirrored as Exif orientation 1 to 8 says it should
// be shown: 6, a phone held upright, turns it a quarter clockwise. Any other
// number leaves it as it is.
Picture Oriented(Picture picture, int orientation);

} // namespace image
