/*
 * Pictures are built in memory as rows of 32-bit pixels, alpha in the top byte, then red, green
 * and blue, and encoded into byte strings through libjpeg and libpng. A scan script, handwritten
 * or from the generator below, reaches the JPEG encoder through its options. The remaining
 * functions walk the encoded bytes by their length fields and return offsets, so that a caller can
 * cut or change a file at a known place; after a change inside a PNG chunk its checksum can be
 * recomputed. Nothing is kept between calls, and the same arguments give the same pixels.
 */
#include "decode_fixtures.h"

#include <cstdio>
#include <stdexcept>
#include <vector>

#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

namespace decode_fixtures {

// Calls `colour` row by row, left to right, so pixel (x, y) lands at index y * width + x. Photo
// relies on this order, since its colour function carries state from one call to the next.
image::Picture Make(int width, int height, const std::function<std::uint32_t(int, int)>& colour) {
    image::Picture picture{width, height, {}};
    picture.pixels.reserve(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture.pixels.push_back(colour(x, y));
        }
    }
    return picture;
}

image::Picture Photo(int width, int height) {
    std::uint32_t seed = 12345;
    return Make(width, height, [&](int x, int y) {
        // The generator starts from a fixed seed and wraps modulo 2^32, so the noise is the same
        // in each run. Its top bits are used, as the low bits of such a generator repeat after
        // short periods.
        seed = seed * 1664525u + 1013904223u;
        const std::uint32_t noise = (seed >> 24) & 31;
        // The gradient reaches at most 199 and the noise 31, so the sum stays at 230 or below and
        // the mask never wraps a bright pixel to dark.
        const std::uint32_t r = (x * 200 / width + noise) & 0xFF;
        const std::uint32_t g = (y * 200 / height + noise) & 0xFF;
        const std::uint32_t b = ((x + y) * 100 / (width + height) + noise) & 0xFF;
        return 0xFF000000u | r << 16 | g << 8 | b;
    });
}

std::string EncodeJpeg(const image::Picture& picture, const JpegOptions& options) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(picture.width);
    info.image_height = static_cast<JDIMENSION>(picture.height);
    info.input_components = options.grey ? 1 : 3;
    info.in_color_space = options.grey ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults follow from in_color_space, so that must be set first. They also fill in
    // num_components, which the scan script below reads, and would overwrite a quality or
    // progression set earlier.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, options.quality, TRUE);
    if (options.progressive) {
        jpeg_simple_progression(&info);
    }
    info.restart_in_rows = options.restartRows;
    // libjpeg keeps only a pointer to these scans, so the vector has to live until
    // jpeg_finish_compress. A script given here replaces the one jpeg_simple_progression may have
    // set.
    std::vector<jpeg_scan_info> script;
    for (const JpegScan& scan : options.scans) {
        jpeg_scan_info& s = script.emplace_back();
        s.comps_in_scan = scan.component < 0 ? info.num_components : 1;
        for (int i = 0; i < s.comps_in_scan; ++i) {
            s.component_index[i] = scan.component < 0 ? i : scan.component;
        }
        s.Ss = scan.first;
        s.Se = scan.last;
        s.Ah = scan.ah;
        s.Al = scan.al;
    }
    if (!script.empty()) {
        info.scan_info = script.data();
        info.num_scans = static_cast<int>(script.size());
    }
    jpeg_start_compress(&info, TRUE);
    // The profile's markers belong between jpeg_start_compress and the first scanline.
    if (!options.iccProfile.empty()) {
        jpeg_write_icc_profile(&info, reinterpret_cast<const JOCTET*>(options.iccProfile.data()),
                               static_cast<unsigned>(options.iccProfile.size()));
    }
    std::vector<unsigned char> row(static_cast<std::size_t>(picture.width) * 3);
    while (info.next_scanline < info.image_height) {
        const std::uint32_t* pixels =
            picture.pixels.data() + static_cast<std::size_t>(info.next_scanline) * picture.width;
        for (int x = 0; x < picture.width; ++x) {
            const std::uint32_t p = pixels[x];
            if (options.grey) {
                // Grey takes the green byte alone, with no weighing of the three channels, and
                // fills just the first third of the row.
                row[x] = static_cast<unsigned char>(p >> 8);
            } else {
                row[x * 3] = static_cast<unsigned char>(p >> 16);
                row[x * 3 + 1] = static_cast<unsigned char>(p >> 8);
                row[x * 3 + 2] = static_cast<unsigned char>(p);
            }
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    // buffer and size are final only after jpeg_finish_compress, as libjpeg may move to a larger
    // buffer while it writes. The memory is libjpeg's malloc, which jpeg_destroy_compress leaves
    // to the caller, so it is copied and then freed here.
    std::string bytes(reinterpret_cast<char*>(buffer), size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return bytes;
}

namespace {

// libpng hands over its output in pieces; the io pointer is the string given to png_set_write_fn.
void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(data), length);
}

// Passed in place of null, for which libpng would use its default flush and treat the io pointer
// as a FILE*.
void NoFlush(png_structp) {}

} // namespace

