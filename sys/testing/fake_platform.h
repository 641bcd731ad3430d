// The whole platform faked, in memory: the test backend and a fake of every
// service, made together once for each program a test or the bench runs.
// Each fake is open to the test, to arrange what the system holds and read
// back what the program asked of it.
#pragma once

#include "sys/services/services.h"
#include "sys/testing/fake_dialog.h"
#include "sys/testing/fake_files.h"
#include "sys/testing/fake_pictures.h"
#include "sys/testing/fake_registry.h"
#include "sys/testing/fake_special_folder.h"
#include "sys/testing/fake_web_page.h"
#include "sys/testing/test_backend.h"
#include "sys/testing/threads.h"

namespace sys::testing {

struct FakePlatform {
    FakePlatform() = default;
    FakePlatform(const FakePlatform&) = delete;
    FakePlatform& operator=(const FakePlatform&) = delete;

    // The services over the fakes below, for the program to be made with.
    Services services() { return {registry, web, folders, dialog, disk, pictures, parallel}; }

    TestBackend backend;
    FakeRegistry registry;
    FakeWebOps web;
    FakeFolderOps folders;
    FakeDialogOps dialog;
    FakeFileOps disk;
    FakePictureDecoder pictures;
    Threads parallel;
};

} // namespace sys::testing
