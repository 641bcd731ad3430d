// Reading the messenger's installation folder from the registry: only plain
// string values count, the text ends at its first code 0, and every failure
// gives the empty result. The key is closed after every read.
#include "sys/services/registry.h"
#include "sys/testing/fake_registry.h"

#include <gtest/gtest.h>

namespace {

using sys::testing::FakeRegistry;
using namespace std::string_literals;

// Must spell the same path as the narrow literal in the helper below, or the fake holds a key that
// is never asked for.
const std::u16string kKey = u"SOFTWARE\\Microsoft\\MSNMessenger";
const std::u16string kValue = u"InstallationDirectory";

std::optional<std::string> Read(FakeRegistry& registry) {
    return sys::GetRegistryString(registry, sys::kHkeyLocalMachine,
                                  "SOFTWARE\\Microsoft\\MSNMessenger", "InstallationDirectory");
}

// Text that is present but empty gives an empty string, which differs from the empty optional of a
// missing value.
TEST(Registry, ReadsPlainStringValuesUpToTheirFirstTerminator) {
    struct Case {
        const char* what;
        // The s suffix on the literals keeps their embedded zeros; a plain literal would be cut at
        // the first one. With an odd count, the last lone byte still counts as a character: 'C',
        // 0, ':' gives "C:".
        std::vector<uint8_t> data;
        std::optional<std::string> expected;
    } cases[] = {
        {"path with its terminator",
         FakeRegistry::Utf16Bytes(u"C:\\Archivos de programa\\MSN Messenger\\\0"s),
         "C:\\Archivos de programa\\MSN Messenger\\"},
        {"no data", {}, ""},
        {"no terminator", FakeRegistry::Utf16Bytes(u"C:\\msn\\"), "C:\\msn\\"},
        {"code 0 in the middle", FakeRegistry::Utf16Bytes(u"C:\\msn\\\0basura\0"s), "C:\\msn\\"},
        {"Spanish letters", FakeRegistry::Utf16Bytes(u"C:\\Programación\\Mensajería\\\0"s),
         "C:\\Programación\\Mensajería\\"},
        {"odd byte count", {'C', 0, ':'}, "C:"},
    };
    for (const Case& c : cases) {
        FakeRegistry registry;
        registry.keys[{sys::kHkeyLocalMachine, kKey}][kValue] = {sys::kRegSz, c.data};
        EXPECT_EQ(Read(registry), c.expected) << c.what;
        EXPECT_EQ(registry.closes, 1) << c.what;
    }
}

// Each case departs in a single field from a value that reads well (local machine, the usual key
// and name, type 1, no growth), so that field alone explains the empty result.
TEST(Registry, EverythingButAReadablePlainStringIsMissing) {
    const auto path = FakeRegistry::Utf16Bytes(u"C:\\msn\\\0"s);
    struct Case {
        const char* what;
        uint32_t root;
        std::u16string key;
        std::u16string value;
        uint32_t type;
        uint32_t grow;
    } cases[] = {
        {"REG_EXPAND_SZ", sys::kHkeyLocalMachine, kKey, kValue, 2, 0},
        {"REG_MULTI_SZ", sys::kHkeyLocalMachine, kKey, kValue, 7, 0},
        {"REG_BINARY", sys::kHkeyLocalMachine, kKey, kValue, 3, 0},
        {"value missing", sys::kHkeyLocalMachine, kKey, u"Otro", 1, 0},
        {"key missing", sys::kHkeyLocalMachine, u"SOFTWARE\\Otro", kValue, 1, 0},
        {"other root", 0x80000001u, kKey, kValue, 1, 0},
        {"grew between the two queries", sys::kHkeyLocalMachine, kKey, kValue, 1, 4},
    };
    for (const Case& c : cases) {
        FakeRegistry registry;
        registry.keys[{c.root, c.key}][c.value] = {c.type, path};
        // The value becomes larger than the size first reported; the outcome must be no value, not
        // a truncated path.
        registry.growBeforeRead = c.grow;
        EXPECT_EQ(Read(registry), std::nullopt) << c.what;
        // Compared with the number opened, not with 1, because a key that is not found need not be
        // opened at all.
        EXPECT_EQ(registry.closes, registry.opened) << "every key opened is closed: " << c.what;
    }
}

TEST(Registry, OnlyAPlainStringIsReadAtAll) {
    FakeRegistry registry;
    registry.keys[{sys::kHkeyLocalMachine, kKey}][kValue] = {2, FakeRegistry::Utf16Bytes(u"%X%")};
    Read(registry);
    // The type alone must rule the value out, before its data is fetched; the returned result is
    // ignored because type 2 is covered above.
    EXPECT_EQ(registry.reads, 0);
}

} // namespace
