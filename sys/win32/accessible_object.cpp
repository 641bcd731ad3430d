/*
 * Serves a window's contents to accessibility clients through one COM object per window, kept in a
 * map. A WM_GETOBJECT request for the client area finds or makes that object, and the system's
 * library turns it into the message's answer. The object keeps no copy of the items: it asks the
 * sink for them in each call that needs them. Sink indices count from 0 and child ids from 1, with
 * 0 for the window itself, so ids are converted on the way in and out. When the window goes, the
 * object is cut from its sink before the map's reference is given up, since clients may still hold
 * theirs.
 */
#include "sys/win32/accessible_object.h"

#include "sys/forms/errors.h"
#include "sys/win32/system_library.h"
#include "sys/win32/wide.h"

#include <map>
#include <string>
#include <vector>

namespace sys::win32 {

namespace {

using forms::AccessibleItem;
using forms::AccessibleRole;

// {618736E0-3C3D-11CF-810C-00AA00389B71}, spelt out so that no import library is needed.
constexpr IID kIidAccessible = {
    0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

using LresultFromObjectFn = LRESULT(WINAPI*)(REFIID, WPARAM, LPUNKNOWN);

// Null when the system has no accessibility library: nothing to answer then.
LresultFromObjectFn LresultFromObjectEntry() {
    // Looked up once for the whole run: a failure is remembered as null too, and later requests do
    // not try to load the library again.
    static const LresultFromObjectFn entry = []() -> LresultFromObjectFn {
        try {
            return OleAcc().function<decltype(LresultFromObject)>("LresultFromObject");
        } catch (const forms::FormsError&) {
            return nullptr;
        }
    }();
    return entry;
}

// A null BSTR is the empty text to every client.
BSTR Bstr(std::string_view text) {
    // The length is passed along, so the text needs no terminator. The string belongs to whoever
    // receives it. A library or function that cannot be had gives null, which answerText reports
    // as a failure.
    try {
        const std::wstring wide = Wide(text);
        return OleAut32().function<decltype(SysAllocStringLen)>("SysAllocStringLen")(
            wide.data(), static_cast<UINT>(wide.size()));
    } catch (const forms::FormsError&) {
        return nullptr;
    }
}

// What VariantInit does, without importing OLE's automation library at start-up.
void EmptyVariant(VARIANT* v) {
    v->vt = VT_EMPTY;
}

void SetChild(VARIANT* v, LONG child) {
    EmptyVariant(v);
    v->vt = VT_I4;
    v->lVal = child;
}

// Lives on the heap only, since the last Release deletes it. Methods clear their output before any
// later failure, so a client never reads or frees what was in it before.
class AccessibleWindow final : public IAccessible {
  public:
    AccessibleWindow(HWND hwnd, forms::WindowSink& sink) : hwnd_(hwnd), sink_(&sink) {}

    // Clients can keep the object longer than the window lives; with the pointer gone, their later
    // calls cannot reach a sink that no longer exists.
    void disconnect() { sink_ = nullptr; }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out)
            return E_POINTER;
        // One pointer serves all three interfaces, as IAccessible derives from IDispatch and that
        // from IUnknown.
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) ||
            IsEqualIID(iid, kIidAccessible)) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
    ULONG STDMETHODCALLTYPE Release() override {
        // The count is copied first because the member cannot be read once the object has deleted
        // itself.
        const ULONG left = --refs_;
        if (left == 0)
            delete this;
        return left;
    }

