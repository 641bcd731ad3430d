/*
 * Makes GIF files in memory and finds the image data inside them. One route lets giflib's encoder
 * do the writing, with a callback that appends each piece of its output to a string. The other
 * packs a given list of LZW codes bit by bit and puts the sub-blocks, the frame and the file
 * header around them by hand, so the codes need not make a valid image. The walk over a finished
 * file reads through a bounds-checked accessor and throws where the file ends early.
 */
#include "gif_fixtures.h"

#include <gif_lib.h>

#include <memory>
#include <stdexcept>

namespace gif_fixtures {
namespace {

// giflib takes a returned count other than the one it asked for as a failed write. UserData is the
// string handed to EGifOpen.
int Append(GifFileType* gif, const GifByteType* bytes, int count) {
    static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), count);
    return count;
}

struct FreeMap {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
using Map = std::unique_ptr<ColorMapObject, FreeMap>;

// No table is a null map, which giflib writes as an absent one. Blue alone differs for each i
// below 256, so no two entries are equal though red wraps: entry 7 is 259 - 256 = 3, 77, 248.
Map Colours(int count) {
    if (count == 0) {
        return nullptr;
    }
    Map map(GifMakeMapObject(count, nullptr));
    for (int i = 0; i < count; ++i) {
        map->Colors[i] = {static_cast<GifByteType>(i * 37), static_cast<GifByteType>(i * 11),
                          static_cast<GifByteType>(255 - i)};
    }
    return map;
}

void Check(bool written) {
    if (!written) {
        throw std::runtime_error("giflib could not write the fixture");
    }
}

void PutLoop(GifFileType* gif) {
    const GifByteType loopForever[] = {1, 0, 0};
    Check(EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK);
    Check(EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") == GIF_OK);
    Check(EGifPutExtensionBlock(gif, 3, loopForever) == GIF_OK);
    Check(EGifPutExtensionTrailer(gif) == GIF_OK);
}

void PutFrame(GifFileType* gif, const Frame& frame, bool animated) {
    if (animated) {
        const GifByteType control[] = {0x08, 10, 0,
                                       0}; // back to the background, a tenth of a second
        Check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control) == GIF_OK);
        Check(EGifPutComment(gif, "a frame") == GIF_OK);
    }
    const Map local = Colours(frame.localColours);
    Check(EGifPutImageDesc(gif, frame.left, frame.top, frame.width, frame.height, frame.interlaced,
                           local.get()) == GIF_OK);
    std::vector<GifPixelType> row(static_cast<std::size_t>(frame.width));
    // giflib stores the lines as they come, so in an interlaced frame y counts stored rows, not
    // rows of the picture.
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            row[x] = static_cast<GifPixelType>(frame.index(x, y));
        }
        Check(EGifPutLine(gif, row.data(), frame.width) == GIF_OK);
    }
}

// The codes' bits, the first in the lowest bits of the first byte.
class Bits {
  public:
    void put(int code, int width) {
        // At most 7 bits wait here, so a 12-bit code needs 19 bits at the most. Codes 4, 1, 5 at
        // width 3 make 4 + 8 + 320 = 332 in 9 bits: byte 0x4C goes out and one bit, 1, waits.
        pending_ |= static_cast<unsigned long>(code) << count_;
        count_ += width;
        while (count_ >= 8) {
            bytes_ += static_cast<char>(pending_ & 0xFF);
            pending_ >>= 8;
            count_ -= 8;
        }
    }
    std::string flushed() {
        if (count_ > 0) {
            bytes_ += static_cast<char>(pending_ & 0xFF);
        }
        return bytes_;
    }

  private:
    std::string bytes_;
    unsigned long pending_ = 0;
    int count_ = 0;
};

std::string Le16(int value) {
    return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

std::size_t Byte(const std::string& gif, std::size_t at) {
    if (at >= gif.size()) {
        throw std::out_of_range("FrameData: the GIF ends before its frame's data");
    }
    return static_cast<unsigned char>(gif[at]);
}

std::size_t TableBytes(std::size_t flags) {
    // The low three bits hold n for 2^(n+1) entries of three bytes: flags 0xF7 give 3 << 8 = 768.
    return (flags & 0x80) != 0 ? 3u << ((flags & 0x07) + 1) : 0;
}

} // namespace

