// velmora_e2e_scans_jpeg WIDTH HEIGHT SCANS OUT: writes a photo-like
// progressive JPEG of WIDTH x HEIGHT in SCANS scans, each one more pass of a
// decoder over every block. Up to 190, the DC coefficients of all three
// components in one scan, then each AC coefficient of each component alone.
// Beyond, what a hostile file does: for each component, each of the 64
// coefficients alone, first to a precision of 2^10 and then refined ten
// times (2112 scans in all). Made with libjpeg-turbo's own encoder, so every
// scan is valid.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

int main(int argc, char** argv) {
    if (argc != 5)
        return 2;
    const int width = std::atoi(argv[1]);
    const int height = std::atoi(argv[2]);
    const int wanted = std::atoi(argv[3]);
    FILE* out = std::fopen(argv[4], "wb");
    if (width <= 0 || height <= 0 || wanted <= 0 || out == nullptr)
        return 2;

    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, out);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 85, TRUE);

    constexpr int kComponents = 3, kCoefficients = 64, kPasses = 11;
    std::vector<jpeg_scan_info> scans;
    const auto add = [&](int c, int k, int ah, int al) {
        jpeg_scan_info scan{};
        scan.comps_in_scan = 1;
        scan.component_index[0] = c;
        scan.Ss = k;
        scan.Se = k;
        scan.Ah = ah;
        scan.Al = al;
        scans.push_back(scan);
    };
    if (wanted <= 1 + kComponents * (kCoefficients - 1)) {
        jpeg_scan_info dc{};
        dc.comps_in_scan = kComponents;
        for (int c = 0; c < kComponents; ++c)
            dc.component_index[c] = c;
        scans.push_back(dc);
        for (int c = 0; c < kComponents; ++c)
            for (int k = 1; k < kCoefficients; ++k)
                add(c, k, 0, 0);
    } else {
        for (int c = 0; c < kComponents; ++c)
            for (int k = 0; k < kCoefficients; ++k)
                for (int pass = 0; pass < kPasses; ++pass)
                    add(c, k, pass == 0 ? 0 : kPasses - pass, kPasses - 1 - pass);
    }
    if (wanted > static_cast<int>(scans.size()))
        return 2;
    scans.resize(static_cast<std::size_t>(wanted));
    info.scan_info = scans.data();
    info.num_scans = static_cast<int>(scans.size());
    jpeg_start_compress(&info, TRUE);

    std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * 3);
    std::uint32_t seed = 12345;
    while (info.next_scanline < info.image_height) {
        const int y = static_cast<int>(info.next_scanline);
        for (int x = 0; x < width; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int noise = static_cast<int>((seed >> 24) & 15);
            row[x * 3] = static_cast<JSAMPLE>((x * 200 / width + noise) & 0xFF);
            row[x * 3 + 1] = static_cast<JSAMPLE>((y * 200 / height + noise) & 0xFF);
            row[x * 3 + 2] =
                static_cast<JSAMPLE>(((x + y) * 100 / (width + height) + noise) & 0xFF);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return std::fclose(out) == 0 ? 0 : 1;
}
