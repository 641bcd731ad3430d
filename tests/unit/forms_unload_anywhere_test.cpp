// Any handler may unload any window at any moment: inside Load, Activate, a
// modal show or a message box, and even load it again. Every reference the
// program holds stays safe to use afterwards, and nothing of the old load
// (its press, its capture, its modal state) reaches the new one.
#include "forms_fixture.h"

namespace velmora_test {
namespace {

using UnloadAnywhere = FormsTest;

void UnloadSelf(Form& self) {
    self.forms().unload(self);
}

TEST_F(UnloadAnywhere, InsideItsOwnLoadTheStartUpWindowEndsTheRun) {
    TestKind gone{On<kDesign>().window<Event::Load>(UnloadSelf)};
    forms.run(gone);
    EXPECT_FALSE(forms.anyLoaded());
    EXPECT_EQ(backend.abandonedLoops(), 0) << "no loop waits for a window that never showed";

    Form& again = forms.load(gone);
    EXPECT_FALSE(again.loaded());
    // What is left of the load is inert: no native window is touched.
    const WindowId id = idOf(again);
    again.control("ImgArriba")->setVisible(false);
    again.move(0, 0);
    forms.show(again, kModal);
    EXPECT_EQ(backend.invalidations(id), 0u);
    EXPECT_FALSE(backend.window(id).visible);
}

TEST_F(UnloadAnywhere, InsideActivateAndInsideAModalShow) {
    TestKind once{On<kOtherDesign>().window<Event::Activate>(UnloadSelf)};
    Form& main = loadPrueba();
    forms.show(main);
    Form& dialog = forms.load(once);
    forms.show(dialog, kModal);
    EXPECT_FALSE(dialog.loaded());
    EXPECT_EQ(backend.abandonedLoops(), 0);
    EXPECT_TRUE(backend.window(idOf(main)).enabled);
    EXPECT_EQ(backend.activeWindow(), idOf(main));
}

TEST_F(UnloadAnywhere, TheOwnerOfAModalWindowGoesAndTakesItAlong) {
    Form& main = loadPrueba();
    forms.show(main);
    Form& dialog = forms.load(otra);
    backend.whileWaiting([&] {
        log.clear();
        forms.unload(main);
    });
    forms.show(dialog, kModal);
    EXPECT_FALSE(dialog.loaded());
    EXPECT_FALSE(main.loaded());
    EXPECT_TRUE(backend.window(idOf(dialog)).destroyed);
    EXPECT_EQ(backend.abandonedLoops(), 0) << "the modal show ended with its window";
    // The owner may still refuse; only then do its windows go, owned first.
    EXPECT_EQ(log, (std::vector<std::string>{"Form.Unload", "Otra.Unload"}));
}

TEST_F(UnloadAnywhere, AnOwnedWindowThatRefusesToGoOutlivesItsOwner) {
    TestKind stubborn{On<kOtherDesign>().window<Event::Unload>(
        [](Form&, UnloadEvent& unload) { unload.stay(); })};
    Form& main = loadPrueba();
    forms.show(main);
    Form& dialog = forms.load(stubborn);
    backend.whileWaiting([&] { forms.unload(main); });
    backend.whileWaiting([&] { forms.unload(dialog); }); // refused again: the loop goes on
    forms.show(dialog, kModal);
    EXPECT_FALSE(main.loaded());
    EXPECT_TRUE(dialog.loaded());
    EXPECT_EQ(backend.window(idOf(dialog)).owner, std::nullopt);
}

TEST_F(UnloadAnywhere, InsideAMessageBoxTheBoxStillReturnsItsAnswer) {
    Form& main = loadPrueba();
    forms.show(main);
    Form& other = forms.load(otra);
    forms.show(other);
    backend.activate(idOf(main));
    backend.onMessageBox = [&](const sys::testing::ShownMessageBox&) {
        forms.unload(main);
        forms.unload(other);
    };
    EXPECT_EQ(forms.messageBox({"¿Seguro?", "Velmora", {Buttons::YesNo}}), Answer::Yes);
    EXPECT_FALSE(forms.anyLoaded());
}

TEST_F(UnloadAnywhere, AReloadInsideAHandlerStartsAFreshLoad) {
    // The press and its capture belonged to the old load: the release that
    // follows cannot make a Click on the new one.
    int clicks = 0;
    TestKind reloading{On<kDesign>()
                           .control<Event::MouseDown>("ImgArriba",
                                                      [](Form& self, const MouseEvent&) {
                                                          self.forms().unload(self);
                                                          self.forms().show(
                                                              self.forms().load(self.formClass()));
                                                      })
                           .control<Event::Click>("ImgArriba", [&clicks](Form&) { ++clicks; })};
    Form& f = forms.load(reloading);
    forms.show(f);
    const WindowId first = idOf(f);
    backend.press(first, {20, 20});
    ASSERT_TRUE(f.loaded());
    EXPECT_NE(idOf(f), first);
    backend.release(idOf(f), {20, 20});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(backend.captured());
}

} // namespace
} // namespace velmora_test
