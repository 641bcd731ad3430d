#include "sys/services/special_folder.h"

#include "sys/services/text.h"

namespace sys {

std::string ObtenerCarpetaEspecial(FolderOps& ops, int folderId) {
    FolderOps::IdList list = 0;
    if (ops.getFolderLocation(folderId, list) != 0)
        return {};

    std::u16string buffer(kSpecialFolderBufferLength, u' ');
    ops.getPathFromIdList(list, buffer);
    ops.freeIdList(list);

    // A buffer the shell left without a terminator holds no path at all (a
    // virtual folder, say): it gives the same answer as any other failure.
    const std::size_t end = buffer.find(u'\0');
    if (end == std::u16string::npos)
        return {};
    return Utf16ToUtf8(std::u16string_view(buffer).substr(0, end));
}

} // namespace sys
