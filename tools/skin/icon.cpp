// Packs the application icon: 16 and 32 pixels at 8 bits with a full 256-entry
// palette, 48 pixels at 24 bits, every mask bit 0 (no transparent pixel). The
// same image bytes go into the .ico file and into the program's resources.
#include "bytes.h"
#include "cursor_and_icon.h"
#include "palette.h"

namespace skin {
namespace {

struct Format {
    int size;
    int bits;
};

constexpr Format kFormats[] = {{16, 8}, {32, 8}, {48, 24}};

// One icon image as Windows stores it: header, palette, colour rows bottom
// first, then the all-zero mask.
Bytes IconImage(const Image& image, int bits) {
    const int size = image.width();
    const int colourRow = RowBytes(size, bits);
    const int maskRow = RowBytes(size, 1);
    Bytes out;
    PutBitmapHeader(out, size, bits, static_cast<uint32_t>((colourRow + maskRow) * size));
    if (bits == 8) {
        const IndexedPicture indexed = Index(image, 256);
        for (Rgb c : indexed.table)
            Put32(out, static_cast<uint32_t>(c.b | c.g << 8 | c.r << 16));
        for (int y = size - 1; y >= 0; --y) {
            for (int x = 0; x < size; ++x)
                out.push_back(indexed.pixels[static_cast<size_t>(y * size + x)]);
            out.resize(out.size() + static_cast<size_t>(colourRow - size));
        }
    } else {
        for (int y = size - 1; y >= 0; --y) {
            for (int x = 0; x < size; ++x) {
                const Rgb c = image.at(x, y);
                out.insert(out.end(), {c.b, c.g, c.r});
            }
            out.resize(out.size() + static_cast<size_t>(colourRow - 3 * size));
        }
    }
    out.resize(out.size() + static_cast<size_t>(maskRow * size));
    return out;
}

// The fields an .ico entry and a resource directory entry share.
void PutEntryHead(Bytes& out, const Format& f, size_t bytes) {
    out.push_back(static_cast<uint8_t>(f.size));
    out.push_back(static_cast<uint8_t>(f.size));
    out.push_back(0); // 0: 256 colours or more
    out.push_back(0);
    Put16(out, 1);
    Put16(out, static_cast<unsigned>(f.bits));
    Put32(out, static_cast<uint32_t>(bytes));
}

} // namespace

IconFiles ApplicationIcon() {
    IconFiles files;
    for (const Format& f : kFormats)
        files.images.push_back(IconImage(IconPicture(f.size), f.bits));

    const auto count = static_cast<unsigned>(files.images.size());
    for (Bytes* header : {&files.ico, &files.group}) {
        Put16(*header, 0);
        Put16(*header, 1); // an icon
        Put16(*header, count);
    }
    uint32_t offset = 6 + 16 * count;
    for (unsigned i = 0; i < count; ++i) {
        const Bytes& image = files.images[i];
        PutEntryHead(files.ico, kFormats[i], image.size());
        Put32(files.ico, offset);
        offset += static_cast<uint32_t>(image.size());
        PutEntryHead(files.group, kFormats[i], image.size());
        Put16(files.group, kFirstIconId + i);
    }
    for (const Bytes& image : files.images)
        files.ico.insert(files.ico.end(), image.begin(), image.end());
    return files;
}

} // namespace skin
