#include "sys/services/common_dialog_result.h"

#include "sys/services/text.h"

#include <algorithm>

namespace sys {
namespace {

constexpr std::size_t npos = std::u16string_view::npos;

bool HoldsMoreThanSpaces(std::u16string_view title) {
    // Only spaces are trimmed: a code 0 the dialog wrote counts as text.
    return title.find_first_not_of(u' ') != npos;
}

// One file: its full path, then a code 0; fileOffset is where the name starts.
OpenFileResult ReadSingleChoice(std::u16string_view file, std::size_t fileOffset) {
    const std::size_t nameStart = std::min(fileOffset, file.size());
    // The name ends at the buffer's first code 0. A buffer without one ends the
    // name at its own end; a code 0 inside the directory leaves the name empty.
    const std::size_t nameEnd = std::max(std::min(file.find(u'\0'), file.size()), nameStart);

    OpenFileResult result;
    result.Directory = Utf16ToUtf8(file.substr(0, nameStart));
    result.FileNames.push_back(Utf16ToUtf8(file.substr(nameStart, nameEnd - nameStart)));
    result.FileCount = 1;
    return result;
}

// Several files: the directory, a code 0, then each name followed by a code 0,
// and one more code 0 after the last. Each pass takes the text before the next
// separator; the list ends where the code 0 after a separator is doubled.
// Positions are full-width indices, so a text past 32767 or 65535 characters
// is read like any other.
OpenFileResult ReadMultipleChoice(std::u16string_view file) {
    OpenFileResult result;
    bool haveDirectory = false;
    std::size_t start = 0; // just after the previous separator
    while (true) {
        const std::size_t separator = file.find(u'\0', start);
        if (separator == npos)
            break; // unterminated text is not taken
        const std::string text = Utf16ToUtf8(file.substr(start, separator - start));
        if (!haveDirectory) {
            result.Directory = text;
            haveDirectory = true;
        } else {
            result.FileNames.push_back(text);
            if (result.FileNames.size() == kMaxFileNames)
                break;
        }

        const std::size_t next = file.find(u'\0', separator + 1);
        if (next == npos)
            break; // nothing after this separator is terminated
        if (next + 1 < file.size() && file[next + 1] == u'\0') {
            result.FileNames.push_back(
                Utf16ToUtf8(file.substr(separator + 1, next - separator - 1)));
            break;
        }
        start = separator + 1;
    }
    result.FileCount = static_cast<int>(result.FileNames.size());
    return result;
}

} // namespace

OpenFileResult ReadOpenFileResult(bool chosen, std::u16string_view file, std::u16string_view title,
                                  std::uint16_t fileOffset) {
    if (!chosen) {
        OpenFileResult cancelled;
        cancelled.Cancelled = true;
        return cancelled;
    }
    return HoldsMoreThanSpaces(title) ? ReadSingleChoice(file, fileOffset)
                                      : ReadMultipleChoice(file);
}

} // namespace sys
