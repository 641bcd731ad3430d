// The picture decoder, faked: the bytes a test names decode to the pixels it
// gives; any others are refused, as a damaged file is, or as the test says.
#pragma once

#include "sys/services/picture_decoder.h"

#include <map>
#include <new>
#include <string>

namespace sys::testing {

class FakePictureDecoder final : public PictureDecoder {
  public:
    std::map<std::string, image::Picture, std::less<>> pictures; // bytes -> pixels
    // bytes -> why they are refused, when not as damaged
    std::map<std::string, DecodedPicture::Outcome, std::less<>> refusals;
    bool outOfMemory = false; // the pixels do not fit in the memory left
    int decodes = 0;
    int lastFitSide = 0;

    DecodedPicture decode(std::string_view bytes, PictureKind, int fitSide) override {
        ++decodes;
        lastFitSide = fitSide;
        if (outOfMemory)
            throw std::bad_alloc();
        if (const auto it = pictures.find(bytes); it != pictures.end())
            return {DecodedPicture::Outcome::Picture, it->second};
        if (const auto it = refusals.find(bytes); it != refusals.end())
            return {it->second, {}};
        return {DecodedPicture::Outcome::Damaged, {}};
    }
};

} // namespace sys::testing
