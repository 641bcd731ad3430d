// The floor of "Ver fondo actual": on each click, the picture file named on
// the command line is read, decoded by the system's OleLoadPicture from a
// stream on global memory, and painted in a tool window of exactly its size.
// A click on the picture or Escape closes that window again. Like
// velmora.exe, it loads OLE's libraries when it first needs them, not at its
// start.
#include "trigger_window.h"

#include <ole2.h>
#include <olectl.h>

namespace {

const wchar_t* g_path = nullptr;
// The picture on show, owned by this reference. It is null while no picture window is open, which
// is how ShowPicture knows that it may open one.
IPicture* g_picture = nullptr;
// The picture's size in hundredths of a millimetre, the unit IPicture measures in.
SIZE g_himetric = {};
SIZE g_pixels = {};

using CreateStreamFunction = decltype(CreateStreamOnHGlobal);
using LoadPictureFunction = decltype(OleLoadPicture);
CreateStreamFunction* g_createStream = nullptr;
LoadPictureFunction* g_loadPicture = nullptr;

bool LoadLibraries() {
    // A loaded library is not freed again, so the pointers stay valid and later clicks skip the
    // lookup.
    if (!g_loadPicture) {
        g_createStream = reinterpret_cast<CreateStreamFunction*>(reinterpret_cast<void*>(
            GetProcAddress(LoadLibraryW(L"ole32.dll"), "CreateStreamOnHGlobal")));
        g_loadPicture = reinterpret_cast<LoadPictureFunction*>(reinterpret_cast<void*>(
            GetProcAddress(LoadLibraryW(L"oleaut32.dll"), "OleLoadPicture")));
    }
    return g_createStream && g_loadPicture;
}

// Returns a reference the caller must release, or null if a library, the file or the decoding
// fails.
IPicture* Load(const wchar_t* path) {
    if (!LoadLibraries())
        return nullptr;
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return nullptr;
    const DWORD size = GetFileSize(file, nullptr);
    // CreateStreamOnHGlobal needs a moveable block, so it has to be locked to get an address to
    // read into.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    DWORD read = 0;
    void* bytes = memory ? GlobalLock(memory) : nullptr;
    const BOOL ok = bytes && ReadFile(file, bytes, size, &read, nullptr) && read == size;
    if (bytes)
        GlobalUnlock(memory);
    CloseHandle(file);
    IStream* stream = nullptr;
    // TRUE hands the block to the stream, which frees it on its last release. Only when no stream
    // was made is it freed by hand.
    if (!ok || FAILED(g_createStream(memory, TRUE, &stream))) {
        if (memory)
            GlobalFree(memory);
        return nullptr;
    }
    IPicture* picture = nullptr;
    if (FAILED(g_loadPicture(stream, static_cast<LONG>(size), FALSE, IID_IPicture,
                             reinterpret_cast<void**>(&picture))))
        picture = nullptr;
    stream->Release();
    return picture;
}

LRESULT CALLBACK PictureProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        // The source rectangle starts at the picture's full height and has a negative height
        // because IPicture's vertical axis points up. With positive values from 0 the picture
        // would come out upside down.
        g_picture->Render(dc, 0, 0, g_pixels.cx, g_pixels.cy, 0, g_himetric.cy, g_himetric.cx,
                          -g_himetric.cy, nullptr);
        EndPaint(hwnd, &ps);
        return 0;
    }
    // Claims the background is erased: the picture is drawn over the whole client area, and the
    // class has no brush.
    case WM_ERASEBKGND:
        return 1;
    case WM_GETMINMAXINFO: {
        // A picture larger than the screen gets a window larger than the screen.
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        info->ptMaxTrackSize = {0x7FFF, 0x7FFF};
        // The system's own minimum would make the window wider than a tiny picture.
        info->ptMinTrackSize = {1, 1};
        return 0;
    }
    case WM_LBUTTONUP:
        DestroyWindow(hwnd);
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE)
            DestroyWindow(hwnd);
        return 0;
    case WM_DESTROY:
        // A click, Escape and the close box all end here, so the picture is released in one place.
        // No quit message is posted, as the trigger window's loop must go on.
        if (g_picture)
            g_picture->Release();
        g_picture = nullptr;
        return 0;
    default:
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

void ShowPicture(HWND owner) {
    if (g_picture)
        return;
    g_picture = Load(g_path);
    if (!g_picture)
        return;
    g_picture->get_Width(&g_himetric.cx);
    g_picture->get_Height(&g_himetric.cy);
    HDC screen = GetDC(nullptr);
    // An inch is 2540 units: at 96 dots per inch, a width of 5080 gives 192 pixels.
    g_pixels = {MulDiv(g_himetric.cx, GetDeviceCaps(screen, LOGPIXELSX), 2540),
                MulDiv(g_himetric.cy, GetDeviceCaps(screen, LOGPIXELSY), 2540)};
    ReleaseDC(nullptr, screen);
    static bool registered = false;
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    if (!registered) {
        WNDCLASSEXW wc = {};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = PictureProc;
        wc.hInstance = instance;
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.lpszClassName = L"FloorPicture";
        registered = RegisterClassExW(&wc) != 0;
    }
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    RECT outer = {0, 0, g_pixels.cx, g_pixels.cy};
    // Grows the client rectangle by the frame and caption. Left and top turn negative, so the
    // outer size is taken as a difference.
    AdjustWindowRectEx(&outer, style, FALSE, WS_EX_TOOLWINDOW);
    HWND hwnd = CreateWindowExW(WS_EX_TOOLWINDOW, L"FloorPicture", L"Imagen de fondo", style,
                                CW_USEDEFAULT, CW_USEDEFAULT, outer.right - outer.left,
                                outer.bottom - outer.top, owner, nullptr, instance, nullptr);
    if (!hwnd) {
        // Left set, the picture would make every later click return at once.
        g_picture->Release();
        g_picture = nullptr;
        return;
    }
    ShowWindow(hwnd, SW_SHOW);
    SetForegroundWindow(hwnd);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    // Points into the process's own command line, which lasts as long as the process, so no copy
    // is needed.
    g_path = bench::Argument();
    return bench::RunTriggerWindow(instance, ShowPicture);
}
