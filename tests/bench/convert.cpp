// The quality bench's converter, in two forms:
//
//     velmora_bench_convert WIDTH HEIGHT PIXELS.rgba OUT.gif
//
// raw RGBA pixels in (as ImageMagick writes them with `rgba:-`), our GIF out,
// and the time that quantising and encoding took, which is what the quality
// bench compares with other tools. Prints "quantise_ms encode_ms colours".
//
//     velmora_bench_convert PICTURE OUT.gif
//
// a picture file made into its GIF exactly as the program makes it
// (app::MadeIntoGif over the program's decoders), so that what the decoders
// do with the file's colour is measured too. Prints "convert_ms decode_ms":
// the whole conversion, and the decoder's share of it, timed apart on the
// same bytes.
#include "app/picture_conversion.h"
#include "image/image.h"
#include "image/picture_check.h"
#include "image/resample.h"
#include "sys/services/library_decoder.h"
#include "sys/testing/threads.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

bool WriteFile(const char* path, const char* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary);
    out.write(data, static_cast<std::streamsize>(size));
    if (!out)
        std::fprintf(stderr, "%s: cannot write\n", path);
    return static_cast<bool>(out);
}

int ConvertRaw(char** argv) {
    image::Picture picture;
    picture.width = std::atoi(argv[1]);
    picture.height = std::atoi(argv[2]);
    std::ifstream in(argv[3], std::ios::binary);
    const std::vector<unsigned char> rgba((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    const std::size_t count =
        static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
    if (picture.width <= 0 || picture.height <= 0 || rgba.size() != count * 4) {
        std::fprintf(stderr, "%s: expected %zu bytes of RGBA, read %zu\n", argv[3], count * 4,
                     rgba.size());
        return 1;
    }
    picture.pixels.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char* p = &rgba[4 * i];
        picture.pixels[i] = (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[0]} << 16) |
                            (std::uint32_t{p[1]} << 8) | p[2];
    }

    // On threads, as the program quantises.
    sys::testing::Threads threads;
    const auto start = Clock::now();
    const image::IndexedPicture indexed = image::Quantise(picture, threads);
    const auto quantised = Clock::now();
    const std::vector<std::uint8_t> gif = image::EncodeGif(indexed);
    const auto encoded = Clock::now();

    if (!WriteFile(argv[4], reinterpret_cast<const char*>(gif.data()), gif.size()))
        return 1;
    std::printf("%.1f %.1f %zu\n", Milliseconds(quantised - start),
                Milliseconds(encoded - quantised), indexed.palette.size());
    return 0;
}

int ConvertFile(char** argv) {
    std::ifstream in(argv[1], std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The gate's verdict, as the program has it before it converts.
    const image::PictureCheck check = image::ExaminePicture(bytes, image::PictureUse::Convert);
    if (check.verdict != image::PictureVerdict::Picture) {
        std::fprintf(stderr, "%s: not a picture the program converts\n", argv[1]);
        return 1;
    }
    const std::unique_ptr<sys::PictureDecoder> decoder = sys::MakeLibraryDecoder();

    const auto start = Clock::now();
    sys::testing::Threads threads;
    const app::MadeGif made = app::MadeIntoGif(*decoder, threads, bytes, check.kind);
    const auto converted = Clock::now();
    const image::decode::Decoded decoded =
        decoder->decode(bytes, *app::DecodeFormat(check.kind), image::kFittedSide);
    const auto decodedAt = Clock::now();

    if (made.outcome != image::decode::Outcome::Picture ||
        decoded.outcome != image::decode::Outcome::Picture) {
        std::fprintf(stderr, "%s: the decoder refused it\n", argv[1]);
        return 1;
    }
    if (!WriteFile(argv[2], made.bytes.data(), made.bytes.size()))
        return 1;
    std::printf("%.1f %.1f\n", Milliseconds(converted - start),
                Milliseconds(decodedAt - converted));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 5)
        return ConvertRaw(argv);
    if (argc == 3)
        return ConvertFile(argv);
    std::fprintf(stderr, "usage: %s WIDTH HEIGHT PIXELS.rgba OUT.gif\n       %s PICTURE OUT.gif\n",
                 argv[0], argv[0]);
    return 2;
}
