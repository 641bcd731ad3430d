// The quality bench's view of the system's own GIF writer: each picture
// loaded by GDI+ and saved with its GIF encoder, as a program that leaves the
// conversion to Windows would do it. Where GDI+ cannot save a GIF (Wine 8's
// answers UnknownImageFormat), the Windows Imaging Component does it instead:
// the picture decoded by WIC, given a palette of 256 colours by WIC's own
// quantiser (IWICPalette::InitializeFromBitmap), converted to 8 bits a pixel
// with WIC's error diffusion and written by WIC's GIF encoder. (Wine 8's
// converter takes no notice of the dither asked for: each pixel gets its
// nearest palette colour.)
//
//     velmora_bench_gdiplus_gif IN OUT [IN OUT ...]
//     velmora_bench_gdiplus_gif --decode IN
//
// Prints one line a picture:
//
//     <GDI+ load> <GDI+ save> <ms> <writer> [why WIC wrote nothing]
//
// the statuses being GDI+'s (0 is Ok; the save's is -1 when the load failed),
// so that the bench can tell a reader or a writer that is missing from one
// that failed. <writer> is "GDI+" or "WIC", whichever wrote OUT, and <ms> that
// writer's time, loading included; it is "none" when neither did, <ms> then
// being 0 and the rest of the line saying which WIC call failed and its
// HRESULT.
//
// With --decode, GDI+ only decodes IN, as a program that hands its decoding
// to the system must at least wait for: the file loaded and every pixel
// locked as 32-bit ARGB. Prints "<ms>", or "failed <status>".
#include <windows.h>
// Left out by WIN32_LEAN_AND_MEAN, needed by GDI+.
#include <objidl.h>

#include <gdiplus.h>
#include <wincodec.h>

#include <cstdio>
#include <string>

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

Statuses ConvertWithGdiplus(const wchar_t* in, const wchar_t* out) {
    using namespace Gdiplus::DllExports;
    Gdiplus::GpBitmap* bitmap = nullptr;
    const Gdiplus::GpStatus load = GdipCreateBitmapFromFile(in, &bitmap);
    if (load != Gdiplus::Ok)
        return {load, -1};
    const Gdiplus::GpStatus save = GdipSaveImageToFile(bitmap, out, &kGifEncoder, nullptr);
    GdipDisposeImage(bitmap);
    return {load, save};
}

// GDI+ decodes a file's pixels when they are first locked, not when it loads it.
int DecodeWithGdiplus(const wchar_t* in) {
    using namespace Gdiplus::DllExports;
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    Gdiplus::GpBitmap* bitmap = nullptr;
    Gdiplus::GpStatus status = GdipCreateBitmapFromFile(in, &bitmap);
    if (status == Gdiplus::Ok) {
        UINT width = 0, height = 0;
        GdipGetImageWidth(bitmap, &width);
        GdipGetImageHeight(bitmap, &height);
        const Gdiplus::GpRect all(0, 0, static_cast<INT>(width), static_cast<INT>(height));
        Gdiplus::BitmapData data{};
        status = GdipBitmapLockBits(bitmap, &all, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB,
                                    &data);
        if (status == Gdiplus::Ok)
            GdipBitmapUnlockBits(bitmap, &data);
        GdipDisposeImage(bitmap);
    }
    QueryPerformanceCounter(&end);
    if (status != Gdiplus::Ok) {
        std::printf("failed %d\n", status);
        return 1;
    }
    std::printf("%.1f\n", Milliseconds(start, end));
    return 0;
}

// Holds one COM interface and releases it.
template <typename T> class Com {
  public:
    Com() = default;
    Com(const Com&) = delete;
    Com& operator=(const Com&) = delete;
    ~Com() {
        if (p_)
            p_->Release();
    }
    T* operator->() const { return p_; }
    T* get() const { return p_; }
    T** out() { return &p_; }
    void** void_out() { return reinterpret_cast<void**>(&p_); }

  private:
    T* p_ = nullptr;
};

