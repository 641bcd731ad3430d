// The whole program on the test backend, with every platform service faked:
// the registry, the shell's folders and web pages, the open-file dialog,
// the disk and the picture decoder.
#pragma once

#include "app/velmora.h"
#include "sys/testing/fake_platform.h"
#include "ui/program.h"

#include <gtest/gtest.h>

namespace velmora_test {

struct FakedProgram : sys::testing::FakePlatform {
    // Registers the messenger the way its installer does.
    void installMessenger(std::u16string_view folder) {
        registry.keys[{sys::kHkeyLocalMachine, u"SOFTWARE\\Microsoft\\MSNMessenger"}]
                     [u"InstallationDirectory"] = {
            sys::kRegSz, sys::testing::FakeRegistry::Utf16Bytes(std::u16string(folder) + u'\0')};
    }

    // Loads and shows the main window as the program's start does.
    sys::forms::Form& start() { return velmora.forms().start(windows.principal()); }

    ui::Program program{backend, services()};
    app::Velmora& velmora = program.velmora;
    ui::ProgramWindows& windows = program.windows;
};

class AppTest : public ::testing::Test, protected FakedProgram {};

} // namespace velmora_test
