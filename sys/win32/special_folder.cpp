// The shell's side of the special folder lookup. The shell is loaded, and
// OLE started, by the first lookup.
#include "sys/win32/ole_session.h"
#include "sys/win32/services.h"
#include "sys/win32/system_library.h"

#include <windows.h>

#include <objbase.h>
#include <shlobj.h>

namespace sys::win32 {
namespace {

static_assert(sizeof(wchar_t) == sizeof(char16_t));
static_assert(kCsidlPersonal == CSIDL_PERSONAL);

class Win32FolderOps final : public FolderOps {
  public:
    std::int32_t getFolderLocation(int folderId, IdList& list) override {
        // The owner would only parent a message the shell might show. No window
        // of ours is involved, and a made-up number there would be a bogus
        // handle, so none is passed.
        static const auto getLocation =
            Shell32().function<decltype(SHGetSpecialFolderLocation)>("SHGetSpecialFolderLocation");
        StartOle(); // the item-id list comes from COM's allocator
        LPITEMIDLIST pidl = nullptr;
        const HRESULT hr = getLocation(nullptr, folderId, &pidl);
        list = reinterpret_cast<IdList>(pidl);
        return static_cast<std::int32_t>(hr);
    }

    void getPathFromIdList(IdList list, std::u16string& buffer) override {
        // SHGetPathFromIDListW writes up to MAX_PATH characters and takes no length.
        if (buffer.size() < MAX_PATH)
            return;
        static const auto getPath =
            Shell32().function<decltype(SHGetPathFromIDListW)>("SHGetPathFromIDListW");
        getPath(reinterpret_cast<LPCITEMIDLIST>(list), reinterpret_cast<wchar_t*>(buffer.data()));
    }

    void freeIdList(IdList list) override {
        static const auto freeMemory = Ole32().function<decltype(CoTaskMemFree)>("CoTaskMemFree");
        freeMemory(reinterpret_cast<void*>(list));
    }
};

} // namespace

std::unique_ptr<FolderOps> MakeWin32FolderOps() {
    return std::make_unique<Win32FolderOps>();
}

} // namespace sys::win32
