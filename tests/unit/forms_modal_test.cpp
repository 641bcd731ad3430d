// The rules that modal windows, message boxes and system dialogs share, and
// what the runtime decides when a window leaves: which windows take input,
// where activation goes, when the pointer's capture ends. The test backend
// behaves here as Windows does, so these hold on Windows too.
#include "forms_fixture.h"

namespace velmora_test {
namespace {

class Modal : public FormsTest {
  protected:
    Modal() {
        forms.show(main);
        forms.show(other);
        backend.activate(idOf(main));
        log.clear();
    }
    bool enabled(const Form& f) const { return backend.window(idOf(f)).enabled; }

    TestKind third{On<kOtherDesign>()};
    Form& main = loadPrueba();
    Form& other = forms.load(otra);
};

TEST_F(Modal, HidingAModalWindowEndsItsShowAndGivesInputBack) {
    Form& dialog = forms.load(third);
    backend.whileWaiting([&] { dialog.setVisible(false); });
    forms.show(dialog, kModal);
    EXPECT_EQ(backend.abandonedLoops(), 0);
    EXPECT_TRUE(dialog.loaded()) << "hidden, not unloaded";
    EXPECT_TRUE(enabled(main));
    EXPECT_TRUE(enabled(other));
    EXPECT_EQ(backend.activeWindow(), idOf(main));
    EXPECT_EQ(log, (std::vector<std::string>{"Form.Activate"}));
}

TEST_F(Modal, EveryKindOfModalRestoresExactlyTheEnabledStateItFound) {
    // A modal window is up and has disabled main and other; a message box and
    // a system dialog from inside it must leave them disabled when they go.
    Form& dialog = forms.load(third);
    backend.whileWaiting([&] {
        forms.messageBox({"Hola", "Velmora"});
        EXPECT_FALSE(enabled(main));
        forms.runSystemModal(&dialog, [&] {
            EXPECT_TRUE(enabled(dialog)) << "a system dialog disables its owner itself";
            EXPECT_FALSE(enabled(main));
            EXPECT_FALSE(enabled(other));
        });
        EXPECT_FALSE(enabled(main));
        EXPECT_FALSE(enabled(other));
        EXPECT_TRUE(enabled(dialog));
        forms.unload(dialog);
    });
    forms.show(dialog, kModal);
    EXPECT_TRUE(enabled(main));
    EXPECT_TRUE(enabled(other));
}

TEST_F(Modal, AMessageBoxTakesInputFromItsOwnerAndEveryOtherWindow) {
    backend.onMessageBox = [&](const sys::testing::ShownMessageBox& box) {
        EXPECT_EQ(box.owner, idOf(main));
        EXPECT_FALSE(enabled(main));
        EXPECT_FALSE(enabled(other));
        backend.click(idOf(other), {20, 20});
        backend.click(idOf(main), {20, 20});
    };
    forms.messageBox({"Hola", "Velmora"});
    EXPECT_TRUE(log.empty()) << "no window took the clicks";
    EXPECT_TRUE(enabled(main));
    EXPECT_TRUE(enabled(other));
}

TEST_F(Modal, CaptureEndsWhenItsWindowIsDisabledHiddenOrUnloaded) {
    const struct {
        const char* what;
        std::function<void(Form&)> takeAway;
    } cases[] = {
        {"a system dialog", [&](Form&) { forms.runSystemModal(nullptr, [] {}); }},
        {"a message box",
         [&](Form&) {
             forms.messageBox({"Hola", "Velmora"});
         }},
        {"hidden", [](Form& f) { f.setVisible(false); }},
        {"minimised", [](Form& f) { f.setWindowState(kMinimised); }},
        {"unloaded", [&](Form& f) { forms.unload(f); }},
    };
    for (const auto& c : cases) {
        Form& f = forms.load(prueba);
        forms.show(f);
        f.setWindowState(kNormal);
        log.clear();
        backend.press(idOf(f), {20, 20});
        ASSERT_EQ(backend.captured(), idOf(f)) << c.what;
        c.takeAway(f);
        EXPECT_FALSE(backend.captured()) << c.what;
        // The press is forgotten: coming back, a release alone is no click.
        forms.show(forms.load(prueba));
        f.setWindowState(kNormal);
        backend.release(idOf(f), {20, 20});
        EXPECT_EQ(std::count(log.begin(), log.end(), "ImgArriba.Click"), 0) << c.what;
    }
}

TEST_F(Modal, ActivationPassesToTheOwnerOrElseTheWindowActiveBefore) {
    const struct {
        const char* what;
        std::function<void(Form&)> leave;
    } cases[] = {
        {"unloaded", [&](Form& f) { forms.unload(f); }},
        {"hidden", [](Form& f) { f.setVisible(false); }},
        {"minimised", [](Form& f) { f.setWindowState(kMinimised); }},
    };
    for (const auto& c : cases) {
        // other was active before third; third has no owner.
        Form& f = forms.load(third);
        backend.activate(idOf(other));
        forms.show(f);
        log.clear();
        c.leave(f);
        EXPECT_EQ(backend.activeWindow(), idOf(other)) << c.what;
        EXPECT_EQ(forms.activeForm(), &other) << c.what;
        EXPECT_EQ(log, (std::vector<std::string>{"Otra.Activate"})) << c.what;
        forms.unload(f);
    }

    // A modal window hands it to its owner, not to the window active before.
    Form& dialog = forms.load(third);
    backend.activate(idOf(other));
    backend.activate(idOf(main));
    backend.whileWaiting([&] { forms.unload(dialog); });
    log.clear();
    forms.show(dialog, kModal);
    EXPECT_EQ(log, (std::vector<std::string>{"Form.Activate"}));
}

TEST_F(Modal, NoWindowOfOursTakesActivationWhileTheUserIsInAnotherProgram) {
    backend.switchToAnotherProgram();
    forms.unload(main);
    EXPECT_EQ(backend.activeWindow(), std::nullopt);
    EXPECT_EQ(log, (std::vector<std::string>{"Form.Unload"}));
    backend.activate(idOf(other)); // the user comes back to it
    EXPECT_EQ(log, (std::vector<std::string>{"Form.Unload", "Otra.Activate"}));
}

} // namespace
} // namespace velmora_test
