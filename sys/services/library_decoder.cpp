/*
 * Forwards PictureDecoder calls to image::decode::Decode, with the class hidden behind its
 * factory.
 */
#include "sys/services/library_decoder.h"

namespace sys {
namespace {

class LibraryDecoder final : public PictureDecoder {
  public:
    image::decode::Decoded decode(std::string_view bytes, image::decode::Format format,
                                  int fitSide) override {
        // The format is taken as given; nothing is kept between calls.
        return image::decode::Decode(bytes, format, fitSide);
    }
};

} // namespace

std::unique_ptr<PictureDecoder> MakeLibraryDecoder() {
    return std::make_unique<LibraryDecoder>();
}

} // namespace sys
