#include "sys/services/registry.h"

#include "sys/services/text.h"

namespace sys {
namespace {

// Closes the key on every way out of the read.
class OpenKey {
  public:
    explicit OpenKey(RegistryOps& ops) : ops_(ops) {}
    ~OpenKey() { ops_.close(); }
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;

  private:
    RegistryOps& ops_;
};

} // namespace

std::optional<std::string> GetRegistryString(RegistryOps& ops, uint32_t rootKey,
                                             std::string_view subKey, std::string_view valueName) {
    if (!ops.open(rootKey, Utf8ToUtf16(subKey)))
        return std::nullopt;
    OpenKey key(ops);
    const std::u16string name = Utf8ToUtf16(valueName);

    const RegistryOps::Probe probe = ops.probe(name);
    if (probe.type != kRegSz)
        return std::nullopt; // REG_EXPAND_SZ, REG_MULTI_SZ and the rest count as missing

    // A buffer of spaces, one UTF-16 character for every two bytes of data;
    // whatever the system does not write stays a space.
    std::vector<uint8_t> bytes(probe.size);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = i % 2 == 0 ? ' ' : 0;
    uint32_t size = probe.size;
    if (ops.read(name, bytes, size) != kErrorSuccess)
        return std::nullopt;

    const size_t chars = (bytes.size() + 1) / 2;
    std::u16string text(chars, u' ');
    for (size_t i = 0; i < chars; ++i) {
        const uint8_t high = 2 * i + 1 < bytes.size() ? bytes[2 * i + 1] : 0;
        text[i] = static_cast<char16_t>(bytes[2 * i] | (high << 8));
    }
    if (const size_t end = text.find(u'\0'); end != std::u16string::npos)
        text.resize(end);
    return Utf16ToUtf8(text);
}

} // namespace sys
