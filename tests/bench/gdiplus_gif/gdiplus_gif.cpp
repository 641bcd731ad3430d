// The quality bench's view of the system's own GIF writer: each picture
// loaded by GDI+ and saved with its GIF encoder, as a program that leaves the
// conversion to Windows would do it.
//
//     velmora_bench_gdiplus_gif IN OUT [IN OUT ...]
//
// Prints one line a picture: "<load status> <save status> <load+save ms>",
// statuses being GDI+'s (0 is Ok; the save's is -1 when the load failed), so
// that the bench can tell a reader or a writer that is missing from one that
// failed.
#include <windows.h>
// Left out by WIN32_LEAN_AND_MEAN, needed by GDI+.
#include <objidl.h>

#include <gdiplus.h>

#include <cstdio>

namespace {

// GDI+'s GIF encoder.
const CLSID kGifEncoder = {
    0x557CF402, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x7E, 0x4A, 0x9F}};

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) /
           static_cast<double>(frequency.QuadPart);
}

struct Statuses {
    int load;
    int save;
};

Statuses Convert(const wchar_t* in, const wchar_t* out) {
    using namespace Gdiplus::DllExports;
    Gdiplus::GpBitmap* bitmap = nullptr;
    const Gdiplus::GpStatus load = GdipCreateBitmapFromFile(in, &bitmap);
    if (load != Gdiplus::Ok)
        return {load, -1};
    const Gdiplus::GpStatus save = GdipSaveImageToFile(bitmap, out, &kGifEncoder, nullptr);
    GdipDisposeImage(bitmap);
    return {load, save};
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3 || argc % 2 == 0) {
        std::fprintf(stderr, "usage: velmora_bench_gdiplus_gif IN OUT [IN OUT ...]\n");
        return 2;
    }
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) {
        std::fprintf(stderr, "GDI+ did not start\n");
        return 1;
    }
    for (int i = 1; i + 1 < argc; i += 2) {
        LARGE_INTEGER start, end;
        QueryPerformanceCounter(&start);
        const Statuses status = Convert(argv[i], argv[i + 1]);
        QueryPerformanceCounter(&end);
        std::printf("%d %d %.1f\n", status.load, status.save, Milliseconds(start, end));
        std::fflush(stdout);
    }
    Gdiplus::GdiplusShutdown(token);
    return 0;
}
