// PNG through libpng and zlib. Only the chunks that make the pixels (IHDR,
// PLTE, tRNS, IDAT, IEND), the colour chunks (gAMA, cHRM, sRGB, iCCP) and an
// APNG's acTL are read; text, time, Exif and every other chunk are skipped
// unread, so that nothing in them, not even a bad CRC, refuses a picture.
// Every warning and error of libpng about a chunk that is read is damage: a
// CRC mismatch, a bad Adler-32 or a truncated IDAT stream, data after the
// image's last row. The one exception is iCCP: a profile libpng finds
// unsound (a bad CRC included) is dropped, and the picture read as sRGB.
//
// The colour chunks make the pixels sRGB (image/decode/colour.h). A 16-bit
// file that needs it is converted from its 16 bits, and only then reduced
// to 8; one that needs none is reduced by libpng.
//
// An APNG (an acTL before the first IDAT) of more than one frame is refused
// as Unsupported and animated, like an animated WebP, before any pixel is
// decoded. One of a single frame is a still picture: its IDAT image, which
// is what a reader that knows nothing of APNG shows too. An acTL that is not
// its eight bytes, or counts no frame, is damage.
#include "image/decode/colour.h"
#include "image/decode/decoders.h"

#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <vector>

#include <png.h>

namespace image::decode::detail {
namespace {

// Everything libpng's callbacks touch, and everything Run uses after a jump.
struct Job {
    std::jmp_buf jump;
    png_structp png = nullptr;
    png_infop info = nullptr;
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    std::size_t offset = 0;
    bool outOfMemory = false;
    Outcome outcome = Outcome::Damaged;
    // Between reading the header and the pixels:
    ColourTags colour; // its bytes are libpng's, until png is destroyed
    bool wide = false; // 16 bits a sample
    bool interlaced = false;
    const SrgbConversion* conversion = nullptr; // of 16-bit samples, or none
    std::uint16_t* wideRows = nullptr;          // one row of them, or all of an interlaced file
};

Job& JobOf(png_structp png, bool memory = false) {
    return *static_cast<Job*>(memory ? png_get_mem_ptr(png) : png_get_error_ptr(png));
}

[[noreturn]] void OnError(png_structp png, png_const_charp) {
    std::longjmp(JobOf(png).jump, 1);
}

constexpr png_uint_32 ChunkType(const char (&name)[5]) {
    return static_cast<png_uint_32>(static_cast<unsigned char>(name[0])) << 24 |
           static_cast<png_uint_32>(static_cast<unsigned char>(name[1])) << 16 |
           static_cast<png_uint_32>(static_cast<unsigned char>(name[2])) << 8 |
           static_cast<png_uint_32>(static_cast<unsigned char>(name[3]));
}

// The ancillary chunks whose content is used; the critical ones are all
// used. A bit in a chunk's type says which it is.
bool IsRead(png_uint_32 chunkType) {
    constexpr png_uint_32 kAncillaryBit = 0x20000000;
    switch (chunkType) {
    case ChunkType("tRNS"):
    case ChunkType("gAMA"):
    case ChunkType("cHRM"):
    case ChunkType("sRGB"):
    case ChunkType("iCCP"):
    case ChunkType("acTL"):
        return true;
    default:
        return (chunkType & kAncillaryBit) == 0;
    }
}

// libpng still checks the CRC of a chunk it skips (and the length of one too
// long to keep), and only warns, going on without it: harmless where the
// chunk says nothing we use. It warns of an iCCP it drops too.
void OnWarning(png_structp png, png_const_charp) {
    const png_uint_32 chunkType = png_get_io_chunk_type(png);
    if (IsRead(chunkType) && chunkType != ChunkType("iCCP")) {
        std::longjmp(JobOf(png).jump, 1);
    }
}

png_voidp OnMalloc(png_structp png, png_alloc_size_t size) {
    void* memory = std::malloc(size);
    if (memory == nullptr) {
        JobOf(png, true).outOfMemory = true;
    }
    return memory;
}

void OnFree(png_structp, png_voidp memory) {
    std::free(memory);
}

void OnRead(png_structp png, png_bytep out, png_size_t count) {
    Job& job = *static_cast<Job*>(png_get_io_ptr(png));
    if (count > job.size - job.offset) {
        png_error(png, "the file ends early");
    }
    std::memcpy(out, job.data + job.offset, count);
    job.offset += count;
}

// The frames an APNG's acTL says it has, 1 for a PNG without one; empty
// when an acTL is not the eight bytes it must be, or counts no frame.
std::optional<std::uint32_t> Frames(png_structp png, png_infop info) {
    png_unknown_chunkp chunks = nullptr;
    const int count = png_get_unknown_chunks(png, info, &chunks);
    std::uint32_t frames = 1;
    for (int i = 0; i < count; ++i) {
        const png_unknown_chunk& chunk = chunks[i];
        if (std::memcmp(chunk.name, "acTL", 5) != 0) {
            continue;
        }
        if (chunk.size != 8 || png_get_uint_32(chunk.data) == 0) {
            return std::nullopt;
        }
        frames = std::max(frames, static_cast<std::uint32_t>(png_get_uint_32(chunk.data)));
    }
    return frames;
}

// What the file says of its colours, once its header is read.
ColourTags ColourOf(png_structp png, png_infop info) {
    ColourTags tags;
    png_charp name = nullptr;
    int compression = 0;
    png_bytep profile = nullptr;
    png_uint_32 size = 0;
    int intent = 0;
    double gamma = 0;
    Chromaticities c;
    if (png_get_iCCP(png, info, &name, &compression, &profile, &size) != 0) {
        tags.profile = std::string_view(reinterpret_cast<const char*>(profile), size);
    } else if (png_get_sRGB(png, info, &intent) != 0) {
        tags.srgb = true;
    } else if (png_get_gAMA(png, info, &gamma) != 0) {
        tags.gamma = gamma;
        if (png_get_cHRM(png, info, &c.whiteX, &c.whiteY, &c.redX, &c.redY, &c.greenX, &c.greenY,
                         &c.blueX, &c.blueY) != 0) {
            tags.chromaticities = c;
        }
    }
    return tags;
}

// No object with a destructor lives here, nor in ReadPixels: libpng's errors
// jump out of its calls straight back to the setjmp.
void ReadHeader(Job& job, std::uint64_t maxPixels, Decoded& result) {
    if (setjmp(job.jump) != 0) {
        job.outcome = job.outOfMemory ? Outcome::OutOfMemory : Outcome::Damaged;
        return;
    }
    job.png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, &job, OnError, OnWarning, &job,
                                       OnMalloc, OnFree);
    if (job.png == nullptr) {
        job.outcome = Outcome::OutOfMemory;
        return;
    }
    job.info = png_create_info_struct(job.png);
    if (job.info == nullptr) {
        job.outcome = Outcome::OutOfMemory;
        return;
    }
    png_structp png = job.png;
    png_infop info = job.info;
    png_set_read_fn(png, &job, OnRead);
    // Every chunk libpng knows is skipped but IHDR, PLTE, tRNS, IDAT and IEND
    // (and so is every chunk it does not know); then the colour chunks are
    // read again. An acTL is kept for what it says.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_AS_DEFAULT,
                                reinterpret_cast<png_const_bytep>("gAMA\0cHRM\0sRGB\0iCCP"), 4);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_ALWAYS,
                                reinterpret_cast<png_const_bytep>("acTL"), 1);
    png_set_option(png, PNG_SKIP_sRGB_CHECK_PROFILE, PNG_OPTION_ON);

    // Up to the first IDAT: an acTL kept by then is an APNG's.
    png_read_info(png, info);
    const int width = static_cast<int>(png_get_image_width(png, info));
    const int height = static_cast<int>(png_get_image_height(png, info));
    const int colourType = png_get_color_type(png, info);
    const bool hasTrns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    const std::optional<std::uint32_t> frames = Frames(png, info);
    result.header = Header{.width = width,
                           .height = height,
                           .alpha = (colourType & PNG_COLOR_MASK_ALPHA) != 0 || hasTrns,
                           .animated = frames && *frames > 1};
    if (!frames) {
        return;
    }
    if (result.header->animated) {
        job.outcome = Outcome::Unsupported;
        return;
    }
    if (!WithinBounds(width, height, maxPixels)) {
        job.outcome = Outcome::TooLarge;
        return;
    }
    job.colour = ColourOf(png, info);
    job.wide = png_get_bit_depth(png, info) == 16;
    job.interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
    job.outcome = Outcome::Picture;
}

