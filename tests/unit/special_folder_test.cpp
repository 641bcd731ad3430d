// The special folder lookup: the path before the first code 0 of a 512-character
// buffer, the empty text for every failure, and the item-id list freed once.
#include "sys/services/special_folder.h"
#include "sys/testing/fake_special_folder.h"

#include <gtest/gtest.h>

using sys::testing::FakeFolderOps;

TEST(SpecialFolder, GivesThePathExactlyAndFreesTheList) {
    for (const std::string path : {"C:\\users\\ana\\Documents",
                                   "C:\\Documents and Settings\\José\\Mis documentos", "D:\\"}) {
        FakeFolderOps shell;
        shell.addFolder(sys::kCsidlPersonal, path);

        EXPECT_EQ(sys::ObtenerCarpetaEspecial(shell, sys::kCsidlPersonal), path);
        EXPECT_EQ(shell.bufferLength, 512u);
        ASSERT_EQ(shell.handedOut.size(), 1u);
        EXPECT_EQ(shell.freed, shell.handedOut);
    }
}

TEST(SpecialFolder, AnUnknownFolderGivesTheEmptyTextAndFreesNothing) {
    FakeFolderOps shell;
    shell.addFolder(sys::kCsidlPersonal, "C:\\users\\ana\\Documents");

    EXPECT_EQ(sys::ObtenerCarpetaEspecial(shell, 0x3F), "");
    EXPECT_TRUE(shell.handedOut.empty());
    EXPECT_TRUE(shell.freed.empty());
    EXPECT_EQ(shell.bufferLength, 0u);
}

TEST(SpecialFolder, ABufferLeftWithoutATerminatorGivesTheEmptyTextAndStillFreesTheList) {
    FakeFolderOps shell;
    shell.folders[sys::kCsidlPersonal] = u"C:\\Virtual"; // no code 0 follows
    EXPECT_EQ(sys::ObtenerCarpetaEspecial(shell, sys::kCsidlPersonal), "");
    EXPECT_EQ(shell.freed, shell.handedOut);

    shell.folders[sys::kCsidlPersonal] = std::u16string(600, u'x'); // fills the buffer
    EXPECT_EQ(sys::ObtenerCarpetaEspecial(shell, sys::kCsidlPersonal), "");
    EXPECT_EQ(shell.freed, shell.handedOut);
}
