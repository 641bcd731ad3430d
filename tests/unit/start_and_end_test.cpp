// Start-up and shut-down of the program: the shared state learnt from the
// registry, the closing question, and the end of the process.
#include "app_fixture.h"

#include "ui/pop_up_form.h"

namespace velmora_test {
namespace {

using namespace sys::forms;
using StartAndEnd = AppTest;

TEST_F(StartAndEnd, StartsSilentlyWithoutTheMessenger) {
    Form& main = start();
    EXPECT_EQ(velmora.messenger().mod1().DirMessenger, "");
    EXPECT_EQ(velmora.messenger().mod1().ArchivoFondo, "lvback.gif");
    EXPECT_TRUE(backend.messageBoxes().empty());
    const auto& w = backend.window(main.windowId());
    EXPECT_TRUE(w.visible);
    EXPECT_EQ(w.outer, base::PixelRect::At(192, 170, 475, 236));
    EXPECT_EQ(w.spec.caption, "Velmora");
    EXPECT_EQ(w.spec.frame, FrameKind::None);
    EXPECT_TRUE(w.spec.showInTaskbar);
    EXPECT_TRUE(w.spec.hasIcon);
}

TEST_F(StartAndEnd, LearnsTheMessengersFolderExactlyAsRegistered) {
    installMessenger(u"C:\\Archivos de programa\\MSN Messenger\\");
    start();
    EXPECT_EQ(velmora.messenger().mod1().DirMessenger, "C:\\Archivos de programa\\MSN Messenger\\");
    EXPECT_EQ(registry.closes, registry.opened);
}

// A change killed half-way (the program or the session ended) leaves its copy
// beside the picture: it goes once the program is idle after its start, not
// at some later change.
TEST_F(StartAndEnd, ACopyLeftBesideThePictureGoesOnceStarted) {
    installMessenger(u"C:\\msn\\");
    disk.leftovers.insert("C:\\msn\\lvback.gif");
    start();
    backend.runPosted();
    EXPECT_TRUE(disk.leftovers.empty());
    EXPECT_TRUE(backend.messageBoxes().empty());
}

// So does what a kill left of the messenger's own picture while it was being
// kept in the user's documents, found where the profile records the folder:
// the shell, megabytes to load, is not started for it.
TEST_F(StartAndEnd, ACopyLeftBesideTheKeptPictureGoesOnceStartedWithoutTheShell) {
    const std::string kept = "C:\\Mis documentos\\Velmora\\Fondo original del Messenger.gif";
    installMessenger(u"C:\\msn\\");
    folders.addFolder(sys::kCsidlPersonal, "C:\\Mis documentos");
    folders.recordedDocuments = "C:\\Mis documentos";
    disk.leftovers.insert(kept);
    start();
    backend.runPosted();
    EXPECT_FALSE(disk.leftovers.contains(kept));
    EXPECT_TRUE(folders.handedOut.empty()) << "the shell was asked";
    EXPECT_TRUE(backend.messageBoxes().empty());
}

TEST_F(StartAndEnd, TheClosingQuestionDefaultsToNoAndKeepsEverythingOpen) {
    Form& main = start();
    Form& menu = velmora.forms().load(windows.popUpForm());
    velmora.forms().show(menu);
    backend.requestClose(main.windowId()); // Alt+F4 or the taskbar; Enter takes the default
    ASSERT_EQ(backend.messageBoxes().size(), 1u) << "asked once per request";
    const auto& box = backend.messageBoxes()[0];
    EXPECT_EQ(box.prompt, "¿Deseas finalizar la aplicación?");
    EXPECT_EQ(box.title, "Velmora");
    EXPECT_EQ(box.style, (MessageBoxStyle{Buttons::YesNo, Icon::Question, DefaultButton::Second}));
    EXPECT_EQ(box.answer, Answer::No);
    EXPECT_TRUE(main.loaded());
    EXPECT_TRUE(menu.loaded());
    EXPECT_TRUE(backend.window(main.windowId()).enabled);
}

TEST_F(StartAndEnd, EscapingTheClosingQuestionKeepsTheProgram) {
    Form& main = start();
    backend.answerNext(Answer::Cancel); // Wine's answer to Escape on a Yes/No box
    backend.requestClose(main.windowId());
    EXPECT_TRUE(main.loaded());
    EXPECT_EQ(backend.messageBoxes().size(), 1u);
}

TEST_F(StartAndEnd, YesUnloadsEveryWindowAndTheProgramEnds) {
    backend.whileWaiting([&] {
        velmora.forms().show(velmora.forms().load(windows.popUpForm()));
        backend.answerNext(Answer::Yes);
        backend.requestClose(*backend.findWindow("Velmora"));
    });
    velmora.run();
    EXPECT_FALSE(velmora.forms().anyLoaded());
    EXPECT_EQ(backend.messageBoxes().size(), 1u);
    EXPECT_EQ(backend.abandonedLoops(), 0) << "the main loop ended by itself";
}

TEST_F(StartAndEnd, ComingBackToTheMainWindowClosesThePopupMenu) {
    Form& main = start();
    velmora.forms().show(velmora.forms().load(windows.popUpForm()));
    ASSERT_NE(velmora.forms().find(windows.popUpForm()), nullptr);
    backend.activate(main.windowId());
    EXPECT_EQ(velmora.forms().find(windows.popUpForm()), nullptr);
    backend.activate(main.windowId()); // nothing to close: nothing happens
    EXPECT_TRUE(main.loaded());
}

} // namespace
} // namespace velmora_test
