// Feeds arbitrary dialog returns to the result reading. Whatever the buffers
// hold, the reading must end, stay inside them (the sanitizers watch) and give
// a consistent result of at most 200 names.
//
// Input: byte 0 is the success flag (bit 0); bytes 1-2 are the name offset and
// bytes 3-4 the title buffer's length, both little-endian; the rest are UTF-16
// code units, little-endian: the title buffer first, then the file buffer.
#include "sys/services/common_dialog_result.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Require(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 5)
        return 0;
    const bool chosen = data[0] & 1;
    const auto fileOffset = static_cast<std::uint16_t>(data[1] | data[2] << 8);
    std::size_t titleLength = static_cast<std::size_t>(data[3] | data[4] << 8);

    std::u16string units;
    for (std::size_t i = 5; i + 1 < size; i += 2)
        units += static_cast<char16_t>(data[i] | data[i + 1] << 8);
    titleLength = std::min(titleLength, units.size());
    const std::u16string title = units.substr(0, titleLength);
    const std::u16string file = units.substr(titleLength);

    const sys::OpenFileResult r = sys::ReadOpenFileResult(chosen, file, title, fileOffset);

    Require(r.Cancelled == !chosen);
    Require(r.FileCount >= 0 && r.FileCount <= static_cast<int>(sys::kMaxFileNames));
    Require(static_cast<std::size_t>(r.FileCount) == r.FileNames.size());
    if (r.Cancelled)
        Require(r.FileCount == 0 && r.Directory.empty());
    return 0;
}
