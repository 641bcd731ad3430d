// The file system as the program uses it: copying a picture whole or not at
// all, reading the start of a regular file or holding it open to be read in
// pieces and copied unchanged, asking what a path names and making a folder.
// Failures come back as FileError, which says what went wrong and where; the
// words a user reads are the program's to choose.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace sys {

class FileError : public std::runtime_error {
  public:
    enum class Operation { Read, Copy, MakeFolder };
    enum class Kind {
        NotFound,         // the file, or the folder that should hold it, is not there
        Folder,           // a folder where a file was meant
        File,             // a file where a folder was meant
        Device,           // a device, not a file: nothing reads it
        Pipe,             // a pipe between programs, not a file: nothing reads it
        SharingViolation, // another program holds it open
        AccessDenied,
        ReadOnly,
        WriteProtected, // the disk refuses every write
        DiskFull,
        Unreadable, // opened, but it could not be read to its end
        Exists,     // a new file's name is taken
        Other,      // see windowsCode
    };
    // Which path the failure concerns.
    enum class At { Source, Target, TargetFolder };

    FileError(Operation operation, Kind kind, At at, std::string from, std::string to,
              std::uint32_t windowsCode = 0);

    Operation operation;
    Kind kind;
    At at;
    std::string from;          // the file read or copied; empty for a folder made
    std::string to;            // the copy's destination or the folder made; empty for a read
    std::uint32_t windowsCode; // the system's own error, when there was one
};

// The bytes of a file as read. They are either a copy in memory or the
// system's own view of the file, which costs no copy; such a view keeps the
// file open to readers only, so that nobody changes it while it is in use.
class FileBytes {
  public:
    FileBytes() = default;
    explicit FileBytes(std::string copy) : copy_(std::move(copy)) {}
    FileBytes(std::string_view view, std::shared_ptr<const void> keeper)
        : view_(view), keeper_(std::move(keeper)) {}

    std::string_view view() const { return keeper_ ? view_ : std::string_view(copy_); }
    operator std::string_view() const { return view(); }
    std::size_t size() const { return view().size(); }

  private:
    std::string copy_;
    std::string_view view_;
    std::shared_ptr<const void> keeper_;
};

// A regular file held open to be read in pieces, shared with readers only:
// nobody writes it while it is held, so what was read once is what is read
// again. Nothing of it is in memory but the piece being read.
class HeldFile {
  public:
    virtual ~HeldFile() = default;
    // Its length when it was opened.
    virtual std::uint64_t size() const = 0;
    // The next bytes into `into`, how many; 0 only at the end.
    virtual std::size_t read(std::span<char> into) = 0;
    // Back to its first byte.
    virtual void rewind() = 0;
};

// A copy of a file written in full beside the file it is to replace, not
// yet in its place. Committed, it takes that place in one step; dropped, it
// is deleted, and the file it was to replace is as it was.
class PendingCopy {
  public:
    virtual ~PendingCopy() = default;
    // Throws FileError when the copy cannot take the destination's place;
    // the copy is gone then too.
    virtual void commit() = 0;
};

class FileOps {
  public:
    virtual ~FileOps() = default;
    // Copies from to a name where no file is yet, never leaving it
    // half-written; never replaces a file (Kind::Exists when `to` is taken).
    // Reads nothing but a regular file.
    virtual void copyFileNew(const std::string& from, const std::string& to) = 0;
    // Replaces `to` with contents made from the file at madeFrom (a picture
    // turned into a GIF), never leaving it half-written; failures name
    // madeFrom as a copy's names its source.
    virtual void replaceFile(const std::string& madeFrom, std::string_view contents,
                             const std::string& to) = 0;
    // Copies the held file's first size() bytes, from its first byte, beside
    // `to`, to replace it once committed. Failures name from as a copy's
    // source; a failed read throws the held file's own FileError.
    virtual std::unique_ptr<PendingCopy> copyBeside(const std::string& from,
                                                    std::unique_ptr<HeldFile> source,
                                                    const std::string& to) = 0;
    // Whether `to` can be replaced now, asked before anything is read or
    // written: its folder is there, and it is no folder, not read-only and
    // not held open by a program that keeps it from being replaced. Throws
    // the FileError a replacing copy from `from` would meet; writes nothing,
    // but removes what a write killed half-way left (removeLeftover).
    virtual void checkReplaceable(const std::string& from, const std::string& to) = 0;
    // Deletes what a write killed half-way (the program ended, the session
    // ended) left beside `to`; nothing when there is nothing.
    virtual void removeLeftover(const std::string& to) = 0;
    // At most maxBytes of a regular file.
    virtual FileBytes readFile(const std::string& path, std::size_t maxBytes) = 0;
    // A regular file, held open from its first byte; fails as readFile does.
    virtual std::unique_ptr<HeldFile> holdFile(const std::string& path) = 0;
    // A file, not a folder, is there.
    virtual bool fileExists(const std::string& path) = 0;
    virtual bool isFolder(const std::string& path) = 0;
    // An existing folder is fine.
    virtual void makeFolder(const std::string& path) = 0;
    // Deletes the folder at path if it is empty; one that holds anything
    // stays, and so does anything that is no folder. Never fails.
    virtual void removeEmptyFolder(const std::string& path) = 0;
};

} // namespace sys
