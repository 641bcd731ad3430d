// An in-memory registry for the reader's tests: keys with typed values, and a
// record of what was asked, so that a test can tell the key was closed.
#pragma once

#include "sys/services/registry.h"

#include <map>
#include <optional>
#include <utility>

namespace sys::testing {

class FakeRegistry : public RegistryOps {
  public:
    struct Value {
        uint32_t type = kRegSz;
        std::vector<uint8_t> data;
    };
    // (root, key) -> value name -> value
    std::map<std::pair<uint32_t, std::u16string>, std::map<std::u16string, Value>> keys;
    // Makes the value grow between the probe and the read.
    uint32_t growBeforeRead = 0;

    int opens = 0;
    int opened = 0; // opens that succeeded
    int closes = 0;
    int reads = 0;

    bool open(uint32_t root, const std::u16string& subKey) override;
    Probe probe(const std::u16string& valueName) override;
    long read(const std::u16string& valueName, std::vector<uint8_t>& buffer,
              uint32_t& size) override;
    void close() override;

    // UTF-16LE bytes of a text, with or without its terminating code 0.
    static std::vector<uint8_t> Utf16Bytes(std::u16string_view text);

  private:
    const Value* find(const std::u16string& valueName) const;
    std::optional<std::pair<uint32_t, std::u16string>> openKey_;
};

} // namespace sys::testing
