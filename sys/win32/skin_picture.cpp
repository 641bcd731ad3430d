#include "sys/win32/skin_picture.h"

#include "sys/forms/errors.h"
#include "sys/win32/wide.h"

#include <algorithm>
#include <cstring>
#include <cwctype>
#include <memory>

namespace sys::win32 {
namespace {

// The most a band of a bitmap takes in the screen's format (see render): below
// the size from which the C library maps fresh memory for each buffer.
constexpr int kBandBytes = 96 * 1024;

// The resource type tools/skin/skin_dib gives the bitmaps.
constexpr wchar_t kResourceType[] = L"DIB";

// The size of a packed bitmap with this header, or 0 when the header is not
// one skin_dib writes: uncompressed, bottom row first, 4 or 8 bits a pixel
// with a table of at most that many colours.
DWORD PackedSize(const BITMAPINFOHEADER& h) {
    if (h.biSize != sizeof(BITMAPINFOHEADER) || h.biWidth <= 0 || h.biHeight <= 0 ||
        h.biWidth > 0x7FFF || h.biHeight > 0x7FFF || h.biPlanes != 1 ||
        (h.biBitCount != 4 && h.biBitCount != 8) || h.biCompression != BI_RGB || h.biClrUsed == 0 ||
        h.biClrUsed > (1u << h.biBitCount))
        return 0;
    const DWORD stride = ((static_cast<DWORD>(h.biWidth) * h.biBitCount + 31) / 32) * 4;
    return h.biSize + h.biClrUsed * sizeof(RGBQUAD) + stride * static_cast<DWORD>(h.biHeight);
}

} // namespace

void SkinPicture::render(HDC dc, base::PixelPoint at, int magnification) const {
    if (magnification == 1) {
        // GDI turns the bitmap into the screen's format in a buffer the size
        // of what is drawn. Drawn in bands, that buffer stays small enough to
        // come from memory already in use, not fresh pages for each paint.
        const int rows = std::max(1, kBandBytes / (size_.width * 4));
        for (int top = 0; top < size_.height; top += rows) {
            const int band = std::min(rows, size_.height - top);
            // The bitmap's rows run bottom-up: the band starts that far from its bottom.
            SetDIBitsToDevice(dc, at.x, at.y + top, static_cast<DWORD>(size_.width),
                              static_cast<DWORD>(band), 0, size_.height - top - band, 0,
                              static_cast<UINT>(size_.height), bits_, info_, DIB_RGB_COLORS);
        }
        return;
    }
    // Enlarging by a whole factor in this mode repeats each pixel: the pixel
    // art stays crisp.
    const int mode = SetStretchBltMode(dc, COLORONCOLOR);
    StretchDIBits(dc, at.x, at.y, size_.width * magnification, size_.height * magnification, 0, 0,
                  size_.width, size_.height, bits_, info_, DIB_RGB_COLORS, SRCCOPY);
    SetStretchBltMode(dc, mode);
}

forms::PictureRef LoadSkinPicture(std::string_view name) {
    // skin_dib names each resource after its file, in capitals.
    std::wstring id = Wide(name);
    for (wchar_t& c : id)
        c = static_cast<wchar_t>(std::towupper(c));
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(module, id.c_str(), kResourceType);
    HGLOBAL data = found ? LoadResource(module, found) : nullptr;
    const auto* bytes = data ? static_cast<const unsigned char*>(LockResource(data)) : nullptr;
    const DWORD size = bytes ? SizeofResource(module, found) : 0;
    BITMAPINFOHEADER header = {};
    if (size >= sizeof(header))
        std::memcpy(&header, bytes, sizeof(header)); // resources promise no alignment
    const DWORD needed = PackedSize(header);
    if (needed == 0 || size < needed)
        throw forms::SkinPictureMissing(std::string(name));
    const void* bits = bytes + header.biSize + header.biClrUsed * sizeof(RGBQUAD);
    return std::make_shared<SkinPicture>(reinterpret_cast<const BITMAPINFO*>(bytes), bits,
                                         base::PixelSize{header.biWidth, header.biHeight});
}

} // namespace sys::win32
