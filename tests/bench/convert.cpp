// The quality bench's converter: raw RGBA pixels in (as ImageMagick writes
// them with `rgba:-`), our GIF out, and the time that quantising and encoding
// took, which is what the bench compares with other tools.
//
//     velmora_bench_convert WIDTH HEIGHT PIXELS.rgba OUT.gif
//
// Prints one line: "quantise_ms encode_ms colours".
#include "image/image.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s WIDTH HEIGHT PIXELS.rgba OUT.gif\n", argv[0]);
        return 2;
    }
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

    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const image::IndexedPicture indexed = image::Quantise(picture);
    const auto quantised = Clock::now();
    const std::vector<std::uint8_t> gif = image::EncodeGif(indexed);
    const auto encoded = Clock::now();

    std::ofstream out(argv[4], std::ios::binary);
    out.write(reinterpret_cast<const char*>(gif.data()), static_cast<std::streamsize>(gif.size()));
    if (!out) {
        std::fprintf(stderr, "%s: cannot write\n", argv[4]);
        return 1;
    }
    const auto ms = [](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count();
    };
    std::printf("%.1f %.1f %zu\n", ms(quantised - start), ms(encoded - quantised),
                indexed.palette.size());
    return 0;
}
