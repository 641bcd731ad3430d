/*
 * Turns a GIF in the skin folder into a plain GifFile that tests can compare without giflib.
 * ReadGif opens the file twice: ReadBytes supplies the six signature bytes, then giflib decodes
 * the rest. A failed decode is recorded against the running test and returns what was filled so
 * far, so the test carries on with an empty table and no pixels. GifFile::at later joins indices
 * and table.
 */
#include "skin_files.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iomanip>
#include <iterator>

namespace skin_test {

void PrintTo(const Colour& c, std::ostream* os) {
    *os << '#' << std::hex << std::uppercase << std::setw(6) << std::setfill('0') << c.rgb
        << std::dec;
}

// Rows are taken as width pixels long, so the first frame must fill the screen size. With width 3,
// (2, 1) reads indices[5]; an offset past the end of indices, or an index past the table, throws
// std::out_of_range.
Colour GifFile::at(int x, int y) const {
    return table.at(indices.at(static_cast<size_t>(y * width + x)));
}

std::string SkinPath(const std::string& name) {
    return std::string(SKIN_DIR) + "/" + name;
}

std::vector<uint8_t> ReadBytes(const std::string& name) {
    std::ifstream in(SkinPath(name), std::ios::binary);
    EXPECT_TRUE(in) << "cannot open " << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

GifFile ReadGif(const std::string& name) {
    GifFile out;
    const std::vector<uint8_t> bytes = ReadBytes(name);
    // A file of fewer than six bytes gives a shorter signature.
    out.signature.assign(bytes.begin(), bytes.begin() + std::min<size_t>(6, bytes.size()));

    int error = 0;
    GifFileType* gif = DGifOpenFileName(SkinPath(name).c_str(), &error);
    if (!gif) {
        ADD_FAILURE() << name << ": " << GifErrorString(error);
        return out;
    }
    if (DGifSlurp(gif) != GIF_OK) {
        ADD_FAILURE() << name << ": " << GifErrorString(gif->Error);
        DGifCloseFile(gif, &error);
        return out;
    }
    out.width = gif->SWidth;
    out.height = gif->SHeight;
    if (gif->SColorMap)
        for (int i = 0; i < gif->SColorMap->ColorCount; ++i) {
            const GifColorType& c = gif->SColorMap->Colors[i];
            out.table.push_back({static_cast<uint32_t>(c.Red << 16 | c.Green << 8 | c.Blue)});
        }
    out.frames = gif->ImageCount;
    if (gif->ImageCount > 0) {
        const SavedImage& frame = gif->SavedImages[0];
        out.localTable = frame.ImageDesc.ColorMap != nullptr;
        out.interlaced = frame.ImageDesc.Interlace;
        const size_t count = static_cast<size_t>(frame.ImageDesc.Width * frame.ImageDesc.Height);
        // Copied out because DGifCloseFile frees the raster.
        out.indices.assign(frame.RasterBits, frame.RasterBits + count);
        for (int i = 0; i < gif->ImageCount; ++i) {
            GraphicsControlBlock control;
            if (DGifSavedExtensionToGCB(gif, i, &control) == GIF_OK &&
                control.TransparentColor != NO_TRANSPARENT_COLOR)
                out.transparent = true;
        }
    }
    DGifCloseFile(gif, &error);
    return out;
}

} // namespace skin_test
