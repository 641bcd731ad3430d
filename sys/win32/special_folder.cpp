// The shell's side of the special folder lookup. The shell is loaded, and
// OLE started, by the first lookup.
#include "sys/win32/ole_session.h"
#include "sys/win32/services.h"
#include "sys/win32/system_library.h"
#include "sys/win32/wide.h"

#include <windows.h>

#include <objbase.h>
#include <shlobj.h>

#include <algorithm>
#include <cwchar>
#include <string>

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

    // Where the shell keeps the folders it names, in the registry the
    // program reads anyway: "%USERPROFILE%\Documents" and the like.
    std::string recordedDocumentsFolder() override {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER,
                          L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell "
                          L"Folders",
                          0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
            return {};
        std::wstring value(MAX_PATH, L'\0');
        DWORD type = REG_NONE;
        DWORD bytes = static_cast<DWORD>(value.size() * sizeof(wchar_t));
        const LONG read = RegQueryValueExW(key, L"Personal", nullptr, &type,
                                           reinterpret_cast<BYTE*>(value.data()), &bytes);
        RegCloseKey(key);
        if (read != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ))
            return {};
        value.resize(std::min<std::size_t>(bytes / sizeof(wchar_t), value.size()));
        value.resize(std::wcslen(value.c_str()));
        if (type == REG_SZ)
            return Narrow(value);
        std::wstring expanded(MAX_PATH * 2, L'\0');
        const DWORD length = ExpandEnvironmentStringsW(value.c_str(), expanded.data(),
                                                       static_cast<DWORD>(expanded.size()));
        if (length == 0 || length > expanded.size())
            return {};
        expanded.resize(length - 1);
        return Narrow(expanded);
    }
};

} // namespace

std::unique_ptr<FolderOps> MakeWin32FolderOps() {
    return std::make_unique<Win32FolderOps>();
}

} // namespace sys::win32
