// PNG through libpng and zlib. Every warning of libpng is damage, as its
// errors are: a CRC mismatch in any chunk, a bad Adler-32 or a truncated
// IDAT stream, data after the image's last row. Only what a colour profile
// says is left unread: the pixels are taken as the file stores them.
#include "image/decode/decoders.h"

#include <bit>
#include <csetjmp>
#include <cstdlib>
#include <cstring>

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

void OnWarning(png_structp png, png_const_charp) {
    std::longjmp(JobOf(png).jump, 1);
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
    // The colour profile is not used, so its oddities are not damage; its
    // chunk's CRC is still checked.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER,
                                reinterpret_cast<png_const_bytep>("iCCP"), 1);
    png_set_option(png, PNG_SKIP_sRGB_CHECK_PROFILE, PNG_OPTION_ON);

    png_read_info(png, info);
    const int width = static_cast<int>(png_get_image_width(png, info));
    const int height = static_cast<int>(png_get_image_height(png, info));
    const int colourType = png_get_color_type(png, info);
    const bool hasTrns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    result.header = Header{.width = width,
                           .height = height,
                           .alpha = (colourType & PNG_COLOR_MASK_ALPHA) != 0 || hasTrns};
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
