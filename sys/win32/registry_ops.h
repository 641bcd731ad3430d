// The registry as the reader needs it: one key open at a time, read only.
#pragma once

#include "sys/services/registry.h"

#include <windows.h>

namespace sys::win32 {

class Win32RegistryOps : public RegistryOps {
  public:
    ~Win32RegistryOps() override { close(); }
    bool open(uint32_t root, const std::u16string& subKey) override;
    Probe probe(const std::u16string& valueName) override;
    long read(const std::u16string& valueName, std::vector<uint8_t>& buffer,
              uint32_t& size) override;
    void close() override;

  private:
    HKEY key_ = nullptr;
};

} // namespace sys::win32
