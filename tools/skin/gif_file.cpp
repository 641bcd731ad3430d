/*
 * Encodes one indexed picture through giflib, in the order the format needs: version, screen
 * descriptor with the colour table, image descriptor, then the rows from the top. Failures from
 * giflib's calls become exceptions that carry the path and giflib's own error text.
 */
#include "gif_file.h"

#include <fcntl.h>
#include <gif_lib.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace skin {
namespace {

// Lets unique_ptr release the colour map on every way out, exceptions included.
struct MapDeleter {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

[[noreturn]] void Fail(const std::string& path, int error) {
    throw std::runtime_error(path + ": " + GifErrorString(error));
}

} // namespace

void WriteGif(const std::string& path, const IndexedPicture& picture) {
    const int colours = static_cast<int>(picture.table.size());
    std::unique_ptr<ColorMapObject, MapDeleter> map(GifMakeMapObject(colours, nullptr));
    if (!map)
        throw std::runtime_error(path + ": the colour table size is not a power of two");
    for (int i = 0; i < colours; ++i) {
        const Rgb c = picture.table[static_cast<size_t>(i)];
        map->Colors[i] = {c.r, c.g, c.b};
    }

    // Opened here rather than by giflib, which would make the file private to its owner.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0)
        throw std::runtime_error(path + ": cannot write");
    int error = 0;
    GifFileType* gif = EGifOpenFileHandle(fd, &error);
    if (!gif)
        Fail(path, error);
    // Must come before the screen descriptor, because the version stamp is written along with it.
    EGifSetGifVersion(gif, true);
    // The screen's colour resolution is recorded as the table's bit depth.
    const int depth = map->BitsPerPixel;
    bool ok =
        EGifPutScreenDesc(gif, picture.width, picture.height, depth, 0, map.get()) == GIF_OK &&
        EGifPutImageDesc(gif, 0, 0, picture.width, picture.height, false, nullptr) == GIF_OK;
    // EGifPutLine takes a pointer to writable pixels, so each row is copied out of the const
    // picture into this one reused buffer.
    std::vector<GifPixelType> row(static_cast<size_t>(picture.width));
    for (int y = 0; ok && y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x)
            row[static_cast<size_t>(x)] =
                picture.pixels[static_cast<size_t>(y * picture.width + x)];
        ok = EGifPutLine(gif, row.data(), picture.width) == GIF_OK;
    }
    // Closing frees gif, so its error code has to be read first. The close still runs after a
    // failed write, but its own error is reported only if the writing succeeded, which keeps the
    // first cause.
    const int writeError = ok ? 0 : gif->Error;
    if (EGifCloseFile(gif, &error) != GIF_OK && ok)
        Fail(path, error);
    if (!ok)
        Fail(path, writeError);
}

} // namespace skin
