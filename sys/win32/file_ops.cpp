// The file service on Windows: the whole-or-nothing copy and the file
// system's few questions, as the program reaches them through FileOps.
#include "sys/win32/file_copy.h"
#include "sys/win32/file_system.h"
#include "sys/win32/services.h"

namespace sys::win32 {
namespace {

// Holds no state: each override passes its arguments to a free function of this namespace and
// hands back its result, so a change of behaviour belongs there. What those functions throw passes
// through untouched.
class Win32FileOps final : public FileOps {
  public:
    void copyFileNew(const std::string& from, const std::string& to) override {
        CopyToNewFile(from, to);
    }
    void replaceFile(const std::string& madeFrom, std::string_view contents,
                     const std::string& to) override {
        ReplaceFileWithContents(madeFrom, contents, to);
    }
    std::unique_ptr<PendingCopy> copyBeside(const std::string& from,
                                            std::unique_ptr<HeldFile> source,
                                            const std::string& to) override {
        // The held file is handed over for good; a unique_ptr cannot be copied, so it has to be
        // moved.
        return CopyBeside(from, std::move(source), to);
    }
    void checkReplaceable(const std::string& from, const std::string& to) override {
        CheckReplaceable(from, to);
    }
    void removeLeftover(const std::string& to) override { RemoveLeftover(to); }
    FileBytes readFile(const std::string& path, std::size_t maxBytes) override {
        return ReadFileStart(path, maxBytes);
    }
    std::unique_ptr<HeldFile> holdFile(const std::string& path) override { return HoldFile(path); }
    bool fileExists(const std::string& path) override { return FileExists(path); }
    bool isFolder(const std::string& path) override { return IsFolder(path); }
    void makeFolder(const std::string& path) override { MakeFolder(path); }
    // Returns normally whether or not a folder was deleted, since RemoveEmptyFolder reports
    // nothing.
    void removeEmptyFolder(const std::string& path) override { RemoveEmptyFolder(path); }
};

} // namespace

// The class is hidden in the unnamed namespace, so callers get it here, own it and see only
// FileOps.
std::unique_ptr<FileOps> MakeWin32FileOps() {
    return std::make_unique<Win32FileOps>();
}

} // namespace sys::win32
