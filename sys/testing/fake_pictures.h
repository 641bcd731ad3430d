// The system's picture decoder, faked: the bytes a test names decode to the
// pixels it gives; any others are refused, as a damaged file is.
#pragma once

#include "sys/forms/errors.h"
#include "sys/picture_decoder.h"

#include <map>
#include <new>
#include <string>

namespace sys::testing {

class FakePictureDecoder final : public PictureDecoder {
  public:
    std::map<std::string, image::Picture, std::less<>> pictures; // bytes -> pixels
    bool missing = false;                                        // this system has no decoder
    bool outOfMemory = false; // the pixels do not fit in the memory left
    int decodes = 0;

    std::optional<image::Picture> decode(std::string_view bytes) override {
        ++decodes;
        if (missing)
            throw forms::SystemPartMissing("gdiplus.dll", {});
        if (outOfMemory)
            throw std::bad_alloc();
        const auto it = pictures.find(bytes);
        if (it == pictures.end())
            return std::nullopt;
        return it->second;
    }
};

} // namespace sys::testing