    // IDispatch: the object is reached through its vtable only.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        // No type information is offered, which agrees with GetTypeInfo and the name lookups
        // answering E_NOTIMPL.
        if (count)
            *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        if (!parent)
            return E_POINTER;
        *parent = nullptr;
        return connected() ? S_FALSE : CO_E_OBJNOTCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        if (!count)
            return E_POINTER;
        if (!connected())
            return CO_E_OBJNOTCONNECTED;
        *count = static_cast<LONG>(sink_->accessibleItems().size());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        // The connection is checked after the list is taken: a disconnected object gives an empty
        // list, which would otherwise pass for a window without items, and a disconnection during
        // the call is noticed too.
        const auto items = snapshot();
        if (!connected())
            return CO_E_OBJNOTCONNECTED;
        // The children are simple elements, with no object of their own.
        return index(child, items) ? S_FALSE : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        return answerText(child, name, [this](const AccessibleItem* item) -> std::string {
            if (item)
                return std::string(item->name);
            // Holds 255 characters and the terminator; a longer caption is cut. A window without a
            // caption ends as DISP_E_MEMBERNOTFOUND in answerText.
            wchar_t caption[256] = {};
            GetWindowTextW(hwnd_, caption, 256);
            return Narrow(caption);
        });
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT, BSTR* value) override { return noText(value); }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT, BSTR* text) override {
        return noText(text);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (!role)
            return E_POINTER;
        EmptyVariant(role);
        const auto items = snapshot();
        if (!connected())
            return CO_E_OBJNOTCONNECTED;
        const auto i = index(child, items);
        // An empty index means either the window itself or an id that names nothing; only the
        // second is refused. From here on, no index means the window.
        if (!isSelf(child) && !i)
            return E_INVALIDARG;
        role->vt = VT_I4;
        role->lVal = !i                                       ? ROLE_SYSTEM_CLIENT
                     : items[*i].role == AccessibleRole::Link ? ROLE_SYSTEM_LINK
                                                              : ROLE_SYSTEM_PUSHBUTTON;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        if (!state)
            return E_POINTER;
        EmptyVariant(state);
        const auto items = snapshot();
        if (!connected())
            return CO_E_OBJNOTCONNECTED;
        const auto i = index(child, items);
        if (!isSelf(child) && !i)
            return E_INVALIDARG;
        // GetFocus knows only the calling thread's windows, so this holds when the call runs on
        // the thread that owns the window.
        const bool hasKeyboard = GetFocus() == hwnd_;
        LONG bits = STATE_SYSTEM_FOCUSABLE;
        if (!IsWindowEnabled(hwnd_))
            bits |= STATE_SYSTEM_UNAVAILABLE;
        if (i) {
            // The sink's focused item counts only while the window has the keyboard; otherwise no
            // item is reported as focused.
            if (hasKeyboard && sink_->accessibleFocus() == static_cast<int>(*i))
                bits |= STATE_SYSTEM_FOCUSED;
            if (items[*i].role == AccessibleRole::Link)
                bits |= STATE_SYSTEM_LINKED;
        } else if (hasKeyboard) {
            bits |= STATE_SYSTEM_FOCUSED;
        }
        state->vt = VT_I4;
        state->lVal = bits;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* help) override { return noText(help); }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, LONG* topic) override {
        if (file)
            *file = nullptr;
        if (topic)
            *topic = 0;
        return DISP_E_MEMBERNOTFOUND;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT, BSTR* shortcut) override {
        return noText(shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
        if (!focus)
            return E_POINTER;
        EmptyVariant(focus);
        if (!connected())
            return CO_E_OBJNOTCONNECTED;
        // The empty variant with S_FALSE says that the focus is neither on the window nor on its
        // items.
        if (GetFocus() != hwnd_)
            return S_FALSE;
        const int item = sink_->accessibleFocus();
        // Item 0 becomes child 1; a negative item means that the window itself has the focus.
        SetChild(focus, item >= 0 ? item + 1 : CHILDID_SELF);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        if (selection)
            EmptyVariant(selection);
        return DISP_E_MEMBERNOTFOUND;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return answerText(child, action, [](const AccessibleItem* item) -> std::string {
            if (!item)
                return {};
            return std::string(item->action);
        });
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
        const auto items = snapshot();
        if (!connected())
            return CO_E_OBJNOTCONNECTED;
        const auto i = index(child, items);
        // The flag must stand alone: combined with a selection flag it is refused, as there is no
        // selection here. The window itself is refused too, since only items can be given the
        // focus.
        if (!i || flags != SELFLAG_TAKEFOCUS)
            return E_INVALIDARG;
        if (!IsWindowEnabled(hwnd_))
            return E_FAIL;
        sink_->accessibleTakeFocus(static_cast<int>(*i));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT child) override {
        if (!left || !top || !width || !height)
            return E_POINTER;
        const auto items = snapshot();
        if (!connected())
            return CO_E_OBJNOTCONNECTED;
        const auto i = index(child, items);
        if (!isSelf(child) && !i)
            return E_INVALIDARG;
        // The rectangle is mapped as two points, its corners, and the size is taken from the
        // result. With the client area at (100, 50) on the screen, an item from (10, 20) to (90,
        // 44) gives left 110, top 70, width 80 and height 24.
        RECT r = {};
        if (i)
            r = {items[*i].bounds.left, items[*i].bounds.top, items[*i].bounds.right,
                 items[*i].bounds.bottom};
        else
            GetClientRect(hwnd_, &r);
        // Client pixels to the screen's.
        MapWindowPoints(hwnd_, nullptr, reinterpret_cast<POINT*>(&r), 2);
        *left = r.left;
        *top = r.top;
        *width = r.right - r.left;
        *height = r.bottom - r.top;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        if (!end)
            return E_POINTER;
        EmptyVariant(end);
        const auto items = snapshot();
        if (!connected())
            return CO_E_OBJNOTCONNECTED;
        const LONG n = static_cast<LONG>(items.size());
        const auto i = index(start, items);
        if (!isSelf(start) && !i)
            return E_INVALIDARG;
        LONG to = 0;
        // Here to is a child id, and 0 stands for nowhere to go. Item index i has id i + 1, so the
        // next id is i + 2 and the previous one is i: from child 2, index 1, they are 3 and 1.
        // Items have no children, and the window gives no siblings.
        switch (direction) {
        case NAVDIR_FIRSTCHILD:
            to = isSelf(start) ? 1 : 0;
            break;
        case NAVDIR_LASTCHILD:
            to = isSelf(start) ? n : 0;
            break;
        case NAVDIR_NEXT:
        case NAVDIR_DOWN:
        case NAVDIR_RIGHT:
            to = i ? static_cast<LONG>(*i) + 2 : 0;
            break;
        case NAVDIR_PREVIOUS:
        case NAVDIR_UP:
        case NAVDIR_LEFT:
            to = i ? static_cast<LONG>(*i) : 0;
            break;
        default:
            return E_INVALIDARG;
        }
        // Catches both ends and the empty window: with three items, next from child 3 gives 4 and
        // previous from child 1 gives 0; with none, the first child, 1, is already past the end.
        if (to < 1 || to > n)
            return S_FALSE;
        SetChild(end, to);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* hit) override {
        if (!hit)
            return E_POINTER;
        EmptyVariant(hit);
        if (!connected())
            return CO_E_OBJNOTCONNECTED;
        POINT p = {x, y};
        ScreenToClient(hwnd_, &p);
        RECT client = {};
        GetClientRect(hwnd_, &client);
        // A point outside the client area is not ours to name, so the sink is asked only about
        // points within it.
        if (!PtInRect(&client, p))
            return S_FALSE;
        const int item = sink_->accessibleItemAt({p.x, p.y});
        SetChild(hit, item >= 0 ? item + 1 : CHILDID_SELF);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        const auto items = snapshot();
        if (!connected())
            return CO_E_OBJNOTCONNECTED;
        const auto i = index(child, items);
        if (!i)
            return isSelf(child) ? DISP_E_MEMBERNOTFOUND : E_INVALIDARG;
        // The message carries the index counted from 0, not the child id. S_OK does not mean that
        // the action has run, and the items may have changed by the time the message is handled.
        PostMessageW(hwnd_, kAccessibleDoDefault, *i, 0);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

  private:
    bool connected() const { return sink_ != nullptr; }
    std::vector<AccessibleItem> snapshot() const {
        return sink_ ? sink_->accessibleItems() : std::vector<AccessibleItem>{};
    }
    static bool isSelf(const VARIANT& v) { return v.vt == VT_I4 && v.lVal == CHILDID_SELF; }
    // The item a child id names, counted from 1.
    static std::optional<size_t> index(const VARIANT& v, const std::vector<AccessibleItem>& items) {
        // The lower bound is tested before the cast, which would turn a negative id into a huge
        // number. With three items, ids 1 to 3 give 0 to 2, while 0 and 4 give nothing.
        if (v.vt != VT_I4 || v.lVal < 1 || static_cast<size_t>(v.lVal) > items.size())
            return std::nullopt;
        return static_cast<size_t>(v.lVal - 1);
    }
    static HRESULT noText(BSTR* out) {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        return DISP_E_MEMBERNOTFOUND;
    }
    // The common path of the text properties: text receives the item, or null for the window
    // itself, once the child id has been checked.
    template <class Text> HRESULT answerText(const VARIANT& child, BSTR* out, Text text) {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        const auto items = snapshot();
        if (!connected())
            return CO_E_OBJNOTCONNECTED;
        const auto i = index(child, items);
        if (!isSelf(child) && !i)
            return E_INVALIDARG;
        // The item lives in this call's list, so text returns a string of its own rather than a
        // pointer into it.
        const std::string value = text(i ? &items[*i] : nullptr);
        // Empty text is answered as a missing property, as noText does; a null string after this
        // point can therefore only mean that making it failed.
        if (value.empty())
            return DISP_E_MEMBERNOTFOUND;
        *out = Bstr(value);
        return *out ? S_OK : E_OUTOFMEMORY;
    }

    HWND hwnd_;
    forms::WindowSink* sink_; // null once the window has gone
    // The first reference is the map's, given up in ForgetAccessible.
    ULONG refs_ = 1;
};

// The windows' objects, each holding one reference of ours until its window goes.
std::map<HWND, AccessibleWindow*>& Objects() {
    static std::map<HWND, AccessibleWindow*> objects;
    return objects;
}

// The sink is used only when the object is made; later calls for the same window keep the first
// one. ForgetAccessible must therefore run before a handle can come back for another window.
AccessibleWindow& ObjectFor(HWND hwnd, forms::WindowSink& sink) {
    auto& objects = Objects();
    auto it = objects.find(hwnd);
    if (it == objects.end())
        it = objects.emplace(hwnd, new AccessibleWindow(hwnd, sink)).first;
    return *it->second;
}

} // namespace

