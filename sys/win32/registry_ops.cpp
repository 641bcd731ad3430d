/*
 * Keeps one key handle between calls: open fills it, probe and read query it, and close empties
 * it. probe gives the type and byte count, from which a buffer for read can be sized.
 */
#include "sys/win32/registry_ops.h"

namespace sys::win32 {

namespace {

const wchar_t* W(const std::u16string& text) {
    // wchar_t is 16 bits wide on Windows, so the cast changes no code unit.
    return reinterpret_cast<const wchar_t*>(text.c_str());
}

} // namespace

bool Win32RegistryOps::open(uint32_t root, const std::u16string& subKey) {
    // Released first, since opening overwrites key_ and would leak the earlier handle.
    close();
    // Predefined keys are sign-extended 32-bit values, also in a 64-bit process.
    HKEY rootKey = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG>(root)));
    REGSAM access = KEY_QUERY_VALUE;
#ifdef _WIN64
    // The 32-bit messenger registers in the 32-bit view of the registry.
    access |= KEY_WOW64_32KEY;
#endif
    return RegOpenKeyExW(rootKey, W(subKey), 0, access, &key_) == ERROR_SUCCESS;
}

RegistryOps::Probe Win32RegistryOps::probe(const std::u16string& valueName) {
    DWORD type = REG_NONE;
    DWORD size = 0;
    RegQueryValueExW(key_, W(valueName), nullptr, &type, nullptr, &size);
    return {type, size};
}

long Win32RegistryOps::read(const std::u16string& valueName, std::vector<uint8_t>& buffer,
                            uint32_t& size) {
    DWORD scratchType = REG_NONE;
    // Counts bytes, not characters: the room on entry, the value's size on return, also when the
    // buffer proves too small.
    DWORD length = static_cast<DWORD>(buffer.size());
    // An empty buffer passes null, which only asks for the size and still succeeds.
    const LONG status = RegQueryValueExW(key_, W(valueName), nullptr, &scratchType,
                                         buffer.empty() ? nullptr : buffer.data(), &length);
    size = length;
    return status;
}

void Win32RegistryOps::close() {
    if (key_)
        RegCloseKey(key_);
    key_ = nullptr;
}

} // namespace sys::win32
