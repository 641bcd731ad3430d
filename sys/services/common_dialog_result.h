// Reading what the open-file dialog returned: the success flag, the file
// buffer at its full length, the title buffer and the name offset become one
// OpenFileResult. A single choice is told apart from a multiple one by the
// title buffer alone. Whatever the buffers hold, the reading ends, stays inside
// them and keeps at most kMaxFileNames names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sys {

// The most names one multiple choice hands back; further names are dropped.
inline constexpr std::size_t kMaxFileNames = 200;

struct OpenFileResult {
    int FileCount = 0;                  // chosen files; 0 when cancelled
    std::vector<std::string> FileNames; // UTF-8 names without their directory, in returned order
    std::string Directory;  // UTF-8; one file: ends with '\'; several: as the dialog wrote it
    bool Cancelled = false; // the dialog returned no selection
};

// chosen: what the dialog call returned; file and title: the UTF-16 buffers as
// the dialog left them; fileOffset: the name's position in a single returned path.
OpenFileResult ReadOpenFileResult(bool chosen, std::u16string_view file, std::u16string_view title,
                                  std::uint16_t fileOffset);

} // namespace sys
