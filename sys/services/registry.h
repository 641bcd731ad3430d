// Reading a text value from the Windows registry. The reading rules are here,
// portable; the registry itself stands behind RegistryOps, one key at a time.
// Every failure gives the empty result and is shown to nobody.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sys {

constexpr uint32_t kHkeyLocalMachine = 0x80000002u;
constexpr uint32_t kRegNone = 0;
constexpr uint32_t kRegSz = 1;
constexpr long kErrorSuccess = 0;

class RegistryOps {
  public:
    virtual ~RegistryOps() = default;

    // Opens subKey below the root key for reading; false when it cannot.
    virtual bool open(uint32_t root, const std::u16string& subKey) = 0;
    // The value's type and data size in bytes, without its data; the type is
    // kRegNone when the value is missing.
    struct Probe {
        uint32_t type = kRegNone;
        uint32_t size = 0;
    };
    virtual Probe probe(const std::u16string& valueName) = 0;
    // Reads the data into buffer (its size is the capacity); size comes back
    // as the number of bytes written. Returns the system's status.
    virtual long read(const std::u16string& valueName, std::vector<uint8_t>& buffer,
                      uint32_t& size) = 0;
    virtual void close() = 0;
};

// The value's text up to its first code-0 character, or nothing when the key
// or value is missing, is not a plain string (REG_SZ) or cannot be read.
std::optional<std::string> GetRegistryString(RegistryOps& ops, uint32_t rootKey,
                                             std::string_view subKey, std::string_view valueName);

} // namespace sys
