/*
 * Has giflib decode a GIF held in memory and copies the results into plain values. Decode opens
 * the stream with ReadFrom as its input callback, slurps the whole file, then copies the screen,
 * the global palette and the first frame before closing the handle. A refusal fails the running
 * test and returns a default Decoded.
 */
#include "giflib_reader.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace velmora_test {
namespace {

struct Source {
    const std::vector<std::uint8_t>* bytes;
    std::size_t pos = 0;
};

int ReadFrom(GifFileType* gif, GifByteType* into, int n) {
    auto* source = static_cast<Source*>(gif->UserData);
    // Cannot wrap below zero: each read takes at most what is left, so pos stops at the size. At
    // the end this returns 0, which giflib sees as a short read.
    const std::size_t left = source->bytes->size() - source->pos;
    const std::size_t take = std::min(left, static_cast<std::size_t>(n));
    std::memcpy(into, source->bytes->data() + source->pos, take);
    source->pos += take;
    return static_cast<int>(take);
}

} // namespace

Decoded Decode(const std::vector<std::uint8_t>& bytes) {
    Source source{&bytes};
    int error = 0;
    GifFileType* gif = DGifOpen(&source, ReadFrom, &error);
    Decoded d;
    if (!gif) {
        ADD_FAILURE() << "giflib refused the header: " << GifErrorString(error);
        return d;
    }
    if (DGifSlurp(gif) != GIF_OK) {
        // The reason is read before closing, which frees gif.
        ADD_FAILURE() << "giflib refused the file: " << GifErrorString(gif->Error);
        DGifCloseFile(gif, &error);
        return d;
    }
    d.screenWidth = gif->SWidth;
    d.screenHeight = gif->SHeight;
    d.frames = gif->ImageCount;
    if (gif->SColorMap) {
        d.colourCount = gif->SColorMap->ColorCount;
        for (int i = 0; i < gif->SColorMap->ColorCount; ++i) {
            const GifColorType c = gif->SColorMap->Colors[i];
            d.colours.push_back({c.Red, c.Green, c.Blue});
        }
    }
    if (gif->ImageCount > 0) {
        const SavedImage& frame = gif->SavedImages[0];
        d.width = frame.ImageDesc.Width;
        d.height = frame.ImageDesc.Height;
        d.interlaced = frame.ImageDesc.Interlace;
        const std::size_t n =
            static_cast<std::size_t>(d.width) * static_cast<std::size_t>(d.height);
        // Copied because closing frees RasterBits.
        d.indices.assign(frame.RasterBits, frame.RasterBits + n);
        GraphicsControlBlock gcb;
        // Without a control block, transparent stays -1.
        if (DGifSavedExtensionToGCB(gif, 0, &gcb) == GIF_OK)
            d.transparent = gcb.TransparentColor;
    }
    DGifCloseFile(gif, &error);
    return d;
}

} // namespace velmora_test