void ReadPixels(Job& job, Decoded& result) {
    if (setjmp(job.jump) != 0) {
        job.outcome = job.outOfMemory ? Outcome::OutOfMemory : Outcome::Damaged;
        return;
    }
    job.outcome = Outcome::Damaged;
    png_structp png = job.png;
    png_infop info = job.info;
    const int width = result.header->width;
    const int height = result.header->height;
    const int colourType = png_get_color_type(png, info);
    const bool hasTrns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    const bool wide = job.conversion != nullptr;

    // Red, green, blue and alpha: 8 bits each, in the order that reads as
    // 0xAARRGGBB in this machine's byte order, or 16 bits each in this
    // machine's order for the conversion to take.
    constexpr bool kLittle = std::endian::native == std::endian::little;
    png_set_expand(png);
    if ((colourType & PNG_COLOR_MASK_COLOR) == 0) {
        png_set_gray_to_rgb(png);
    }
    const bool filled = (colourType & PNG_COLOR_MASK_ALPHA) == 0 && !hasTrns;
    if (wide) {
        if (kLittle) {
            png_set_swap(png);
        }
        if (filled) {
            png_set_filler(png, 0xFFFF, PNG_FILLER_AFTER);
        }
    } else {
        png_set_strip_16(png);
        if (kLittle) {
            png_set_bgr(png);
        } else {
            png_set_swap_alpha(png);
        }
        if (filled) {
            png_set_filler(png, 0xFF, kLittle ? PNG_FILLER_AFTER : PNG_FILLER_BEFORE);
        }
    }
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * (wide ? 8 : 4)) {
        return;
    }
    std::uint32_t* pixels = result.picture.pixels.data();
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < height; ++y) {
            const std::size_t at = static_cast<std::size_t>(y) * width;
            if (!wide) {
                png_read_row(png, reinterpret_cast<png_bytep>(pixels + at), nullptr);
            } else if (job.interlaced) {
                png_read_row(png, reinterpret_cast<png_bytep>(job.wideRows + at * 4), nullptr);
            } else {
                png_read_row(png, reinterpret_cast<png_bytep>(job.wideRows), nullptr);
                job.conversion->convert(job.wideRows, pixels + at, static_cast<std::size_t>(width));
            }
        }
    }
    if (wide && job.interlaced) {
        job.conversion->convert(job.wideRows, pixels, result.picture.pixels.size());
    }
    // The chunks after the image, IEND included, and the end of the
    // compressed stream with its Adler-32.
    png_read_end(png, nullptr);
    job.outcome = Outcome::Picture;
}

} // namespace