std::optional<LRESULT> AnswerGetObject(HWND hwnd, forms::WindowSink& sink, WPARAM wParam,
                                       LPARAM lParam) {
    // Compared as 32-bit values: OBJID_CLIENT is negative, and in a 64-bit program it may arrive
    // with or without its sign extended.
    if (static_cast<LONG>(lParam) != static_cast<LONG>(OBJID_CLIENT))
        return std::nullopt;
    // Made before the library is looked for, so AccessibleOf finds the object even where the
    // system cannot answer the message.
    AccessibleWindow& object = ObjectFor(hwnd, sink);
    const LresultFromObjectFn lresultFromObject = LresultFromObjectEntry();
    if (!lresultFromObject)
        return std::nullopt;
    // Only a positive result is an answer; zero or an error code leaves the message to the system.
    // The map keeps its own reference either way.
    const LRESULT answer = lresultFromObject(kIidAccessible, wParam, &object);
    return answer > 0 ? std::optional(answer) : std::nullopt;
}

void ForgetAccessible(HWND hwnd) {
    auto& objects = Objects();
    if (const auto it = objects.find(hwnd); it != objects.end()) {
        // Disconnecting comes first because Release may delete the object. A window that was never
        // asked about has no entry, and a second call finds nothing to do.
        it->second->disconnect();
        it->second->Release();
        objects.erase(it);
    }
}

void NotifyFocus(HWND hwnd, int item) {
    // The child ids are those of get_accFocus, so a client can pass the event's id straight back
    // to the object: item 2 is announced as child 3.
    NotifyWinEvent(EVENT_OBJECT_FOCUS, hwnd, OBJID_CLIENT, item >= 0 ? item + 1 : CHILDID_SELF);
}

IAccessible* AccessibleOf(HWND hwnd) {
    // Asking the window itself makes its object, as a client's request would.
    SendMessageW(hwnd, WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT));
    // No entry means that the window did not pass the request to AnswerGetObject.
    const auto it = Objects().find(hwnd);
    if (it == Objects().end())
        return nullptr;
    // This reference is added to the map's, so the pointer stays usable after the window goes,
    // though disconnected; the caller must release it.
    it->second->AddRef();
    return it->second;
}

} // namespace sys::win32
