// skin_dib OUT_DIR PICTURE.gif...: writes each skin picture as OUT_DIR/NAME.dib
// (see dib.h) and OUT_DIR/skin_pictures.rc, which embeds each one as a
// resource of type DIB named after its file, in capitals. Runs on the build
// machine while the Windows program is built; ui/skin/ stays the one source.
#include "dib.h"

#include <gif_lib.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;

skin::IndexedBitmap ReadGif(const fs::path& path) {
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (!gif)
        throw std::runtime_error(path.string() + ": " + GifErrorString(error));
    struct Closer {
        GifFileType* gif;
        ~Closer() { DGifCloseFile(gif, nullptr); }
    } closer{gif};
    if (DGifSlurp(gif) != GIF_OK || gif->ImageCount < 1)
        throw std::runtime_error(path.string() + ": " + GifErrorString(gif->Error));
    const SavedImage& frame = gif->SavedImages[0];
    const ColorMapObject* map =
        frame.ImageDesc.ColorMap ? frame.ImageDesc.ColorMap : gif->SColorMap;
    if (!map || frame.ImageDesc.Left != 0 || frame.ImageDesc.Top != 0 ||
        frame.ImageDesc.Width != gif->SWidth || frame.ImageDesc.Height != gif->SHeight ||
        frame.ImageDesc.Interlace)
        throw std::runtime_error(path.string() +
                                 ": not one whole, plain frame with a colour table");
    skin::IndexedBitmap bitmap{gif->SWidth, gif->SHeight, {}, {}};
    for (int i = 0; i < map->ColorCount; ++i)
        bitmap.table.push_back(static_cast<uint32_t>(
            map->Colors[i].Red << 16 | map->Colors[i].Green << 8 | map->Colors[i].Blue));
    bitmap.indices.assign(frame.RasterBits,
                          frame.RasterBits + static_cast<size_t>(bitmap.width) * bitmap.height);
    return bitmap;
}

std::string ResourceName(const fs::path& path) {
    std::string name = path.stem().string();
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return name;
}

void Write(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    if (!out.flush())
        throw std::runtime_error(path.string() + ": cannot write");
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: skin_dib OUT_DIR PICTURE.gif...\n";
        return 2;
    }
    try {
        const fs::path out = argv[1];
        fs::create_directories(out);
        std::string script = "// Made by tools/skin/skin_dib from ui/skin/: do not edit.\n";
        for (int i = 2; i < argc; ++i) {
            const fs::path gif = argv[i];
            const std::vector<uint8_t> dib = skin::PackedDib(ReadGif(gif));
            const fs::path target = out / (gif.stem().string() + ".dib");
            Write(target, std::string(dib.begin(), dib.end()));
            script += ResourceName(gif) + " DIB \"" + target.generic_string() + "\"\n";
        }
        Write(out / "skin_pictures.rc", script);
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "skin_dib: " << e.what() << '\n';
        return 1;
    }
}