std::string EncodePng(const image::Picture& picture, const PngOptions& options) {
    std::string bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back here with a non-zero value, which becomes an
    // exception once its structs are freed.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng could not write the fixture");
    }
    png_set_write_fn(png, &bytes, AppendBytes, NoFlush);
    const int bytesPerSample = options.sixteenBits ? 2 : 1;
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width),
                 static_cast<png_uint_32>(picture.height), 8 * bytesPerSample,
                 PNG_COLOR_TYPE_RGB_ALPHA,
                 options.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_text text{};
    text.compression = PNG_TEXT_COMPRESSION_NONE;
    text.key = const_cast<char*>("Comment");
    text.text = const_cast<char*>("a fixture");
    png_set_text(png, info, &text, 1);
    if (!options.iccProfile.empty()) {
        png_set_iCCP(png, info, "fixture", PNG_COMPRESSION_TYPE_BASE,
                     reinterpret_cast<png_const_bytep>(options.iccProfile.data()),
                     static_cast<png_uint_32>(options.iccProfile.size()));
    }
    if (options.srgb) {
        png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
    }
    if (options.gamma != 0) {
        png_set_gAMA(png, info, options.gamma);
    }
    // Any count other than eight leaves the chunk out.
    if (options.chromaticities.size() == 8) {
        const std::vector<double>& c = options.chromaticities;
        png_set_cHRM(png, info, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]);
    }
    png_write_info(png, info);
    const std::size_t rowBytes = static_cast<std::size_t>(picture.width) * 4 * bytesPerSample;
    std::vector<unsigned char> rgba(rowBytes * picture.height);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        const std::uint32_t p = picture.pixels[i];
        // Turns the pixel's alpha, red, green, blue order into PNG's red, green, blue, alpha.
        const int shifts[4] = {16, 8, 0, 24};
        for (int c = 0; c < 4; ++c) {
            const auto v = static_cast<unsigned char>(p >> shifts[c]);
            // With 16 bits, the blue sample (c = 2) of pixel 3 starts at byte (3 * 4 + 2) * 2 =
            // 28. A colour value of 0x12 is stored as 12 80, an alpha of 0xFF as FF FF.
            unsigned char* sample = &rgba[(i * 4 + c) * bytesPerSample];
            sample[0] = v;
            if (options.sixteenBits) {
                sample[1] = c == 3 ? v : 0x80;
            }
        }
    }
    std::vector<png_bytep> rows;
    for (int y = 0; y < picture.height; ++y) {
        rows.push_back(rgba.data() + static_cast<std::size_t>(y) * rowBytes);
    }
    // Takes full rows even for an interlaced picture: libpng picks out the pixels of each pass
    // itself.
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

// Steps from chunk to chunk, starting after the 8-byte signature. The result is the offset of the
// chunk's length field, so its type is at +4 and its data at +8.
std::size_t FindChunk(const std::string& png, const char* type, bool last) {
    std::size_t found = std::string::npos;
    std::size_t offset = 8;
    while (offset + 8 <= png.size()) {
        const auto byte = [&](std::size_t i) {
            return static_cast<std::uint32_t>(static_cast<unsigned char>(png[i]));
        };
        const std::uint32_t length =
            byte(offset) << 24 | byte(offset + 1) << 16 | byte(offset + 2) << 8 | byte(offset + 3);
        if (png.compare(offset + 4, 4, type) == 0) {
            found = offset;
            if (!last) {
                break;
            }
        }
        // Length, type and CRC take 12 bytes around the data: an IHDR at 8 with 13 data bytes puts
        // the next chunk at 33.
        offset += 12 + length;
    }
    return found;
}