std::string Giflib(const Gif& gif) {
    std::string bytes;
    int error = 0;
    GifFileType* file = EGifOpen(&bytes, Append, &error);
    Check(file != nullptr);
    // The version goes into the header that EGifPutScreenDesc writes, so it must be set first.
    EGifSetGifVersion(file, gif.gif89);
    const Map global = Colours(gif.globalColours);
    Check(EGifPutScreenDesc(file, gif.width, gif.height, 8, 0, global.get()) == GIF_OK);
    if (gif.animated) {
        PutLoop(file);
    }
    for (const Frame& frame : gif.frames) {
        PutFrame(file, frame, gif.animated);
    }
    // Closing writes the trailer, so bytes is whole only after this.
    Check(EGifCloseFile(file, &error) == GIF_OK);
    return bytes;
}

std::string Codes(const Lzw& lzw) {
    const int clearCode = 1 << lzw.codeSize;
    const int endCode = clearCode + 1;
    Bits bits;
    int width = lzw.codeSize + 1;
    int next = clearCode + 2;
    bool first = true;
    for (const int code : lzw.codes) {
        bits.put(code, width);
        if (code == clearCode) {
            width = lzw.codeSize + 1;
            next = clearCode + 2;
            first = true;
        } else if (code != endCode) {
            // Every code but the first after a clear makes an entry, until
            // the table's 4096 are made.
            if (!first && next < 4096) {
                ++next;
            }
            first = false;
            // With codeSize 2, next is 6 after a clear; the first code adds nothing, the second
            // makes it 7, the third 8, so the fourth is written in 4 bits.
            if (next >= (1 << width) && width < 12) {
                ++width;
            }
        }
    }
    const std::string data = bits.flushed() + lzw.after;

    std::string frame = "\x2C" + Le16(0) + Le16(0) + Le16(lzw.width) + Le16(lzw.height);
    frame += '\0'; // no local table, not interlaced
    frame += static_cast<char>(lzw.codeSize);
    for (std::size_t at = 0; at < data.size(); at += 255) {
        const std::string block = data.substr(at, 255);
        frame += static_cast<char>(block.size());
        frame += block;
    }
    frame += '\0';

    // The smallest colour table has two entries, so a codeSize of 0 still gets one bit. The flags
    // hold the bits less one.
    const int tableBits = lzw.codeSize < 1 ? 1 : lzw.codeSize;
    std::string gif = "GIF89a" + Le16(lzw.width) + Le16(lzw.height);
    gif += static_cast<char>(0x80 | (tableBits - 1));
    gif += std::string("\0\0", 2); // background colour, aspect ratio
    for (int i = 0; i < (1 << tableBits); ++i) {
        gif += {static_cast<char>(i), static_cast<char>(i * 3), static_cast<char>(i * 5)};
    }
    for (int i = 0; i < lzw.frames; ++i) {
        gif += frame;
    }
    if (lzw.trailer) {
        gif += '\x3B';
    }
    return gif;
}

std::vector<Span> FrameData(const std::string& gif, int frame) {
    // 6 bytes of signature and 7 of screen descriptor, whose flags are at offset 10.
    std::size_t at = 13 + TableBytes(Byte(gif, 10));
    const auto subBlocks = [&](std::vector<Span>* spans) {
        for (std::size_t size = Byte(gif, at); size != 0; size = Byte(gif, at)) {
            if (spans != nullptr) {
                spans->push_back({at + 1, size});
            }
            at += 1 + size;
        }
        ++at;
    };
    for (int frames = 0;;) {
        const std::size_t introducer = Byte(gif, at);
        if (introducer == 0x21) {
            at += 2;
            subBlocks(nullptr);
        } else if (introducer == 0x2C) {
            at +=
                10 + TableBytes(Byte(gif, at + 9)) + 1; // the descriptor, its table, the code size
            std::vector<Span> spans;
            subBlocks(&spans);
            // Frames count from 0; those before the wanted one are walked too, since only their
            // sub-block sizes tell where the next begins.
            if (frames++ == frame) {
                return spans;
            }
        } else {
            throw std::out_of_range("FrameData: the GIF has no such frame");
        }
    }
}

} // namespace gif_fixtures
