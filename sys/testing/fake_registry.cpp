/*
 * Serves registry values from nested maps, with one key open at a time. A reader opens a key,
 * probes a value for its type and size, reads it into its own buffer and closes the key. The
 * counters go up before the outcome is known, except opened.
 */
#include "sys/testing/fake_registry.h"

namespace sys::testing {

constexpr long kErrorMoreData = 234;
constexpr long kErrorFileNotFound = 2;

bool FakeRegistry::open(uint32_t root, const std::u16string& subKey) {
    ++opens;
    if (!keys.count({root, subKey}))
        return false;
    openKey_ = std::pair{root, subKey};
    ++opened;
    return true;
}

const FakeRegistry::Value* FakeRegistry::find(const std::u16string& valueName) const {
    if (!openKey_)
        return nullptr;
    const auto& values = keys.at(*openKey_);
    const auto it = values.find(valueName);
    return it == values.end() ? nullptr : &it->second;
}

RegistryOps::Probe FakeRegistry::probe(const std::u16string& valueName) {
    const Value* v = find(valueName);
    if (!v)
        return {};
    return {v->type, static_cast<uint32_t>(v->data.size())};
}

long FakeRegistry::read(const std::u16string& valueName, std::vector<uint8_t>& buffer,
                        uint32_t& size) {
    ++reads;
    const Value* v = find(valueName);
    if (!v)
        return kErrorFileNotFound;
    // With 10 bytes of data and a growth of 2, a buffer of the 10 bytes probed is too short: the
    // caller gets kErrorMoreData, and buffer and size stay as they were.
    const size_t length = v->data.size() + growBeforeRead;
    if (length > buffer.size())
        return kErrorMoreData;
    std::copy(v->data.begin(), v->data.end(), buffer.begin());
    size = static_cast<uint32_t>(length);
    return kErrorSuccess;
}

void FakeRegistry::close() {
    ++closes;
    openKey_.reset();
}

std::vector<uint8_t> FakeRegistry::Utf16Bytes(std::u16string_view text) {
    std::vector<uint8_t> out;
    for (char16_t c : text) {
        // Low byte first: 0x20AC becomes AC 20.
        out.push_back(static_cast<uint8_t>(c & 0xFF));
        out.push_back(static_cast<uint8_t>(c >> 8));
    }
    return out;
}

} // namespace sys::testing