// Empty when WIC wrote OUT; otherwise the call that failed and its HRESULT.
std::string ConvertWithWic(IWICImagingFactory* factory, const wchar_t* in, const wchar_t* out) {
    char why[160] = "";
    auto failed = [&why](const char* call, HRESULT hr) {
        std::snprintf(why, sizeof why, "%s failed, HRESULT 0x%08lX", call,
                      static_cast<unsigned long>(hr));
        return std::string(why);
    };
    HRESULT hr;

    Com<IWICBitmapDecoder> decoder;
    hr = factory->CreateDecoderFromFilename(in, nullptr, GENERIC_READ,
                                            WICDecodeMetadataCacheOnDemand, decoder.out());
    if (FAILED(hr))
        return failed("IWICImagingFactory::CreateDecoderFromFilename", hr);
    Com<IWICBitmapFrameDecode> frame;
    if (FAILED(hr = decoder->GetFrame(0, frame.out())))
        return failed("IWICBitmapDecoder::GetFrame", hr);
    UINT width = 0, height = 0;
    if (FAILED(hr = frame->GetSize(&width, &height)))
        return failed("IWICBitmapFrameDecode::GetSize", hr);

    // The system's quantiser: 256 colours chosen from the picture, no
    // transparent entry.
    Com<IWICPalette> palette;
    if (FAILED(hr = factory->CreatePalette(palette.out())))
        return failed("IWICImagingFactory::CreatePalette", hr);
    if (FAILED(hr = palette->InitializeFromBitmap(frame.get(), 256, FALSE)))
        return failed("IWICPalette::InitializeFromBitmap", hr);

    // And its dither.
    Com<IWICFormatConverter> converter;
    if (FAILED(hr = factory->CreateFormatConverter(converter.out())))
        return failed("IWICImagingFactory::CreateFormatConverter", hr);
    hr = converter->Initialize(frame.get(), GUID_WICPixelFormat8bppIndexed,
                               WICBitmapDitherTypeErrorDiffusion, palette.get(), 0.0,
                               WICBitmapPaletteTypeCustom);
    if (FAILED(hr))
        return failed("IWICFormatConverter::Initialize (8bppIndexed, error diffusion)", hr);

    Com<IWICStream> stream;
    if (FAILED(hr = factory->CreateStream(stream.out())))
        return failed("IWICImagingFactory::CreateStream", hr);
    if (FAILED(hr = stream->InitializeFromFilename(out, GENERIC_WRITE)))
        return failed("IWICStream::InitializeFromFilename", hr);
    Com<IWICBitmapEncoder> encoder;
    if (FAILED(hr = factory->CreateEncoder(GUID_ContainerFormatGif, nullptr, encoder.out())))
        return failed("IWICImagingFactory::CreateEncoder (GIF)", hr);
    if (FAILED(hr = encoder->Initialize(stream.get(), WICBitmapEncoderNoCache)))
        return failed("IWICBitmapEncoder::Initialize", hr);
    Com<IWICBitmapFrameEncode> target;
    if (FAILED(hr = encoder->CreateNewFrame(target.out(), nullptr)))
        return failed("IWICBitmapEncoder::CreateNewFrame", hr);
    if (FAILED(hr = target->Initialize(nullptr)))
        return failed("IWICBitmapFrameEncode::Initialize", hr);
    if (FAILED(hr = target->SetSize(width, height)))
        return failed("IWICBitmapFrameEncode::SetSize", hr);
    WICPixelFormatGUID format = GUID_WICPixelFormat8bppIndexed;
    if (FAILED(hr = target->SetPixelFormat(&format)))
        return failed("IWICBitmapFrameEncode::SetPixelFormat", hr);
    // The encoder may offer another format than the one asked for; writing
    // the indexed pixels into it would convert them again behind our back.
    if (!IsEqualGUID(format, GUID_WICPixelFormat8bppIndexed))
        return "IWICBitmapFrameEncode::SetPixelFormat offered a format other than 8bppIndexed";
    if (FAILED(hr = target->SetPalette(palette.get())))
        return failed("IWICBitmapFrameEncode::SetPalette", hr);
    if (FAILED(hr = target->WriteSource(converter.get(), nullptr)))
        return failed("IWICBitmapFrameEncode::WriteSource", hr);
    if (FAILED(hr = target->Commit()))
        return failed("IWICBitmapFrameEncode::Commit", hr);
    if (FAILED(hr = encoder->Commit()))
        return failed("IWICBitmapEncoder::Commit", hr);
    return {};
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    const bool decodeOnly = argc == 3 && std::wstring(argv[1]) == L"--decode";
    if (!decodeOnly && (argc < 3 || argc % 2 == 0)) {
        std::fprintf(stderr, "usage: velmora_bench_gdiplus_gif IN OUT [IN OUT ...]\n");
        return 2;
    }
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) {
        std::fprintf(stderr, "GDI+ did not start\n");
        return 1;
    }
    if (decodeOnly)
        return DecodeWithGdiplus(argv[2]);
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // Made once, on the first picture GDI+ cannot save.
    IWICImagingFactory* factory = nullptr;
    HRESULT factory_made = S_FALSE;

    for (int i = 1; i + 1 < argc; i += 2) {
        LARGE_INTEGER start, end;
        QueryPerformanceCounter(&start);
        const Statuses status = ConvertWithGdiplus(argv[i], argv[i + 1]);
        QueryPerformanceCounter(&end);
        if (status.save == Gdiplus::Ok) {
            std::printf("%d %d %.1f GDI+\n", status.load, status.save, Milliseconds(start, end));
            std::fflush(stdout);
            continue;
        }

        std::string why;
        if (FAILED(com)) {
            char text[80];
            std::snprintf(text, sizeof text, "CoInitializeEx failed, HRESULT 0x%08lX",
                          static_cast<unsigned long>(com));
            why = text;
        } else {
            if (factory_made == S_FALSE)
                factory_made =
                    CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                     IID_IWICImagingFactory, reinterpret_cast<void**>(&factory));
            if (FAILED(factory_made)) {
                char text[100];
                std::snprintf(text, sizeof text,
                              "CoCreateInstance(CLSID_WICImagingFactory) failed, HRESULT 0x%08lX",
                              static_cast<unsigned long>(factory_made));
                why = text;
            } else {
                QueryPerformanceCounter(&start);
                why = ConvertWithWic(factory, argv[i], argv[i + 1]);
                QueryPerformanceCounter(&end);
            }
        }
        if (why.empty())
            std::printf("%d %d %.1f WIC\n", status.load, status.save, Milliseconds(start, end));
        else
            std::printf("%d %d 0 none %s\n", status.load, status.save, why.c_str());
        std::fflush(stdout);
    }
    if (factory)
        factory->Release();
    if (SUCCEEDED(com))
        CoUninitialize();
    Gdiplus::GdiplusShutdown(token);
    return 0;
}
