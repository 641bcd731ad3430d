// JPEG through libjpeg-turbo. Every warning of the library (premature end of
// the data, corrupt data, a marker in the middle of a scan) stops the decoding
// at once and makes the file Damaged: libjpeg would carry on and fill what is
// missing with grey. A Huffman-coded file whose blocks cannot fit in the bytes
// it has is refused before its pixels are allocated, and one whose scan ends
// with whole bytes the decoder never used is refused after it: that is how
// zeros written over the middle of the data show, as Huffman codes fall back
// into step after them and libjpeg itself says nothing.
//
// A file whose data ends without the end marker (libjpeg warns, and makes
// one up) is whole if the scans it has were decoded whole and, together,
// gave every coefficient of every component its last bit: a scan cut short
// needs bits the file lacks, which libjpeg warns of; a progressive file cut
// exactly between two scans reads as complete to libjpeg, but leaves some
// coefficient short of its last bit, or never sent. An arithmetic-coded
// file has no such end: its decoder reads zeros past the data unwarned.
//
// Every scan costs a pass over all the picture's coefficients, so a file of
// more than kMaxJpegScans is TooLarge as soon as the first beyond is read.
//
// An ICC profile in APP2 markers makes the pixels sRGB once decoded (and
// scaled, so a large photo costs a fraction). Markers that do not join into
// a profile are no damage of the picture: it is read as sRGB. A CMYK file's
// profile is not used: its pixels are made RGB by hand, and a CMYK profile
// describes none of ours.
#include "image/decode/colour.h"
#include "image/decode/decoders.h"

#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

// For the marker reader's and the entropy decoder's structs.
#define JPEG_INTERNALS
#include <jerror.h>
#include <jpeglib.h>

