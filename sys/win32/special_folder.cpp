// The shell's side of the special folder lookup.
#include "sys/win32/services.h"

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
        LPITEMIDLIST pidl = nullptr;
        const HRESULT hr = SHGetSpecialFolderLocation(nullptr, folderId, &pidl);
        list = reinterpret_cast<IdList>(pidl);
        return static_cast<std::int32_t>(hr);
    }

    void getPathFromIdList(IdList list, std::u16string& buffer) override {
        // SHGetPathFromIDListW writes up to MAX_PATH characters and takes no length.
        if (buffer.size() < MAX_PATH)
            return;
        SHGetPathFromIDListW(reinterpret_cast<LPCITEMIDLIST>(list),
                             reinterpret_cast<wchar_t*>(buffer.data()));
    }

    void freeIdList(IdList list) override { CoTaskMemFree(reinterpret_cast<void*>(list)); }
};

} // namespace

std::unique_ptr<FolderOps> MakeWin32FolderOps() {
    return std::make_unique<Win32FolderOps>();
}

} // namespace sys::win32
