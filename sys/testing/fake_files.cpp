/*
 * Keeps a disk in maps and imitates the failures of file operations on it. Reads go through
 * readable, which either finds a regular file or throws; a held file then works on its own copy of
 * the contents. A replacing copy has two stages: copyBeside reads the held source and checks the
 * destination, and the returned pending copy changes the disk only when committed. The failures a
 * test sets are thrown at fixed points among the natural ones, so the order of the checks decides
 * which error a caller sees.
 */
#include "sys/testing/fake_files.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace sys::testing {
namespace {

using Kind = FileError::Kind;
using At = FileError::At;

// Meant for entries of notFiles; a Regular one has no kind of its own here and comes out as Other.
Kind KindOf(FileKind kind) {
    switch (kind) {
    case FileKind::Folder:
        return Kind::Folder;
    case FileKind::Device:
        return Kind::Device;
    case FileKind::Pipe:
        return Kind::Pipe;
    case FileKind::Regular:
        break;
    }
    return Kind::Other;
}

// The file as it was when it was held, in the pieces it is asked for.
class FakeHeldFile final : public HeldFile {
  public:
    FakeHeldFile(std::string path, std::string contents, bool failing)
        : path_(std::move(path)), contents_(std::move(contents)), failing_(failing) {}
    std::uint64_t size() const override { return contents_.size(); }
    std::size_t read(std::span<char> into) override {
        // A failing file gives its first half, then fails.
        const std::size_t readable = failing_ ? contents_.size() / 2 : contents_.size();
        // A failing file of 5 bytes gives 2 and then throws; one of 0 or 1 byte throws at the
        // first read. A sound file returns 0 at its end instead. Since at_ never passes readable,
        // the subtraction below cannot wrap.
        if (failing_ && at_ >= readable)
            throw FileError(FileError::Operation::Read, Kind::Unreadable, At::Source, path_, {});
        const std::size_t n = std::min(into.size(), readable - at_);
        std::memcpy(into.data(), contents_.data() + at_, n);
        at_ += n;
        return n;
    }
    void rewind() override { at_ = 0; }

  private:
    std::string path_;
    std::string contents_;
    bool failing_;
    std::size_t at_ = 0;
};

FileError CopyFailure(Kind kind, At at, const std::string& from, const std::string& to) {
    return FileError(FileError::Operation::Copy, kind, at, from, to);
}

} // namespace

// The copy, counted among the pending until it is committed or dropped.
class FakePendingCopy final : public PendingCopy {
  public:
    // Keeps a reference to the disk, which must outlive the copy because the destructor still
    // updates its counter.
    FakePendingCopy(FakeFileOps& disk, std::string from, std::string to, std::string contents)
        : disk_(disk), from_(std::move(from)), to_(std::move(to)), contents_(std::move(contents)) {
        ++disk_.pendingCopies;
    }
    FakePendingCopy(const FakePendingCopy&) = delete;
    FakePendingCopy& operator=(const FakePendingCopy&) = delete;
    ~FakePendingCopy() override { drop(); }
    void commit() override {
        // Comes before the failure check, so a rename that fails leaves nothing pending and the
        // destination's old contents in place.
        drop();
        if (disk_.renameFailure)
            throw *disk_.renameFailure;
        disk_.files[to_] = std::move(contents_);
        disk_.copies.push_back({from_, to_});
    }

  private:
    // The flag lets the count go down once only, although both commit and the destructor come
    // through here.
    void drop() {
        if (pending_)
            --disk_.pendingCopies;
        pending_ = false;
    }
    FakeFileOps& disk_;
    std::string from_, to_, contents_;
    bool pending_ = true;
};

void FakeFileOps::copyFileNew(const std::string& from, const std::string& to) {
    // An occupied destination is reported ahead of both copyFailure and a missing source.
    if (fileExists(to) || isFolder(to))
        throw CopyFailure(Kind::Exists, At::Target, from, to);
    if (copyFailure)
        throw *copyFailure;
    if (const auto it = notFiles.find(to); it != notFiles.end() && it->second == FileKind::Folder)
        throw CopyFailure(Kind::Folder, At::Target, from, to);
    if (const auto it = notFiles.find(from); it != notFiles.end())
        throw CopyFailure(KindOf(it->second), At::Source, from, to);
    const auto it = files.find(from);
    if (it == files.end())
        throw CopyFailure(Kind::NotFound, At::Source, from, to);
    files[to] = it->second;
    copies.push_back({from, to});
}