Decoded DecodePng(std::string_view bytes, std::uint64_t maxPixels) {
    Decoded result;
    Job job;
    job.data = reinterpret_cast<const unsigned char*>(bytes.data());
    job.size = bytes.size();
    ReadHeader(job, maxPixels, result);
    SrgbConversion conversion;
    std::vector<std::uint16_t> wideRows;
    if (job.outcome == Outcome::Picture) {
        conversion = SrgbConversion(job.colour, job.wide ? Samples::Rgba16 : Samples::Argb8);
        const int width = result.header->width;
        const int height = result.header->height;
        if (!Allocate(result.picture, width, height)) {
            job.outcome = Outcome::OutOfMemory;
        } else if (job.wide && conversion) {
            try {
                wideRows.resize(static_cast<std::size_t>(width) * (job.interlaced ? height : 1) *
                                4);
                job.wideRows = wideRows.data();
                job.conversion = &conversion;
            } catch (const std::bad_alloc&) {
                job.outcome = Outcome::OutOfMemory;
            }
        }
    }
    if (job.outcome == Outcome::Picture) {
        ReadPixels(job, result);
    }
    if (job.outcome == Outcome::Picture && !job.wide && conversion) {
        conversion.convert(result.picture.pixels.data(), result.picture.pixels.size());
    }
    if (job.png != nullptr) {
        png_destroy_read_struct(&job.png, job.info != nullptr ? &job.info : nullptr, nullptr);
    }
    result.outcome = job.outcome;
    if (result.outcome != Outcome::Picture) {
        result.picture = {};
    }
    return result;
}

} // namespace image::decode::detail
