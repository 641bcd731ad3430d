/*
 * Builds small picture and media files in memory from a few parameters, so that tests need no
 * files on disk. PNG and media files are put together from length-prefixed pieces, JPEG from fixed
 * segments around the given size, and GIF from the output of the program's own encoder, cut up and
 * repeated.
 */
#include "sys/testing/picture_bytes.h"

#include "image/image.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace sys::testing {
namespace {

// Writes the highest byte first, whatever the machine's own order: 0x0102 becomes 00 00 01 02.
void Be32(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

void Chunk(std::string& out, std::string_view type, std::string_view data) {
    // The length covers the data alone, not the type or the check sum, which is left as zeros.
    Be32(out, static_cast<std::uint32_t>(data.size()));
    out += type;
    out += data;
    out += std::string(4, '\0'); // check sum
}

} // namespace

std::string PngBytes(int width, int height, int colourType, int depth) {
    std::string png("\x89PNG\r\n\x1A\n", 8);
    std::string header;
    Be32(header, static_cast<std::uint32_t>(width));
    Be32(header, static_cast<std::uint32_t>(height));
    header += static_cast<char>(depth);
    header += static_cast<char>(colourType);
    header += std::string(3, '\0'); // deflate, adaptive filters, no interlace
    Chunk(png, "IHDR", header);
    // The same eight bytes serve every width and height. The explicit length is needed because a
    // zero byte would otherwise end the text early.
    Chunk(png, "IDAT", std::string_view("\x78\x9C\x03\x00\x00\x00\x00\x01", 8));
    Chunk(png, "IEND", {});
    return png;
}

std::string GifBytes(int width, int height, int frames, int extensionsPerFrame) {
    // One frame of the first colour, compressed by the program's own writer,
    // whose file is the screen, the two-colour table, the image, the trailer.
    const image::IndexedPicture blank{
        width,
        height,
        std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height, 0),
        {{0, 0, 0}, {0xFF, 0xFF, 0xFF}}};
    const std::vector<std::uint8_t> encoded = image::EncodeGif(blank);
    // 6 bytes of signature, 7 of screen and two colours of 3 bytes each: the first image starts at
    // byte 19.
    constexpr std::size_t kImageStart = 6 + 7 + 6;
    std::string gif(encoded.begin(), encoded.begin() + kImageStart);
    std::string frame;
    for (int i = 0; i < extensionsPerFrame; ++i)
        frame += std::string("\x21\xF9\x04\x00\x00\x00\x00\x00", 8); // graphic control
    // Leaves out the encoder's last byte, the trailer, which must come once, after all the
    // repeated frames.
    frame.append(encoded.begin() + kImageStart, encoded.end() - 1);
    gif.reserve(gif.size() + frame.size() * frames + 1);
    for (int i = 0; i < frames; ++i)
        gif += frame;
    gif += '\x3B';
    return gif;
}

std::string GifWithComment(std::uint32_t subBlocks, std::uint8_t length) {
    std::string gif = GifBytes(2, 2);
    std::string comment("\x21\xFE", 2);
    // Each sub-block is a count byte and its data: 2 of length 3 make 2 + 2 * 4 + 1 = 11 bytes. A
    // length of 0 would write the byte that ends the comment.
    comment.reserve(2 + std::size_t{subBlocks} * (1u + length) + 1);
    for (std::uint32_t i = 0; i < subBlocks; ++i) {
        comment += static_cast<char>(length);
        comment.append(length, 'x');
    }
    comment += '\0';
    constexpr std::size_t kImageStart = 6 + 7 + 6;
    return gif.insert(kImageStart, comment);
}

std::string JpegBytes(int width, int height, int scans) {
    std::string jpeg("\xFF\xD8\xFF\xE0\x00\x04\x00\x00", 8); // start, an APP0 of two bytes
    jpeg += std::string("\xFF\xC2\x00\x0B\x08", 5);
    // Height goes before width, each as two bytes with the high one first, so 300 is 01 2C; a side
    // above 65535 loses its upper bits.
    jpeg += static_cast<char>(height >> 8);
    jpeg += static_cast<char>(height & 0xFF);
    jpeg += static_cast<char>(width >> 8);
    jpeg += static_cast<char>(width & 0xFF);
    jpeg += std::string("\x01\x01\x11\x00", 4);
    for (int i = 0; i < scans; ++i)
        jpeg += std::string("\xFF\xDA\x00\x02\x12\xFF\x00\x34\xFF\xD3\x56\xFF\xFF\xC4\x00\x02", 16);
    return jpeg + "\xFF\xD9";
}

std::string MediaFileBytes(std::string_view major,
                           std::initializer_list<std::string_view> compatible) {
    std::string box;
    box += "ftyp";
    box += major;
    box += std::string(4, '\0'); // minor version
    for (const std::string_view brand : compatible)
        box += brand;
    std::string file;
    // The 4 added is the length field itself: with two four-character brands the box holds 20
    // bytes and its length says 24. Brands are not padded, so each must have four characters.
    Be32(file, static_cast<std::uint32_t>(box.size() + 4));
    file += box;
    // 4 bytes of length, 4 of type and the 8 zeros that follow.
    Be32(file, 16);
    return file + "meta" + std::string(8, '\0');
}

} // namespace sys::testing
