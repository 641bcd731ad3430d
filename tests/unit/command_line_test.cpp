// The program's arguments split from its command line by the rules of
// Windows programs: paths with spaces in quotes, backslashes kept except
// before a quote.
#include "sys/services/command_line.h"

#include <gtest/gtest.h>

namespace velmora_test {
namespace {

using Args = std::vector<std::string>;

TEST(CommandLine, SplitsAsWindowsProgramsDo) {
    const struct {
        const char* line;
        Args args;
    } cases[] = {
        {"", {}},
        {"   \t ", {}},
        {"C:\\Fotos\\uno.gif", {"C:\\Fotos\\uno.gif"}},
        {"\"C:\\Mis fotos\\otoño.gif\"", {"C:\\Mis fotos\\otoño.gif"}},
        {"  a.gif   \"b c.gif\" ", {"a.gif", "b c.gif"}},
        {"C:\\Mis\" \"fotos\\a.gif", {"C:\\Mis fotos\\a.gif"}},
        {"\"C:\\carpeta\\\\\"", {"C:\\carpeta\\"}},
        {"a\\\\\\\"b", {"a\\\"b"}},
        {"\"\"", {""}},
        {"\"abierta sin cerrar", {"abierta sin cerrar"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sys::SplitCommandLine(c.line), c.args) << c.line;
}

} // namespace
} // namespace velmora_test
