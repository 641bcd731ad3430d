// Feeds arbitrary files to the picture gate. Whatever they hold, the walk must
// end, stay inside the bytes (the sanitizers watch), and let through only
// sizes within the bounds the decoder is promised.
#include "sys/picture_check.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto checked = sys::CheckPicture({reinterpret_cast<const char*>(data), size});
    if (checked) {
        const std::uint64_t pixels = std::uint64_t{checked->width} * checked->height;
        if (checked->width == 0 || checked->height == 0 || checked->width > sys::kMaxPictureSide ||
            checked->height > sys::kMaxPictureSide || pixels > sys::kMaxPicturePixels)
            std::abort();
    }
    return 0;
}
