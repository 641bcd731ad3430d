// The file-system path of a shell special folder (the user's documents folder
// is the one the program asks for). The shell answers through an item-id list
// that this module always frees; any failure yields the empty text and shows
// nothing, so the open-file dialog then starts where the system chooses.
#pragma once

#include <cstdint>
#include <string>

namespace sys {

// The user's documents folder (CSIDL_PERSONAL).
inline constexpr int kCsidlPersonal = 5;

// The length, in characters, of the buffer the path is written into.
inline constexpr std::size_t kSpecialFolderBufferLength = 512;

// The shell calls behind the lookup. An item-id list is an opaque handle that
// getFolderLocation hands out and freeIdList takes back.
class FolderOps {
  public:
    using IdList = std::uintptr_t;

    virtual ~FolderOps() = default;
    // Fills list with the folder's item-id list; 0 is success, anything else failure.
    virtual std::int32_t getFolderLocation(int folderId, IdList& list) = 0;
    // Writes the list's file-system path into buffer (UTF-16), never beyond its length.
    virtual void getPathFromIdList(IdList list, std::u16string& buffer) = 0;
    virtual void freeIdList(IdList list) = 0;
    // The user's documents folder as the user's profile records it, read
    // without the shell, which takes megabytes to load; "" when it records
    // none. Good enough to find what the program left there, no more: the
    // shell's answer is the one a file is written to.
    virtual std::string recordedDocumentsFolder() = 0;
};

// The folder's path (UTF-8) without any terminator, or "" when the shell has
// no file-system path for folderId.
std::string ObtenerCarpetaEspecial(FolderOps& ops, int folderId);

} // namespace sys
