/*
 * Answers a lookup in two steps: a known folder id is exchanged for a fresh numbered list, and
 * that list leads back to the folder's text.
 */
#include "sys/testing/fake_special_folder.h"

#include "sys/services/text.h"

#include <algorithm>

namespace sys::testing {

namespace {
constexpr std::int32_t kFileNotFound = static_cast<std::int32_t>(0x80070002u);
}

void FakeFolderOps::addFolder(int folderId, std::string_view path) {
    folders[folderId] = Utf8ToUtf16(path) + u'\0';
}

std::int32_t FakeFolderOps::getFolderLocation(int folderId, IdList& list) {
    if (!folders.count(folderId)) {
        // A failed lookup hands out no list, so handedOut gains no entry to be freed.
        list = 0;
        return kFileNotFound;
    }
    list = next_++;
    lists_[list] = folderId;
    handedOut.push_back(list);
    return 0;
}

void FakeFolderOps::getPathFromIdList(IdList list, std::u16string& buffer) {
    bufferLength = buffer.size();
    const auto found = lists_.find(list);
    if (found == lists_.end())
        return;
    const std::u16string& text = folders.at(found->second);
    // Text longer than the buffer is cut, losing its terminator.
    std::copy_n(text.begin(), std::min(text.size(), buffer.size()), buffer.begin());
}

} // namespace sys::testing