void FakeFileOps::checkReplaceable(const std::string& from, const std::string& to) {
    // Done before any check can throw, so the leftover goes even when the destination is then
    // refused.
    removeLeftover(to);
    if (destinationProblem)
        throw *destinationProblem;
    if (const auto it = notFiles.find(to); it != notFiles.end() && it->second == FileKind::Folder)
        throw CopyFailure(Kind::Folder, At::Target, from, to);
}

void FakeFileOps::replaceFile(const std::string& madeFrom, std::string_view contents,
                              const std::string& to) {
    // The contents are given, so madeFrom is never read; it serves only the errors and the record
    // of the copy.
    checkReplaceable(madeFrom, to);
    if (copyFailure)
        throw *copyFailure;
    files[to] = std::string(contents);
    copies.push_back({madeFrom, to, true});
}

std::unique_ptr<PendingCopy> FakeFileOps::copyBeside(const std::string& from,
                                                     std::unique_ptr<HeldFile> source,
                                                     const std::string& to) {
    std::string copy;
    // The holder may have read part of the file already, and the copy must start from its first
    // byte.
    source->rewind();
    std::string piece(64, '\0');
    while (copy.size() < source->size()) {
        // Limits the last piece to what remains: 150 bytes are read as 64, 64 and 22.
        const auto left = static_cast<std::size_t>(source->size() - copy.size());
        const std::size_t read = source->read(std::span(piece).first(std::min(piece.size(), left)));
        // A source that ends before its stated size would otherwise keep this loop running for
        // ever.
        if (read == 0)
            throw CopyFailure(Kind::Unreadable, At::Source, from, to);
        copy.append(piece.data(), read);
    }
    // The destination's problems come once the file has been read.
    checkReplaceable(from, to);
    if (copyFailure)
        throw *copyFailure;
    // Nothing is in files yet: the contents wait in the pending copy, and destroying it without a
    // commit leaves the destination as it was.
    return std::make_unique<FakePendingCopy>(*this, from, to, std::move(copy));
}

const std::string& FakeFileOps::readable(const std::string& path) const {
    const auto fail = [&](Kind kind) {
        return FileError(FileError::Operation::Read, kind, At::Source, path, {});
    };
    // Looked up first, so a path listed in both maps is refused, in agreement with fileExists.
    if (const auto it = notFiles.find(path); it != notFiles.end())
        throw fail(KindOf(it->second));
    const auto it = files.find(path);
    if (it == files.end())
        throw fail(Kind::NotFound);
    return it->second;
}

FileBytes FakeFileOps::readFile(const std::string& path, std::size_t maxBytes) {
    // A limit beyond the end gives the whole contents. failingReads has no effect here; only
    // holdFile consults it.
    return FileBytes(readable(path).substr(0, maxBytes));
}

std::unique_ptr<HeldFile> FakeFileOps::holdFile(const std::string& path) {
    // The contents are copied into the held file, so later changes to files do not reach it.
    return std::make_unique<FakeHeldFile>(path, readable(path), failingReads.contains(path));
}

bool FakeFileOps::isFolder(const std::string& path) {
    const auto it = notFiles.find(path);
    return std::ranges::find(folders, path) != folders.end() ||
           (it != notFiles.end() && it->second == FileKind::Folder);
}

void FakeFileOps::makeFolder(const std::string& path) {
    if (folderFailure)
        throw *folderFailure;
    if (files.contains(path))
        throw FileError(FileError::Operation::MakeFolder, Kind::File, At::Target, {}, path);
    // Making a folder that is already there succeeds and adds no second entry.
    if (std::ranges::find(folders, path) == folders.end())
        folders.push_back(path);
}

void FakeFileOps::removeEmptyFolder(const std::string& path) {
    // The closing backslash keeps C:\ab\x.gif from counting as inside C:\a. A folder that holds
    // files stays, without an error.
    const std::string inside = path + '\\';
    const bool holdsAny = std::ranges::any_of(
        files, [&](const auto& file) { return file.first.starts_with(inside); });
    if (!holdsAny)
        std::erase(folders, path);
}

} // namespace sys::testing
