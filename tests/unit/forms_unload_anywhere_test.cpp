// Any handler may unload any window at any moment: inside Load, Activate, a
// modal show or a message box, and even load it again. Every reference the
// program holds stays safe to use afterwards, and nothing of the old load
// (its press, its capture, its modal state) reaches the new one.
#include "forms_fixture.h"
#include "sys/forms/keys.h"

#include <functional>
#include <vector>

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

// A handler that unloads its own window ("Salir" then Yes, a click on the
// viewer): the message that ran it goes on through the window's data (the
// backend's, as the system keeps it for the native window) until it
// returns, and only then is that data freed. Under AddressSanitizer a data
// freed with the native window fails here.
TEST_F(UnloadAnywhere, AWindowsDataLivesUntilTheOutermostMessageToItReturns) {
    WindowSink* data = nullptr; // the backend's, for the window under test
    WindowId id = 0;
    std::vector<bool> heldInside;
    const auto unloadAndGoOn = [&](Form& self) {
        forms.unload(self);
        heldInside.push_back(backend.holdsData(id));
        EXPECT_EQ(data->accessibleFocus(), -1) << "what the rest of the message's way reads";
    };
    const auto keyUnloads = [&](Form& self, KeyEvent&) { unloadAndGoOn(self); };
    // The click's own messages come inside the key's; the click's handler unloads.
    const auto keyClicks = [&](Form& self, KeyEvent&) {
        backend.click(idOf(self), {20, 20});
        EXPECT_EQ(data->accessibleFocus(), -1);
    };
    const struct {
        const char* what;
        TestKind kind;
        std::function<void()> deliver;
        size_t unloads;
    } cases[] = {
        {"a click", TestKind{On<kDesign>().control<Event::Click>("ImgArriba", unloadAndGoOn)},
         [&] {
             backend.click(id, {20, 20});
         },
         1},
        {"a key", TestKind{On<kDesign>().window<Event::KeyDown>(keyUnloads)},
         [&] { backend.key(Key::Escape); }, 1},
        {"a click inside a key",
         TestKind{On<kDesign>().window<Event::KeyDown>(keyClicks).control<Event::Click>(
             "ImgArriba", unloadAndGoOn)},
         [&] { backend.key(Key::Space); }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Form& f = forms.load(c.kind);
        forms.show(f);
        id = idOf(f);
        data = backend.window(id).sink;
        heldInside.clear();
        c.deliver();
        EXPECT_FALSE(f.loaded());
        EXPECT_EQ(heldInside, std::vector<bool>(c.unloads, true));
        EXPECT_FALSE(backend.holdsData(id)) << "freed once the outermost message returned";
    }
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
