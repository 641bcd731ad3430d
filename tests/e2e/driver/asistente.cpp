/*
 * Answers text commands that reach a hidden window as WM_COPYDATA and appends what it learns to
 * the result log as JSON lines. The window procedure copies the message's text and hands it to
 * run, which splits off the verb and either walks a window's accessible tree, performs a child's
 * default action or posts a file drop. Target windows are found by title among those of the
 * calling thread. Beside the commands, a focus hook logs names on its own, reaching the log
 * through the file-level pointer that the constructor sets and the destructor clears.
 */
#include "tests/e2e/driver/asistente.h"

#include "sys/win32/accessible_object.h"
#include "sys/win32/hidden_window.h"
#include "sys/win32/wide.h"

#include <oleacc.h>
#include <shlobj.h> // DROPFILES

#include <cstring>

namespace e2e {

namespace {

constexpr wchar_t kClassName[] = L"VelmoraBancoAsistente";

Asistente* current = nullptr; // the focus hook has no user data

struct Search {
    const std::wstring* title;
    HWND found;
};

// Returning TRUE keeps the enumeration going, so a disabled match is only provisional: a later
// match overwrites it, and an enabled one ends the search. If every match is disabled, the last
// one seen stays in found; with no match it stays null.
BOOL CALLBACK TakeTitled(HWND hwnd, LPARAM param) {
    auto* s = reinterpret_cast<Search*>(param);
    wchar_t text[256] = {};
    GetWindowTextW(hwnd, text, 256);
    if (IsWindowVisible(hwnd) && *s->title == text) {
        s->found = hwnd;
        return !IsWindowEnabled(hwnd);
    }
    return TRUE;
}

// Our visible top-level window with that title: the enabled one, when a
// modal window of that title holds another (the help window over the main one).
HWND OurWindow(const std::wstring& title) {
    Search search{&title, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), &TakeTitled, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Id 0 (CHILDID_SELF) names the object itself, and its children count from 1.
VARIANT Child(LONG id) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

// The member pointer picks which text to read, so names and default actions share one path. Any
// result other than S_OK, S_FALSE included, gives an empty string. The BSTR belongs to the caller
// and is freed here.
std::string Text(IAccessible* object, HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*),
                 LONG child) {
    BSTR text = nullptr;
    std::string out;
    if ((object->*get)(Child(child), &text) == S_OK && text) {
        out = sys::win32::Narrow(text);
        SysFreeString(text);
    }
    return out;
}

// Posts path to the window as the shell posts a drop: a DROPFILES block in
// movable global memory, which the receiver gives back with DragFinish.
void Drop(HWND hwnd, const std::wstring& path) {
    // Two extra characters: one ends the path, the other ends the list of paths. GHND zero-fills
    // the block, so neither is written explicitly. A path of 10 characters takes 20 + 12 * 2 = 44
    // bytes.
    const SIZE_T size = sizeof(DROPFILES) + (path.size() + 2) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GHND, size);
    auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), path.c_str(),
                path.size() * sizeof(wchar_t));
    GlobalUnlock(memory);
    PostMessageW(hwnd, WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0);
}

} // namespace

Asistente::Asistente(HINSTANCE instance, ResultLog& log) : log_(log) {
    hwnd_ = sys::win32::CreateHiddenWindow(instance, kClassName, &Asistente::WindowProc, this,
                                           sys::win32::HiddenKind::TopLevel);
    current = this;
    // Out-of-context events are delivered through this thread's message loop, so nothing is logged
    // until it pumps messages.
    hook_ = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, &Asistente::FocusEvent,
                            GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
}

// The hook goes first, so that no focus event arrives once the pointer and the window are gone.
Asistente::~Asistente() {
    if (hook_)
        UnhookWinEvent(hook_);
    current = nullptr;
    DestroyWindow(hwnd_);
}

void CALLBACK Asistente::FocusEvent(HWINEVENTHOOK, DWORD, HWND hwnd, LONG object, LONG child, DWORD,
                                    DWORD) {
    if (!current || object != OBJID_CLIENT)
        return;
    IAccessible* accessible = sys::win32::AccessibleOf(hwnd);
    if (!accessible)
        return;
    const std::string name = Text(accessible, &IAccessible::get_accName, child);
    accessible->Release();
    current->log_.append("{\"Foco\":" + ResultLog::Quoted(name) + "}");
}

// cbData counts bytes: "arbol Velmora" arrives as 26 and becomes 13 characters. The command runs
// before the reply, so a sender using SendMessage waits until it has been carried out.
LRESULT CALLBACK Asistente::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* self = sys::win32::HiddenWindowOwner<Asistente>(hwnd);
    if (msg == WM_COPYDATA && self) {
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        self->run(std::wstring(static_cast<const wchar_t*>(data->lpData),
                               data->cbData / sizeof(wchar_t)));
        return TRUE;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

void Asistente::run(const std::wstring& command) {
    // Only the first space separates, so titles and paths keep their own spaces.
    const size_t space = command.find(L' ');
    const std::wstring verb = command.substr(0, space);
    const std::wstring rest = space == std::wstring::npos ? L"" : command.substr(space + 1);
    if (verb == L"arbol") {
        tree(rest);
    } else if (verb == L"hacer") {
        // The last bar separates, so a title may itself contain one: "Velmora|3" gives the title
        // "Velmora" and child 3.
        const size_t bar = rest.rfind(L'|');
        HWND window = OurWindow(rest.substr(0, bar));
        IAccessible* accessible = window ? sys::win32::AccessibleOf(window) : nullptr;
        // The HRESULT is logged in decimal: 0 for S_OK, and -2147467259 (E_FAIL) when there is no
        // such window or accessible object.
        const HRESULT done =
            accessible ? accessible->accDoDefaultAction(Child(std::stol(rest.substr(bar + 1))))
                       : E_FAIL;
        if (accessible)
            accessible->Release();
        log_.append("{\"Hecho\":" + std::to_string(done) + "}");
    } else if (verb == L"soltar") {
        Drop(OurWindow(L"Velmora"), rest);
    }
}

// Writes one line per call, null when the window or its object can't be had, so a test gets an
// answer either way. Rect holds left, top, width and height, in screen coordinates.
void Asistente::tree(const std::wstring& title) {
    HWND window = OurWindow(title);
    IAccessible* accessible = window ? sys::win32::AccessibleOf(window) : nullptr;
    if (!accessible) {
        log_.append("{\"Arbol\":null}");
        return;
    }
    LONG count = 0;
    accessible->get_accChildCount(&count);
    std::string line =
        "{\"Arbol\":" +
        ResultLog::Quoted(Text(accessible, &IAccessible::get_accName, CHILDID_SELF)) +
        ",\"Hijos\":[";
    for (LONG child = 1; child <= count; ++child) {
        VARIANT role;
        accessible->get_accRole(Child(child), &role);
        LONG left = 0, top = 0, width = 0, height = 0;
        accessible->accLocation(&left, &top, &width, &height, Child(child));
        if (child > 1)
            line += ',';
        line +=
            "{\"Nombre\":" + ResultLog::Quoted(Text(accessible, &IAccessible::get_accName, child)) +
            ",\"Rol\":" + std::to_string(role.lVal) + ",\"Rect\":[" + std::to_string(left) + "," +
            std::to_string(top) + "," + std::to_string(width) + "," + std::to_string(height) +
            "],\"Accion\":" +
            ResultLog::Quoted(Text(accessible, &IAccessible::get_accDefaultAction, child)) + "}";
    }
    line += "]}";
    accessible->Release();
    log_.append(line);
}

} // namespace e2e
