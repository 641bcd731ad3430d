// The whole program on the test backend, with every platform service faked:
// the registry, the shell's folders and web pages, the open-file dialog,
// the disk and the picture decoder.
#pragma once

#include "app/handed_files.h"
#include "app/velmora.h"
#include "sys/testing/fake_dialog.h"
#include "sys/testing/fake_files.h"
#include "sys/testing/fake_pictures.h"
#include "sys/testing/fake_registry.h"
#include "sys/testing/fake_special_folder.h"
#include "sys/testing/fake_web_page.h"
#include "sys/testing/test_backend.h"
#include "ui/principal.h"
#include "ui/program_windows.h"

#include <gtest/gtest.h>

namespace velmora_test {

struct FakedProgram {
    // Registers the messenger the way its installer does.
    void installMessenger(std::u16string_view folder) {
        registry.keys[{sys::kHkeyLocalMachine, u"SOFTWARE\\Microsoft\\MSNMessenger"}]
                     [u"InstallationDirectory"] = {
            sys::kRegSz, sys::testing::FakeRegistry::Utf16Bytes(std::u16string(folder) + u'\0')};
    }

    // Loads and shows the main window as the program's start does.
    sys::forms::Form& start() { return velmora.forms.start(ui::Principal()); }

    sys::testing::TestBackend backend;
    sys::testing::FakeRegistry registry;
    sys::testing::FakeWebOps web;
    sys::testing::FakeFolderOps folders;
    sys::testing::FakeDialogOps dialog;
    sys::testing::FakeFileOps disk;
    sys::testing::FakePictureDecoder pictures;
    app::Velmora velmora{backend,
                         {registry, web, folders, dialog, disk, pictures},
                         ui::Windows(),
                         app::AbrirArchivos};
};

class AppTest : public ::testing::Test, protected FakedProgram {};

} // namespace velmora_test
