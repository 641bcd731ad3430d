// PNG through libpng and zlib. Only the chunks that make the pixels (IHDR,
// PLTE, tRNS, IDAT, IEND), the colour chunks (gAMA, cHRM, sRGB, and iCCP,
// whose profile is not parsed yet) and an APNG's acTL are read; text, time,
// Exif and every other chunk are skipped unread, so that nothing in them,
// not even a bad CRC, refuses a picture. Every warning and error of libpng
// about a chunk that is read is damage: a CRC mismatch, a bad Adler-32 or a
// truncated IDAT stream, data after the image's last row. The pixels are
// taken as the file stores them.
//
// An APNG (an acTL before the first IDAT) of more than one frame is refused
// as Unsupported and animated, like an animated WebP, before any pixel is
// decoded. One of a single frame is a still picture: its IDAT image, which
// is what a reader that knows nothing of APNG shows too. An acTL that is not
// its eight bytes, or counts no frame, is damage.
#include "image/decode/decoders.h"

#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <optional>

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

// The ancillary chunks whose content is used (or will be, for colour); the
// critical ones are all used. A bit in a chunk's type says which it is.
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
// chunk says nothing we use.
void OnWarning(png_structp png, png_const_charp) {
    if (IsRead(png_get_io_chunk_type(png))) {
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

// No object with a destructor lives here: libpng's errors jump out of its
// calls straight back to the setjmp.
void Run(Job& job, std::uint64_t maxPixels, Decoded& result) {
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
    // (and so is every chunk it does not know); then gAMA, cHRM and sRGB are
    // read again. iCCP stays skipped, its CRC still checked: the profile is
    // not used yet, so its oddities are not damage. An acTL is kept for what
    // it says.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_AS_DEFAULT,
                                reinterpret_cast<png_const_bytep>("gAMA\0cHRM\0sRGB"), 3);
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

    // Eight bits of red, green, blue and alpha, in the order that reads as
    // 0xAARRGGBB in this machine's byte order.
    png_set_expand(png);
    png_set_strip_16(png);
    if ((colourType & PNG_COLOR_MASK_COLOR) == 0) {
        png_set_gray_to_rgb(png);
    }
    constexpr bool kLittle = std::endian::native == std::endian::little;
    if (kLittle) {
        png_set_bgr(png);
    } else {
        png_set_swap_alpha(png);
    }
    if ((colourType & PNG_COLOR_MASK_ALPHA) == 0 && !hasTrns) {
        png_set_filler(png, 0xFF, kLittle ? PNG_FILLER_AFTER : PNG_FILLER_BEFORE);
    }
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4) {
        return;
    }
    if (!Allocate(result.picture, width, height)) {
        job.outcome = Outcome::OutOfMemory;
        return;
    }
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < height; ++y) {
            png_read_row(png,
                         reinterpret_cast<png_bytep>(result.picture.pixels.data() +
                                                     static_cast<std::size_t>(y) * width),
                         nullptr);
        }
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
    Run(job, maxPixels, result);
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
