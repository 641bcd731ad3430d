#include "image/riff_chunks.h"

#include "image/byte_reader.h"
#include "image/picture_walk.h"

namespace image {

PictureCheck CheckWebp(std::string_view bytes, std::uint64_t maxPixels) {
    const std::uint32_t riffSize = RiffNumber(bytes, 4);
    if (riffSize < 4 || riffSize > bytes.size() - 8 || riffSize % 2 != 0)
        return walk::NotAPicture();
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool first = true;
    bool known = true;
    const bool whole =
        WalkRiffChunks(bytes.substr(12, std::size_t{riffSize} - 4), [&](std::string_view type,
                                                                        std::string_view data) {
            if (!first)
                return true;
            first = false;
            ByteReader chunk(data);
            if (type == "VP8X" && data.size() >= 10) {
                chunk.skip(4); // flags, reserved
                width = (chunk.le16() | (std::uint32_t{chunk.u8()} << 16)) + 1;
                height = (chunk.le16() | (std::uint32_t{chunk.u8()} << 16)) + 1;
            } else if (type == "VP8 " && data.size() >= 10 && data.substr(3, 3) == "\x9D\x01\x2A") {
                chunk.skip(6); // frame tag, start code
                width = chunk.le16() & 0x3FFF;
                height = chunk.le16() & 0x3FFF;
            } else if (type == "VP8L" && data.size() >= 5 && chunk.u8() == 0x2F) {
                const std::uint32_t bits = chunk.le32();
                width = (bits & 0x3FFF) + 1;
                height = ((bits >> 14) & 0x3FFF) + 1;
            } else {
                known = false;
            }
            return known;
        });
    if (!whole || first)
        return walk::NotAPicture();
    return walk::Sized(width, height, maxPixels);
}

} // namespace image
