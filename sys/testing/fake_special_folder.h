// A shell that knows a few special folders. It hands out numbered item-id
// lists and records which were freed, and writes each folder's text into the
// path buffer exactly as given, so a test decides whether a terminator follows.
#pragma once

#include "sys/services/special_folder.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace sys::testing {

class FakeFolderOps final : public FolderOps {
  public:
    // What the shell writes into the path buffer for each folder id it knows.
    std::map<int, std::u16string> folders;
    std::vector<IdList> handedOut; // lists returned by getFolderLocation, in order
    std::vector<IdList> freed;     // lists given to freeIdList, in order
    std::size_t bufferLength = 0;  // the length of the last path buffer, in characters
    // What the profile records as the documents folder, read without the shell.
    std::string recordedDocuments;

    // A folder whose path the shell writes followed by a code 0.
    void addFolder(int folderId, std::string_view path);

    std::int32_t getFolderLocation(int folderId, IdList& list) override;
    void getPathFromIdList(IdList list, std::u16string& buffer) override;
    void freeIdList(IdList list) override { freed.push_back(list); }
    std::string recordedDocumentsFolder() override { return recordedDocuments; }

  private:
    std::map<IdList, int> lists_;
    IdList next_ = 0x1D0;
};

} // namespace sys::testing
