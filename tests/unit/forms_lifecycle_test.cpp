// Life of windows in the forms runtime: load from the design, unload with its
// cancel flag, the collection of loaded windows, modal and modeless show,
// Activate only when the program's active window changes, message boxes, and
// handlers that fail.
#include "forms_fixture.h"

#include <functional>
#include <stdexcept>

namespace velmora_test {
namespace {

using Lifecycle = FormsTest;

// Every kind of state a window carries is changed here (looks of a control, variables, scale
// mode), so anything that outlived the unload would show up in the second window.
TEST_F(Lifecycle, EveryLoadStartsAgainFromTheDesign) {
    Form& first = loadPrueba();
    EXPECT_EQ(&forms.load(prueba), &first) << "loading a loaded window changes nothing";
    EXPECT_EQ(std::count(log.begin(), log.end(), "Form.Load"), 1);
    first.control("ImgArriba")->setVisible(false);
    first.control("ImgArriba")->setBorderStyle(1);
    // Loading again hands back the window already loaded, so the 42 is stored in the same window
    // that first refers to.
    forms.load(prueba).variables() = 42;
    first.setScaleMode(kScalePixels);
    forms.unload(first);
    // With the window gone from the collection, the next load has to run in full, which the second
    // Form.Load at the end confirms.
    EXPECT_EQ(forms.find(prueba), nullptr);

    Form& again = loadPrueba();
    EXPECT_TRUE(again.control("ImgArriba")->visible());
    EXPECT_EQ(again.control("ImgArriba")->borderStyle(), 0);
    EXPECT_EQ(forms.load(prueba).variables(), 0);
    EXPECT_EQ(again.scaleMode(), kScaleTwips);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Form.Load"), 2);
}

// A picture shown in a window (a whole photograph, decoded) goes with the
// window, not when the window is next loaded.
TEST_F(Lifecycle, UnloadLetsGoOfThePicturesItsControlsShowed) {
    Form& f = loadPrueba();
    auto picture =
        std::make_shared<sys::testing::TestPicture>("Foto", sys::testing::PixelSize{300, 90});
    // The weak pointer watches the picture without keeping it alive. The move below gives away the
    // test's only strong reference, so expired() depends on what the runtime still holds.
    std::weak_ptr<sys::testing::TestPicture> shown = picture;
    auto img = f.control("ImgArriba");
    img->setPicture(std::move(picture));
    forms.show(f);
    forms.unload(f);
    EXPECT_TRUE(shown.expired());
    EXPECT_EQ(img->picture(), nullptr) << "a control kept by a handler holds it no longer either";
}

// Two Form.Unload entries are expected in all: one for the close request that is refused and one
// for the unload that goes through.
TEST_F(Lifecycle, UnloadCanBeCancelledAndRunsItsHandlerOncePerRequest) {
    Form& f = loadPrueba();
    forms.show(f);
    stayOnUnload = true;
    backend.requestClose(idOf(f));
    EXPECT_TRUE(f.loaded());
    EXPECT_TRUE(backend.window(idOf(f)).visible);
    stayOnUnload = false;
    forms.unload(f);
    EXPECT_FALSE(f.loaded());
    EXPECT_TRUE(backend.window(idOf(f)).destroyed);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Form.Unload"), 2);
    forms.unload(f); // not loaded: nothing
    EXPECT_EQ(std::count(log.begin(), log.end(), "Form.Unload"), 2);
}

TEST_F(Lifecycle, AWindowUnloadsItselfAndEveryOtherFromItsOwnUnloadHandler) {
    // The shape of a program's shut-down: walk the loaded windows and unload
    // each, itself included, from inside its own Form_Unload.
    int unloadHandlerRuns = 0;
    TestKind principal{On<kDesign>().window<Event::Unload>([&](Form& self, UnloadEvent&) {
        ++unloadHandlerRuns;
        // Each call can take a window out of the collection while the walk goes on, and the call
        // for self arrives while self is already unloading. That nested call must return without
        // running this handler again, or the two would recurse.
        for (auto& w : self.forms().loadedForms())
            self.forms().unload(*w);
    })};
    Form& main = forms.load(principal);
    forms.show(main);
    Form& other = forms.load(otra);
    forms.show(other);
    forms.unload(main);
    EXPECT_EQ(unloadHandlerRuns, 1) << "a second unload during an unload does nothing";
    EXPECT_FALSE(forms.anyLoaded());
    EXPECT_EQ(std::count(log.begin(), log.end(), "Otra.Unload"), 1);
}

TEST_F(Lifecycle, AWindowCanUnloadItselfFromAClickHandler) {
    // Click comes with the release of the button, so the window goes while the runtime is still
    // handling that event. Nothing it does after the handler may count on the window being loaded.
    TestKind closing{
        On<kDesign>()
            .control<Event::Click>("ImgArriba", [](Form& self) { self.forms().unload(self); })
            .control<Event::MouseUp>("ImgArriba",
                                     [this](Form&, const MouseEvent&) { log.push_back("up"); })};
    Form& f = forms.load(closing);
    forms.show(f);
    // Taken while the window is loaded, because the checks after the click ask the backend about a
    // window that is already destroyed.
    const WindowId id = idOf(f);
    backend.click(id, {20, 20});
    EXPECT_FALSE(forms.anyLoaded());
    EXPECT_TRUE(backend.window(id).destroyed);
    EXPECT_FALSE(backend.captured());
    backend.click(id, {20, 20}); // a late event to a destroyed window is harmless
}

TEST_F(Lifecycle, ModalShowDisablesTheOthersAndReturnsWhenTheWindowIsUnloaded) {
    Form& main = loadPrueba();
    forms.show(main);
    Form& dialog = forms.load(otra);
    bool sawMainDisabled = false;
    // Has to be set before the modal show, which does not return until the dialog leaves. The
    // callback runs inside that wait and is what ends it, by unloading the dialog.
    backend.whileWaiting([&] {
        // Noted here because the main window is enabled again by the time show returns.
        sawMainDisabled = !backend.window(idOf(main)).enabled;
        backend.click(idOf(main), {20, 20}); // dropped: the main window takes no input
        forms.unload(dialog);
    });
    log.clear();
    forms.show(dialog, kModal);
    EXPECT_TRUE(sawMainDisabled);
    EXPECT_EQ(std::count(log.begin(), log.end(), "ImgArriba.Click"), 0);
    EXPECT_TRUE(backend.window(idOf(main)).enabled);
    // The dialog got its owner from the modal show: main, the window that was active at that
    // moment.
    EXPECT_EQ(backend.window(idOf(dialog)).owner, idOf(main));
    EXPECT_EQ(backend.abandonedLoops(), 0);
    // Back from another window of the program: the main window is activated again.
    EXPECT_EQ(log, (std::vector<std::string>{"Otra.Activate", "Otra.Unload", "Form.Activate"}));
}

TEST_F(Lifecycle, ActivateFiresOnlyWhenTheActiveWindowChangesBetweenOurWindows) {
    Form& main = loadPrueba();
    forms.show(main);
    Form& other = forms.load(otra);
    forms.show(other);
    backend.activate(idOf(main));
    backend.activate(idOf(main)); // already active
    // A message box or another program comes and goes: no Activate on return.
    forms.messageBox({"¿Seguro?", "Velmora", {Buttons::YesNo}});
    backend.switchToAnotherProgram();
    backend.activate(idOf(main));
    // Showing each window gives one Activate and the first return to main gives the last. The
    // repeated activation, the message box and the trip to another program add nothing, since main
    // was the program's active window before and after each.
    EXPECT_EQ(log, (std::vector<std::string>{"Form.Load", "Form.Activate", "Otra.Activate",
                                             "Form.Activate"}));
}

TEST_F(Lifecycle, MessageBoxIsOwnedByTheActiveWindowAndTakesTheOthersInput) {
    Form& main = loadPrueba();
    forms.show(main);
    Form& other = forms.load(otra);
    forms.show(other);
    backend.activate(idOf(main));
    // Runs while the box is up, the one moment when the other window can be seen disabled.
    backend.onMessageBox = [&](const sys::testing::ShownMessageBox&) {
        EXPECT_FALSE(backend.window(idOf(other)).enabled);
    };
    struct Case {
        MessageBoxStyle style;
        // Left empty, the backend answers with the default button: Yes for a plain YesNo, No when
        // the second button is the default, Ok when there is no other.
        std::optional<Answer> scripted;
        Answer expected;
    } cases[] = {
        {{Buttons::YesNo, Icon::Question, DefaultButton::Second},
         std::nullopt,
         Answer::No}, // Enter: the default
        {{Buttons::YesNo, Icon::Question}, std::nullopt, Answer::Yes},
        {{Buttons::Ok, Icon::Exclamation}, std::nullopt, Answer::Ok},
        {{Buttons::YesNo}, Answer::Yes, Answer::Yes},
    };
    for (const Case& c : cases) {
        // The answer must be waiting before the box opens, since messageBox returns only with an
        // answer.
        if (c.scripted)
            backend.answerNext(*c.scripted);
        EXPECT_EQ(forms.messageBox({"Pregunta", "Velmora", c.style}), c.expected);
        EXPECT_EQ(backend.messageBoxes().back().owner, idOf(main));
        EXPECT_EQ(backend.messageBoxes().back().style, c.style);
    }
    EXPECT_TRUE(backend.window(idOf(other)).enabled);
}

TEST_F(Lifecycle, AFailingHandlerIsReportedAndTheProgramKeepsRunning) {
    TestKind failing{On<kDesign>().control<Event::Click>(
        "ImgArriba", [](Form&) { throw std::runtime_error("disco lleno"); })};
    // Told in the program's words, which name the program.
    forms.setFailureNotice([](const std::exception* e) {
        // The pointer can be null, so the notice falls back to an empty text instead of reading
        // through it.
        return FailureNotice{e ? e->what() : "", "Velmora"};
    });
    Form& f = forms.load(failing);
    forms.show(f);
    backend.click(idOf(f), {20, 20});
    ASSERT_EQ(backend.messageBoxes().size(), 1u);
    const auto& box = backend.messageBoxes().back();
    EXPECT_EQ(box.title, "Velmora");
    // Only part of the prompt is compared: the exception's text has to reach the user, whatever
    // words surround it.
    EXPECT_NE(box.prompt.find("disco lleno"), std::string::npos);
    EXPECT_EQ(box.style, (MessageBoxStyle{Buttons::Ok, Icon::Exclamation}));
    // The throw costs the window nothing: it stays loaded, and the capture taken by the press has
    // ended as after any click.
    EXPECT_TRUE(f.loaded());
    EXPECT_FALSE(backend.captured());
}

TEST_F(Lifecycle, RunEndsWhenNoWindowIsLeftLoaded) {
    // Set before run, which returns only when no window is loaded. The window does not exist yet
    // at this point, so it is looked up by name inside the callback.
    backend.whileWaiting([&] { backend.requestClose(*backend.findWindow("Prueba")); });
    forms.run(prueba);
    EXPECT_FALSE(forms.anyLoaded());
    EXPECT_EQ(backend.abandonedLoops(), 0);
}

TEST_F(Lifecycle, LooksReachControlsAndWindowsRejectWhatTheyDoNotHave) {
    Form& f = loadPrueba();
    // Controls and windows share the Looks interface. Changes made through it must be visible on
    // the control itself, while a window refuses a look it lacks.
    Looks& img = *f.control("ImgArriba");
    img.setVisible(false);
    img.setBorderStyle(1);
    EXPECT_FALSE(f.control("ImgArriba")->visible());
    EXPECT_EQ(f.control("ImgArriba")->borderStyle(), 1);
    Looks& window = f;
    // Returns the kind of the FormsError thrown, or Other when the call throws nothing, so a call
    // that quietly succeeds fails the comparison. Exceptions of other types pass through and fail
    // the test.
    const auto failure = [](const std::function<void()>& asked) {
        try {
            asked();
        } catch (const FormsError& e) {
            return e.kind();
        }
        return FormsFailure::Other;
    };
    // Loudly in every build, not only where asserts are kept.
    EXPECT_EQ(failure([&] { window.setBorderStyle(1); }), FormsFailure::NoSuchLook);
    // The doubled b is deliberate: no control has this name. The lookup in a loaded window and the
    // one made from the design alone must both refuse it.
    EXPECT_EQ(failure([&] { f.control("ImgArribba"); }), FormsFailure::NoSuchControl);
    EXPECT_EQ(failure([] { ControlOf<kDesign>::named("ImgArribba"); }),
              FormsFailure::NoSuchControl);
}

} // namespace
} // namespace velmora_test