// The chunk must lie whole within the string, since its length field is trusted to find the CRC.
void FixChunkCrc(std::string& png, std::size_t offset) {
    const auto byte = [&](std::size_t i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(png[i]));
    };
    const std::uint32_t length =
        byte(offset) << 24 | byte(offset + 1) << 16 | byte(offset + 2) << 8 | byte(offset + 3);
    // The CRC covers type and data but not the length. For an IHDR at 8 with 13 data bytes that is
    // bytes 12 to 28, and the CRC goes to 29 to 32, high byte first.
    const std::uint32_t crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(png.data() + offset + 4), length + 4));
    for (int i = 0; i < 4; ++i) {
        png[offset + 8 + length + i] = static_cast<char>(crc >> (24 - 8 * i));
    }
}

std::size_t ScanStart(const std::string& jpeg) {
    std::size_t offset = 2;
    while (offset + 4 <= jpeg.size() && static_cast<unsigned char>(jpeg[offset]) == 0xFF) {
        const unsigned marker = static_cast<unsigned char>(jpeg[offset + 1]);
        const std::size_t length =
            static_cast<std::size_t>(static_cast<unsigned char>(jpeg[offset + 2])) << 8 |
            static_cast<unsigned char>(jpeg[offset + 3]);
        // A segment's length counts its own two bytes but not the marker's two. An SOS of three
        // components has length 12, so its data starts 14 bytes after the marker.
        offset += 2 + length;
        if (marker == 0xDA) {
            return offset;
        }
    }
    return std::string::npos;
}

std::vector<std::size_t> ScanEnds(const std::string& jpeg) {
    std::vector<std::size_t> ends;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(jpeg[i]); };
    std::size_t offset = 2;
    while (offset + 4 <= jpeg.size() && byte(offset) == 0xFF) {
        const unsigned marker = byte(offset + 1);
        // The end marker has no length field, so it must be caught before one is read.
        if (marker == 0xD9) {
            break;
        }
        offset += 2 + (static_cast<std::size_t>(byte(offset + 2)) << 8 | byte(offset + 3));
        if (marker != 0xDA) {
            continue;
        }
        // The data runs to the first marker that is neither a stuffed 0xFF
        // nor a restart.
        while (offset + 1 < jpeg.size() &&
               !(byte(offset) == 0xFF && byte(offset + 1) != 0 &&
                 (byte(offset + 1) < 0xD0 || byte(offset + 1) > 0xD7))) {
            ++offset;
        }
        // The offset now rests on a marker, so the outer loop goes on with the tables or header of
        // the next scan.
        ends.push_back(offset);
    }
    return ends;
}

// Coefficient 0 never shares a scan with the others, and each scan holds one component, as
// progressive JPEG demands of the higher coefficients. Components 0 to 2 are named, so the script
// suits a colour picture.
std::vector<JpegScan> EachCoefficientAlone(int refinements) {
    std::vector<JpegScan> scans;
    for (int al = refinements; al >= 0; --al) {
        for (int component = 0; component < 3; ++component) {
            for (int k = 0; k < 64; ++k) {
                // The first pass has ah 0; each later one refines by a single bit, its ah being
                // the al before it. With refinements = 1, the passes are (ah 0, al 1), then (ah 1,
                // al 0), 384 scans in all.
                scans.push_back({.component = component,
                                 .first = k,
                                 .last = k,
                                 .ah = al == refinements ? 0 : al + 1,
                                 .al = al});
            }
        }
    }
    return scans;
}

std::string LosslessWebp() {
    static constexpr unsigned char kLossless[] = {
        0x52, 0x49, 0x46, 0x46, 0x40, 0x00, 0x00, 0x00, 0x57, 0x45, 0x42, 0x50, 0x56, 0x50, 0x38,
        0x4c, 0x33, 0x00, 0x00, 0x00, 0x2f, 0x02, 0x40, 0x00, 0x10, 0x2f, 0x20, 0x10, 0x48, 0xda,
        0x1f, 0x7a, 0x0d, 0x01, 0x41, 0x91, 0xff, 0xa3, 0x09, 0x08, 0x8a, 0xfc, 0x1f, 0x8d, 0x20,
        0xdb, 0xa6, 0x68, 0xbb, 0x3f, 0xd4, 0x03, 0xf8, 0xce, 0x56, 0x6d, 0x82, 0x42, 0xb6, 0x11,
        0xe0, 0xd4, 0xee, 0x11, 0x3a, 0x95, 0x8b, 0xe8, 0x7f, 0x9c, 0x15, 0x00,
    };
    // The size is given explicitly because the data holds zero bytes, at the first of which a
    // plain C string would end.
    return std::string(reinterpret_cast<const char*>(kLossless), sizeof kLossless);
}

} // namespace decode_fixtures
