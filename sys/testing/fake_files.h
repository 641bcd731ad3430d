// A file system in memory: files by path, what some paths name instead of a
// file, the folders there or made, and every copy made, in order. It fails
// as the real one does (the destination's problem first, nothing but a
// regular file read, a new file never replacing one), and as a test asks.
#pragma once

#include "sys/services/file_kind.h"
#include "sys/services/files.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace sys::testing {

class FakeFileOps final : public FileOps {
  public:
    std::map<std::string, std::string> files; // path -> contents
    // Paths that name no regular file: a folder, a device, a pipe. Nothing
    // reads them, as on Windows.
    std::map<std::string, FileKind> notFiles;
    struct Copy {
        std::string from, to;
        bool made = false; // written from contents made from `from`, not copied
    };
    std::vector<Copy> copies;
    std::vector<std::string> folders;     // there, or made by the program
    std::optional<FileError> copyFailure; // every copy fails with it
    // The destination's own problem (read-only, held open, a folder gone),
    // found before anything is read; a replacing copy fails with it too.
    std::optional<FileError> destinationProblem;
    // Left beside a destination by a write killed half-way.
    std::set<std::string> leftovers;
    std::optional<FileError> folderFailure; // making a folder fails with it
    // A held file's finished copy cannot take its destination's place.
    std::optional<FileError> renameFailure;
    int pendingCopies = 0; // written beside their destination, neither committed nor dropped
    // Held, these read their first half and then fail, as a disk that
    // breaks or is removed half-way does.
    std::set<std::string> failingReads;

    void copyFileNew(const std::string& from, const std::string& to) override;
    void replaceFile(const std::string& madeFrom, std::string_view contents,
                     const std::string& to) override;
    std::unique_ptr<PendingCopy> copyBeside(const std::string& from,
                                            std::unique_ptr<HeldFile> source,
                                            const std::string& to) override;
    void checkReplaceable(const std::string& from, const std::string& to) override;
    void removeLeftover(const std::string& to) override { leftovers.erase(to); }
    sys::FileBytes readFile(const std::string& path, std::size_t maxBytes) override;
    std::unique_ptr<HeldFile> holdFile(const std::string& path) override;
    bool fileExists(const std::string& path) override {
        return files.contains(path) && !notFiles.contains(path);
    }
    bool isFolder(const std::string& path) override;
    void makeFolder(const std::string& path) override;
    void removeEmptyFolder(const std::string& path) override;

  private:
    // The contents of a regular file there, or the read's FileError.
    const std::string& readable(const std::string& path) const;
};

} // namespace sys::testing
