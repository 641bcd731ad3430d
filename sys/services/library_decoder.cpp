#include "sys/services/library_decoder.h"

#include "image/decode/decode.h"

#include <new>
#include <optional>
#include <utility>

namespace sys {
namespace {

using image::decode::Format;
using image::decode::Outcome;

class LibraryDecoder final : public PictureDecoder {
  public:
    DecodedPicture decode(std::string_view bytes, PictureKind kind, int fitSide) override {
        const auto format = FormatOf(kind);
        if (!format)
            return {DecodedPicture::Outcome::Unsupported, {}};
        image::decode::Decoded decoded = image::decode::Decode(bytes, *format, fitSide);
        switch (decoded.outcome) {
        case Outcome::Picture:
            return {DecodedPicture::Outcome::Picture, std::move(decoded.picture)};
        case Outcome::OutOfMemory:
            throw std::bad_alloc();
        case Outcome::Unsupported:
            if (decoded.header && decoded.header->animated)
                return {DecodedPicture::Outcome::Animated, {}};
            return {DecodedPicture::Outcome::Unsupported, {}};
        case Outcome::Damaged:
        case Outcome::TooLarge: // beyond what the gate let through: not what its header said
            break;
        }
        return {DecodedPicture::Outcome::Damaged, {}};
    }

  private:
    static std::optional<Format> FormatOf(PictureKind kind) {
        switch (kind) {
        case PictureKind::Png:
            return Format::Png;
        case PictureKind::Jpeg:
            return Format::Jpeg;
        case PictureKind::Bmp:
            return Format::Bmp;
        case PictureKind::WebP:
            return Format::WebP;
        case PictureKind::Gif:
        case PictureKind::Heic:
        case PictureKind::Avif:
        case PictureKind::None:
            break;
        }
        return std::nullopt;
    }
};

} // namespace

std::unique_ptr<PictureDecoder> MakeLibraryDecoder() {
    return std::make_unique<LibraryDecoder>();
}

} // namespace sys