namespace image::decode::detail {
namespace {

// Everything the error handlers touch, and everything Run uses after a jump.
struct Job {
    jpeg_error_mgr errors; // first: the library hands back a pointer to it
    std::jmp_buf jump;
    jpeg_decompress_struct info;
    int (*readMarkers)(j_decompress_ptr) = nullptr; // the library's own
    bool ranOut = false;                            // the data ended before an end marker
    bool readingProfile = false; // its warnings are the profile's, not the picture's
    JOCTET* profile = nullptr;   // malloc'ed by libjpeg, ours to free
    unsigned profileSize = 0;
    // Per component, bit k: a scan gave coefficient k its last bit.
    std::uint64_t finished[MAX_COMPONENTS] = {};
    bool created = false;
    Outcome outcome = Outcome::Damaged;
};

Outcome OutcomeOfError(int code) {
    switch (code) {
    case JERR_OUT_OF_MEMORY:
        return Outcome::OutOfMemory;
    case JERR_BAD_PRECISION:      // 12-bit samples
    case JERR_SOF_UNSUPPORTED:    // lossless and hierarchical JPEG
    case JERR_CONVERSION_NOTIMPL: // colour spaces of no RGB
    case JERR_NOT_COMPILED:
    case JERR_ARITH_NOTIMPL:
        return Outcome::Unsupported;
    default:
        return Outcome::Damaged;
    }
}

[[noreturn]] void OnError(j_common_ptr info) {
    Job* job = reinterpret_cast<Job*>(info->err);
    job->outcome = OutcomeOfError(info->err->msg_code);
    std::longjmp(job->jump, 1);
}

// Level -1 is a warning, which libjpeg gives only for damaged data; higher
// levels are traces. The end of the data is judged once all is decoded.
void OnMessage(j_common_ptr info, int level) {
    if (level < 0) {
        Job* job = reinterpret_cast<Job*>(info->err);
        if (job->readingProfile) {
            return;
        }
        if (info->err->msg_code == JWRN_JPEG_EOF) {
            job->ranOut = true;
            return;
        }
        job->outcome = Outcome::Damaged;
        std::longjmp(job->jump, 1);
    }
}

// NOTE: the head of libjpeg-turbo's private Huffman decoders (jdhuff.c and
// jdphuff.c, of the version make deps fetches): its public part, then the
// bit buffer as it stood after the last block decoded.
struct HuffmanDecoderHead {
    jpeg_entropy_decoder pub;
    std::size_t bits;
    int bitsLeft;
};

// The coefficients Ss to Se of a scan, as bits 0 to 63.
std::uint64_t Band(int first, int last) {
    if (first < 0 || first > last || last >= DCTSIZE2) {
        return 0; // libjpeg refuses the scan
    }
    const int width = last - first + 1;
    return width == 64 ? ~std::uint64_t{0} : ((std::uint64_t{1} << width) - 1) << first;
}

// A scan's header has just been read, nothing of its data yet.
void NoteScan(Job& job, const jpeg_decompress_struct& info) {
    if (info.input_scan_number > kMaxJpegScans) {
        job.outcome = Outcome::TooLarge;
        std::longjmp(job.jump, 1);
    }
    // A sequential scan codes its components whole; a progressive one its
    // band, to the last bit when its point transform Al is 0.
    const std::uint64_t band = !info.progressive_mode ? ~std::uint64_t{0}
                               : info.Al == 0         ? Band(info.Ss, info.Se)
                                                      : 0;
    for (int i = 0; i < info.comps_in_scan; ++i) {
        job.finished[info.cur_comp_info[i]->component_index] |= band;
    }
}

// Markers are read between scans and after the last: by then the scan's
// blocks are all decoded, and what is left unread of its data is under a
// byte of padding, unless the data and the blocks did not match.
int ReadMarkers(j_decompress_ptr info) {
    Job* job = reinterpret_cast<Job*>(info->err);
    if (info->entropy != nullptr && !info->arith_code) {
        const auto* head = reinterpret_cast<const HuffmanDecoderHead*>(info->entropy);
        if (head->bitsLeft >= 8 || info->marker->discarded_bytes != 0) {
            job->outcome = Outcome::Damaged;
            std::longjmp(job->jump, 1);
        }
    }
    const int found = job->readMarkers(info);
    if (found == JPEG_REACHED_SOS) {
        NoteScan(*job, *info);
    }
    return found;
}

// Whether a file whose data ended early had all of its scans, each whole.
bool WholeWithoutEnd(const Job& job) {
    if (job.info.arith_code) {
        return false;
    }
    for (int i = 0; i < job.info.num_components; ++i) {
        if (job.finished[i] != ~std::uint64_t{0}) {
            return false;
        }
    }
    return true;
}

// The fewest bytes the scans of a Huffman-coded file take: every block codes
// at least a DC difference and an end of block, a bit each, in a sequential
// file, and at least its DC in a progressive one. Arithmetic coding has no
// such floor.
unsigned long long LeastScanBytes(const jpeg_decompress_struct& info) {
    if (info.arith_code) {
        return 0;
    }
    unsigned long long blocks = 0;
    for (int i = 0; i < info.num_components; ++i) {
        blocks += static_cast<unsigned long long>(info.comp_info[i].width_in_blocks) *
                  info.comp_info[i].height_in_blocks;
    }
    return (blocks * (info.progressive_mode ? 1 : 2)) / 8;
}

// CMYK samples, four bytes a pixel where the picture's pixel will be, become
// 0xFFRRGGBB. Adobe's files, nearly all there are, store them inverted.
void CmykToArgb(Picture& picture, bool inverted) {
    auto* bytes = reinterpret_cast<unsigned char*>(picture.pixels.data());
    for (std::uint32_t& pixel : picture.pixels) {
        unsigned c = bytes[0], m = bytes[1], y = bytes[2], k = bytes[3];
        if (!inverted) {
            c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
        }
        pixel = 0xFF000000u | ((c * k + 127) / 255) << 16 | ((m * k + 127) / 255) << 8 |
                ((y * k + 127) / 255);
        bytes += 4;
    }
}

// No object with a destructor lives here: the library's errors jump out of
// its calls straight back to the setjmp.
void Run(Job& job, std::string_view bytes, int fitSide, std::uint64_t maxPixels, Decoded& result) {
    if (setjmp(job.jump) != 0) {
        return;
    }
    job.info.err = jpeg_std_error(&job.errors);
    job.errors.error_exit = OnError;
    job.errors.emit_message = OnMessage;
    jpeg_create_decompress(&job.info);
    job.created = true;
    job.readMarkers = job.info.marker->read_markers;
    job.info.marker->read_markers = ReadMarkers;
    jpeg_mem_src(&job.info, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_save_markers(&job.info, JPEG_APP0 + 2, 0xFFFF);
    if (jpeg_read_header(&job.info, TRUE) != JPEG_HEADER_OK) {
        return;
    }
    jpeg_decompress_struct& info = job.info;
    const int width = static_cast<int>(info.image_width);
    const int height = static_cast<int>(info.image_height);
    result.header = Header{.width = width, .height = height};
    if (!WithinBounds(width, height, maxPixels)) {
        job.outcome = Outcome::TooLarge;
        return;
    }
    if (info.src->bytes_in_buffer < LeastScanBytes(info)) {
        return;
    }

    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    if (!cmyk) {
        job.readingProfile = true;
        jpeg_read_icc_profile(&info, &job.profile, &job.profileSize);
        job.readingProfile = false;
    }
    // Four bytes a pixel that read as 0xAARRGGBB in this machine's byte order.
    info.out_color_space =
        cmyk ? JCS_CMYK
             : (std::endian::native == std::endian::little ? JCS_EXT_BGRA : JCS_EXT_ARGB);
    info.scale_num = 1;
    info.scale_denom = static_cast<unsigned>(JpegScaleDenominator(width, height, fitSide));
    jpeg_start_decompress(&info);
    if (!Allocate(result.picture, static_cast<int>(info.output_width),
                  static_cast<int>(info.output_height))) {
        job.outcome = Outcome::OutOfMemory;
        return;
    }
    result.scaleDenominator = static_cast<int>(info.scale_denom);
    constexpr int kRowsAtOnce = 16;
    JSAMPROW rows[kRowsAtOnce];
    while (info.output_scanline < info.output_height) {
        const JDIMENSION first = info.output_scanline;
        const int count =
            static_cast<int>(std::min<JDIMENSION>(kRowsAtOnce, info.output_height - first));
        for (int i = 0; i < count; ++i) {
            rows[i] =
                reinterpret_cast<JSAMPROW>(result.picture.pixels.data() +
                                           static_cast<std::size_t>(first + i) * info.output_width);
        }
        jpeg_read_scanlines(&info, rows, static_cast<JDIMENSION>(count));
    }
    jpeg_finish_decompress(&info);
    if (job.ranOut && !WholeWithoutEnd(job)) {
        return;
    }
    if (cmyk) {
        CmykToArgb(result.picture, info.saw_Adobe_marker);
    }
    job.outcome = Outcome::Picture;
}

} // namespace

Decoded DecodeJpeg(std::string_view bytes, int fitSide, std::uint64_t maxPixels) {
    Decoded result;
    Job job;
    Run(job, bytes, fitSide, maxPixels, result);
    if (job.created) {
        jpeg_destroy_decompress(&job.info);
    }
    result.outcome = job.outcome;
    if (result.outcome != Outcome::Picture) {
        result.picture = {};
        result.scaleDenominator = 1;
    } else if (job.profile != nullptr) {
        ToSrgb(result.picture, {.profile = std::string_view(
                                    reinterpret_cast<const char*>(job.profile), job.profileSize)});
    }
    std::free(job.profile);
    return result;
}

} // namespace image::decode::detail
