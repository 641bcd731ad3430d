// Pointer rules of the forms runtime: hit-testing topmost first over visible
// images and labels, shapes and lines letting the pointer through, Click only
// for a press and release on one control, the capture a press gives, cursors;
// and Escape, which closes a window whose design says so.
#include "forms_fixture.h"
#include "sys/forms/keys.h"

namespace velmora_test {
namespace {

using Input = FormsTest;

TEST_F(Input, PointerGoesToTheTopmostVisibleImageOrLabelElseToTheWindow) {
    Form& f = loadPrueba();
    forms.show(f);
    struct Case {
        base::PixelPoint at;
        const char* expected;
    } cases[] = {
        {{10, 10}, "ImgArriba.MouseMove 0 0,0"},     // top-left pixel of the pair
        {{49, 29}, "ImgArriba.MouseMove 0 585,285"}, // last pixel, twips from its corner
        {{50, 10}, "Form.MouseMove 0 750,150"},      // just right of it: only the shape
        {{5, 55}, ""},                               // the label takes it, with no handler
        {{5, 60}, ""},                               // the line over the label lets it through
        {{90, 60}, "Form.MouseMove 0 1350,900"},     // the line over bare background
        {{150, 90}, "Form.MouseMove 0 2250,1350"},
    };
    for (const Case& c : cases) {
        log.clear();
        backend.move(idOf(f), c.at);
        EXPECT_EQ(log.empty() ? "" : log.back(), c.expected) << c.at.x << "," << c.at.y;
    }
}

TEST_F(Input, AHiddenImageUncoversTheOneBeneath) {
    Form& f = loadPrueba();
    forms.show(f);
    f.control("ImgArriba")->setVisible(false);
    backend.click(idOf(f), {20, 20});
    EXPECT_EQ(log.back(), "ImgAbajo.Click");
    f.control("ImgAbajo")->setVisible(false);
    log.clear();
    backend.click(idOf(f), {20, 20});
    EXPECT_EQ(log.front(), "Form.MouseMove 0 300,300");
}

TEST_F(Input, ClickNeedsTheLeftButtonPressedAndReleasedOnTheSameControl) {
    Form& f = loadPrueba();
    forms.show(f);
    const WindowId id = idOf(f);

    backend.press(id, {20, 20});
    backend.release(id, {20, 20});
    EXPECT_EQ(std::count(log.begin(), log.end(), "ImgArriba.Click"), 1);

    log.clear();
    backend.press(id, {20, 20});
    backend.release(id, {150, 90}); // released elsewhere
    backend.press(id, {150, 90});
    backend.release(id, {20, 20}); // pressed elsewhere
    backend.press(id, {20, 20}, MouseButtons::Right);
    backend.release(id, {20, 20}, MouseButtons::Right);
    EXPECT_EQ(std::count(log.begin(), log.end(), "ImgArriba.Click"), 0);
}

TEST_F(Input, APressKeepsThePointerForItsTargetUntilTheRelease) {
    Form& f = loadPrueba();
    forms.show(f);
    const WindowId id = idOf(f);

    // Pressed on the background: a fast drag far outside still reaches the window.
    backend.press(id, {150, 90});
    EXPECT_EQ(backend.captured(), id);
    backend.move(id, {20, 20}, MouseButtons::Left);
    backend.move(id, {-300, 900}, MouseButtons::Left);
    EXPECT_EQ(log[log.size() - 2], "Form.MouseMove 1 300,300");
    EXPECT_EQ(log.back(), "Form.MouseMove 1 -4500,13500");
    backend.release(id, {-300, 900});
    EXPECT_FALSE(backend.captured());

    // Pressed on an image: moves over the background stay the image's.
    log.clear();
    f.control("ImgArriba")->setVisible(false);
    backend.press(id, {20, 20});
    backend.move(id, {150, 90}, MouseButtons::Left);
    backend.release(id, {150, 90});
    EXPECT_EQ(log, (std::vector<std::string>{"ImgAbajo.MouseUp 1 2100,1200"}));

    // After the release the pointer is hit-tested again.
    backend.move(id, {150, 90});
    EXPECT_EQ(log.back(), "Form.MouseMove 0 2250,1350");
}

TEST_F(Input, HeldButtonsAreReportedAndACaptureLostEndsTheGesture) {
    Form& f = loadPrueba();
    forms.show(f);
    const WindowId id = idOf(f);
    backend.press(id, {150, 90}, MouseButtons::Left);
    backend.press(id, {150, 90}, MouseButtons::Right);
    EXPECT_EQ(log.back(), "Form.MouseDown 2 2250,1350");
    backend.release(id, {150, 90}, MouseButtons::Left);
    EXPECT_EQ(backend.captured(), id) << "the right button still holds the capture";
    backend.release(id, {150, 90}, MouseButtons::Right);
    EXPECT_FALSE(backend.captured());

    backend.press(id, {20, 20});
    static_cast<WindowSink&>(f).onCaptureLost();
    log.clear();
    backend.move(id, {150, 90});
    EXPECT_EQ(log.back(), "Form.MouseMove 0 2250,1350");
}

TEST_F(Input, CursorFollowsTheControlUnderThePointer) {
    Form& f = loadPrueba();
    WindowSink& sink = f;
    EXPECT_EQ(sink.cursorAt({20, 20}), Cursor::Hand);
    EXPECT_EQ(sink.cursorAt({5, 55}), Cursor::Arrow);   // the label has the default pointer
    EXPECT_EQ(sink.cursorAt({150, 90}), Cursor::Arrow); // bare background
    f.control("ImgArriba")->setVisible(false);
    EXPECT_EQ(sink.cursorAt({20, 20}), Cursor::Hand); // its partner beneath
}

TEST_F(Input, EventsToADisabledWindowAreDropped) {
    Form& f = loadPrueba();
    forms.show(f);
    backend.enableWindow(idOf(f), false);
    backend.click(idOf(f), {20, 20});
    EXPECT_TRUE(log.empty() || log.back() == "Form.Activate");
}

// Said once, in the design: no handler of the window has to unload it.
TEST_F(Input, EscapeUnloadsAWindowDesignedToCloseOnItUnlessAHandlerTakesTheKey) {
    static constexpr FormDesign kClosing = {.name = "Cierra",
                                            .caption = "Cierra",
                                            .clientWidth = 600,
                                            .clientHeight = 600,
                                            .closesOnEscape = true};
    const auto taken = [](Form&, KeyEvent& key) { key.consume(); };
    const struct {
        const char* what;
        TestKind kind;
        bool used;
        bool unloaded;
    } cases[] = {
        {"designed to close", TestKind{On<kClosing>()}, true, true},
        {"a handler takes it first", TestKind{On<kClosing>().window<Event::KeyDown>(taken)}, true,
         false},
        {"not designed to", TestKind{On<kOtherDesign>()}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Form& f = forms.load(c.kind);
        forms.show(f);
        EXPECT_EQ(backend.key(Key::Escape), c.used);
        EXPECT_EQ(!f.loaded(), c.unloaded);
        forms.unload(f);
    }
}

} // namespace
} // namespace velmora_test
