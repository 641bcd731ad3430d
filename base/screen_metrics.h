// The screen as the forms runtime reports it: size in twips (single precision,
// like every window measure) and twips per pixel on each axis.
#pragma once

namespace base {

struct ScreenMetrics {
    float width = 0;  // twips
    float height = 0; // twips
    float twipsPerPixelX = 15;
    float twipsPerPixelY = 15;
};

} // namespace base
