// The picture decoder, faked: the bytes a test names decode to the pixels it
// gives; any others are refused, as a damaged file is, or as the test says.
#pragma once

#include "sys/services/picture_decoder.h"

#include <map>
#include <new>
#include <set>
#include <string>

namespace sys::testing {

class FakePictureDecoder final : public PictureDecoder {
  public:
    std::map<std::string, image::Picture, std::less<>> pictures; // bytes -> pixels
    // bytes -> why they are refused, when not as damaged
    std::map<std::string, image::decode::Outcome, std::less<>> refusals;
    // bytes of an animation (an APNG, an animated WebP): Unsupported, as such
    std::set<std::string, std::less<>> animated;
    bool outOfMemory = false; // the pixels do not fit in the memory left
    int decodes = 0;
    int lastFitSide = 0;

    image::decode::Decoded decode(std::string_view bytes, image::decode::Format,
                                  int fitSide) override {
        using image::decode::Outcome;
        ++decodes;
        lastFitSide = fitSide;
        if (outOfMemory)
            return {.outcome = Outcome::OutOfMemory};
        if (const auto it = pictures.find(bytes); it != pictures.end())
            return {.outcome = Outcome::Picture, .picture = it->second};
        if (animated.contains(bytes))
            return {.outcome = Outcome::Unsupported,
                    .header = image::decode::Header{.animated = true}};
        if (const auto it = refusals.find(bytes); it != refusals.end())
            return {.outcome = it->second};
        return {.outcome = Outcome::Damaged};
    }
};

} // namespace sys::testing
