// What a path names by its form before anything is opened: the system's
// device namespace and named pipes, local or on another computer, against
// every ordinary form of a path to a file.
#include "sys/services/file_kind.h"

#include <gtest/gtest.h>

namespace {

using sys::FileKind;

TEST(FileKind, DevicesAndPipesAreKnownByTheirPathsForm) {
    const struct {
        const char* path;
        FileKind kind;
    } cases[] = {
        {"C:\\Fotos\\a.gif", FileKind::Regular},
        {"C:/Fotos/a.gif", FileKind::Regular},
        {"fotos\\a.gif", FileKind::Regular},
        {"\\\\servidor\\fotos\\a.gif", FileKind::Regular},
        {"\\\\?\\C:\\Fotos\\a.gif", FileKind::Regular},
        {"\\\\.\\C:\\Fotos\\a.gif", FileKind::Regular},
        {"\\\\?\\UNC\\servidor\\fotos\\a.gif", FileKind::Regular},
        {"\\\\?\\Volume{0b1c2d3e-0000-0000-0000-100000000000}\\a.gif", FileKind::Regular},
        {"\\\\servidor\\pipefotos\\a.gif", FileKind::Regular},
        {"\\\\.\\COM1", FileKind::Device},
        {"\\\\.\\com1", FileKind::Device},
        {"\\\\.\\NUL", FileKind::Device},
        {"//./PhysicalDrive0", FileKind::Device},
        {"\\\\?\\GLOBALROOT\\Device\\Null", FileKind::Device},
        {"\\\\.\\pipe\\nunca-responde", FileKind::Pipe},
        {"\\\\.\\PIPE\\x", FileKind::Pipe},
        {"\\\\?\\pipe\\x", FileKind::Pipe},
        {"\\\\servidor\\pipe\\x", FileKind::Pipe},
        {"\\\\servidor\\Pipe", FileKind::Pipe},
        {"\\\\?\\UNC\\servidor\\pipe\\x", FileKind::Pipe},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sys::KindByPathForm(c.path), c.kind) << c.path;
}

} // namespace
