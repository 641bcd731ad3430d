// Still pictures decoded by GDI+, which every Windows from XP on has (and
// Wine too): its flat functions, looked up when the first picture is decoded.
// The few declarations it needs are written here, as GDI+'s flat API
// documents them, rather than taken from a header made for its C++ wrapper.
#include "sys/forms/errors.h"
#include "sys/win32/byte_stream.h"
#include "sys/win32/services.h"
#include "sys/win32/system_library.h"

#include <objidl.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>

namespace sys::win32 {
namespace {

using Status = int;
constexpr Status kOk = 0;
constexpr Status kOutOfMemory = 3;
constexpr int kPixelFormat32bppArgb = 0x0026200A;
constexpr UINT kLockRead = 1;
// Rows converted at a time: the decoder's own copy stays small beside ours.
constexpr UINT kBandRows = 256;

struct GpBitmap;
struct GpImage;
struct StartupInput {
    UINT32 version = 1;
    void* debugEventCallback = nullptr;
    BOOL suppressBackgroundThread = FALSE;
    BOOL suppressExternalCodecs = FALSE;
};
struct Rect {
    INT x, y, width, height;
};
struct BitmapData {
    UINT width;
    UINT height;
    INT stride;
    INT pixelFormat;
    void* scan0;
    UINT_PTR reserved;
};

using Startup = Status WINAPI(ULONG_PTR*, const StartupInput*, void*);
using FromStream = Status WINAPI(IStream*, GpBitmap**);
using GetSide = Status WINAPI(GpImage*, UINT*);
using LockBits = Status WINAPI(GpBitmap*, const Rect*, UINT, INT, BitmapData*);
using UnlockBits = Status WINAPI(GpBitmap*, BitmapData*);
using Dispose = Status WINAPI(GpImage*);

// A picture GDI+ would not decode: damaged or of a kind it does not know.
// Opening a stream, GDI+ answers "out of memory" for some damaged files too;
// once it has opened the picture, it decodes the pixels when they are locked,
// and there that answer is the memory's.
std::nullopt_t Refused(Status status, bool decodingPixels) {
    if (status == kOutOfMemory && decodingPixels)
        throw std::bad_alloc();
    return std::nullopt;
}

SystemLibrary& Gdiplus() {
    static SystemLibrary library(L"gdiplus.dll");
    return library;
}

class GdiplusDecoder final : public PictureDecoder {
  public:
    std::optional<image::Picture> decode(std::string_view bytes) override {
        start();
        // The bitmap reads from the stream as long as it lives: the stream
        // and the bytes outlast it.
        const ByteStreamRef stream(bytes);
        if (!stream)
            throw std::bad_alloc();
        GpBitmap* bitmap = nullptr;
        if (const Status status = fromStream_(stream.get(), &bitmap); status != kOk || !bitmap)
            return Refused(status, false);
        std::optional<image::Picture> picture;
        try {
            picture = pixelsOf(bitmap);
        } catch (...) {
            dispose_(reinterpret_cast<GpImage*>(bitmap));
            throw;
        }
        dispose_(reinterpret_cast<GpImage*>(bitmap));
        return picture;
    }

  private:
    // One picture is decoded at a time (the program takes no input
    // meanwhile), so the first call alone starts GDI+.
    void start() {
        if (started_)
            return;
        {
            SystemLibrary& gdiplus = Gdiplus();
            const auto startup = gdiplus.function<Startup>("GdiplusStartup");
            fromStream_ = gdiplus.function<FromStream>("GdipCreateBitmapFromStream");
            width_ = gdiplus.function<GetSide>("GdipGetImageWidth");
            height_ = gdiplus.function<GetSide>("GdipGetImageHeight");
            lock_ = gdiplus.function<LockBits>("GdipBitmapLockBits");
            unlock_ = gdiplus.function<UnlockBits>("GdipBitmapUnlockBits");
            dispose_ = gdiplus.function<Dispose>("GdipDisposeImage");
            // Started once and kept for the process, like the libraries.
            const StartupInput input;
            ULONG_PTR token = 0;
            if (startup(&token, &input, nullptr) != kOk)
                throw forms::SystemPartMissing("gdiplus.dll", "GdiplusStartup");
        }
        started_ = true;
    }

    std::optional<image::Picture> pixelsOf(GpBitmap* bitmap) {
        UINT width = 0, height = 0;
        auto* asImage = reinterpret_cast<GpImage*>(bitmap);
        if (width_(asImage, &width) != kOk || height_(asImage, &height) != kOk || width == 0 ||
            height == 0)
            return std::nullopt;
        image::Picture picture;
        picture.width = static_cast<int>(width);
        picture.height = static_cast<int>(height);
        picture.pixels.resize(std::size_t{width} * height);
        for (UINT top = 0; top < height; top += kBandRows) {
            const Rect band{0, static_cast<INT>(top), static_cast<INT>(width),
                            static_cast<INT>(std::min(kBandRows, height - top))};
            BitmapData data{};
            if (const Status status = lock_(bitmap, &band, kLockRead, kPixelFormat32bppArgb, &data);
                status != kOk)
                return Refused(status, true);
            for (INT row = 0; row < band.height; ++row)
                std::memcpy(&picture.pixels[(std::size_t{top} + row) * width],
                            static_cast<const char*>(data.scan0) +
                                static_cast<std::ptrdiff_t>(row) * data.stride,
                            std::size_t{width} * 4);
            unlock_(bitmap, &data);
        }
        return picture;
    }

    bool started_ = false;
    FromStream* fromStream_ = nullptr;
    GetSide* width_ = nullptr;
    GetSide* height_ = nullptr;
    LockBits* lock_ = nullptr;
    UnlockBits* unlock_ = nullptr;
    Dispose* dispose_ = nullptr;
};

} // namespace

std::unique_ptr<PictureDecoder> MakeGdiplusDecoder() {
    return std::make_unique<GdiplusDecoder>();
}

} // namespace sys::win32
