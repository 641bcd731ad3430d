// The main window as a user handles it on the test backend: the looks its
// buttons take under the pointer and what repaints for them, the hand cursor,
// dragging by the background, minimising, closing, the menu button and the
// recommended sites. Points are client pixels of the main window.
#include "app_fixture.h"

#include "app/web_addresses.h"
#include "ui/pop_up_form.h"

#include <algorithm>
#include <string>
#include <vector>

namespace velmora_test {
namespace {

using namespace sys::forms;
using sys::testing::PixelRect;

// Bare background: the grey panel between the tiles and the light cyan band,
// and the title bar between the title and the small buttons.
constexpr base::PixelPoint kPanel{300, 122};
constexpr base::PixelPoint kTitleBar{200, 9};
// The four pixel columns where the minimise images lie over the close images.
constexpr base::PixelPoint kStrip{457, 9};

class MainWindow : public AppTest {
  protected:
    MainWindow() : main(start()), id(main.windowId()) {}

    base::PixelPoint centreOf(std::string_view control) const {
        const base::PixelRect r = main.control(control)->pixelBounds();
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    // The controls showing a highlight: resting images hidden, tiles bordered.
    std::vector<std::string> lit() const {
        std::vector<std::string> names;
        for (const auto& c : main.controls())
            if (!c->visible() || c->borderStyle() == 1)
                names.emplace_back(c->name());
        // The names come in the order of the form's controls, unsorted. The tests here expect one
        // name at most, so the order doesn't matter to them.
        return names;
    }

    base::PixelPoint outerCorner() const {
        const base::PixelRect r = backend.window(id).outer;
        return {r.left, r.top};
    }

    // Must stay declared before id: members are initialised in the order of declaration, and id is
    // read from main.
    Form& main;
    const WindowId id;
};

using Names = std::vector<std::string>;

TEST_F(MainWindow, ButtonsLightUpUnderThePointerAndASecondReportRepaintsNothing) {
    struct Step {
        const char* where;
        base::PixelPoint at;
        Names lit;
    } journey[] = {
        {"panel", kPanel, {}},
        {"menu button", centreOf("ImgMenu"), {"ImgMenu"}},
        {"its highlighted partner", centreOf("ImgMenu"), {"ImgMenu"}},
        {"title bar", kTitleBar, {}},
        {"minimise", centreOf("ImgMinimizar"), {"ImgMinimizar"}},
        {"minimise's partner, then close", centreOf("ImgCerrar"), {"ImgCerrar"}},
        {"close's last column", {474, 9}, {"ImgCerrar"}},
        {"the overlap is minimise's", kStrip, {"ImgMinimizar"}},
        {"view tile", centreOf("ImgVerFondoActual"), {"ImgVerFondoActual"}},
        {"change tile", centreOf("ImgCambiarFondo"), {"ImgCambiarFondo"}},
        {"look-for tile", centreOf("ImgBuscarFondos"), {"ImgBuscarFondos"}},
        {"help tile", centreOf("ImgMostrarAyuda"), {"ImgMostrarAyuda"}},
        {"panel", kPanel, {}},
        {"site 1", centreOf("ImgRecomendado1Off"), {"ImgRecomendado1Off"}},
        {"site 1 in full colour, then site 2",
         centreOf("ImgRecomendado2Off"),
         {"ImgRecomendado2Off"}},
        {"site 3", centreOf("ImgRecomendado3Off"), {"ImgRecomendado3Off"}},
        {"cyan band beside the sites", {460, 170}, {}},
    };
    for (const Step& s : journey) {
        backend.move(id, s.at);
        EXPECT_EQ(lit(), s.lit) << s.where;
        backend.paint(id);
        for (int again = 0; again < 3; ++again)
            backend.move(id, {s.at.x + again % 2, s.at.y});
        EXPECT_EQ(backend.invalidations(id), 0u) << s.where << ": moving on repainted";
    }
}

TEST_F(MainWindow, EveryImageShowsTheHandAndTheBackgroundTheArrow) {
    WindowSink& sink = *backend.window(id).sink;
    for (const auto& c : main.controls()) {
        const base::PixelPoint at = centreOf(c->name());
        backend.move(id, at); // uncovers a partner beneath
        EXPECT_EQ(sink.cursorAt(at), Cursor::Hand) << c->name();
    }
    for (base::PixelPoint at :
         {kPanel, kTitleBar, base::PixelPoint{460, 170}, base::PixelPoint{0, 235}})
        EXPECT_EQ(sink.cursorAt(at), Cursor::Arrow) << at.x << "," << at.y;
}

TEST_F(MainWindow, OnlyTheLeftButtonAloneOnTheBackgroundDrags) {
    struct Case {
        const char* what;
        base::PixelPoint pressed;
        std::vector<MouseButtons> buttons; // pressed in turn, held while moving
        bool drags;
    } cases[] = {
        {"left on the panel", kPanel, {MouseButtons::Left}, true},
        {"left on the title bar", kTitleBar, {MouseButtons::Left}, true},
        {"right", kPanel, {MouseButtons::Right}, false},
        {"left, then right too", kPanel, {MouseButtons::Left, MouseButtons::Right}, false},
        {"right, then left too", kPanel, {MouseButtons::Right, MouseButtons::Left}, false},
        {"left on a tile", centreOf("ImgCambiarFondo"), {MouseButtons::Left}, false},
        {"left on the menu's partner", centreOf("ImgMenu"), {MouseButtons::Left}, false},
    };
    const base::PixelPoint start = outerCorner();
    for (const Case& c : cases) {
        main.move(2880, 2550);
        velmora.forms().unload(windows.popUpForm());
        backend.activate(id);
        backend.move(id, c.pressed);
        MouseButtons held = MouseButtons::None;
        for (MouseButtons b : c.buttons) {
            backend.press(id, c.pressed, b);
            held |= b;
        }
        backend.paint(id);
        const int pumpsBefore = backend.pumps();
        const int movesBefore = backend.window(id).moves;
        // The pointer on the screen, moved away from the pressed point in steps.
        base::PixelPoint pointer{start.x + c.pressed.x, start.y + c.pressed.y};
        for (base::PixelPoint step :
             {base::PixelPoint{30, 20}, base::PixelPoint{1, 1}, base::PixelPoint{-75, 9}}) {
            pointer = {pointer.x + step.x, pointer.y + step.y};
            const base::PixelPoint corner = outerCorner();
            backend.move(id, {pointer.x - corner.x, pointer.y - corner.y}, held);
            const base::PixelPoint now = outerCorner();
            if (c.drags)
                EXPECT_EQ((base::PixelPoint{now.x + c.pressed.x, now.y + c.pressed.y}), pointer)
                    << c.what << ": the pressed point left the pointer";
            else
                EXPECT_EQ(now, start) << c.what;
        }
        EXPECT_EQ(backend.invalidations(id), 0u) << c.what << ": a drag step repaints nothing";
        EXPECT_EQ(backend.pumps() - pumpsBefore, c.drags ? 3 : 0) << c.what;
        EXPECT_EQ(backend.window(id).moves - movesBefore, c.drags ? 3 : 0)
            << c.what << ": one native move per step";
        for (MouseButtons b : c.buttons)
            backend.release(id, {0, 0}, b);
    }
}

TEST_F(MainWindow, TheOverlapOfMinimiseAndCloseMinimises) {
    struct Case {
        base::PixelPoint at;
        bool minimises;
    } cases[] = {
        {{440, 9}, true}, {{456, 9}, true}, {{459, 9}, true}, {{460, 9}, false}, {{474, 9}, false},
    };
    for (const Case& c : cases) {
        const size_t asked = backend.messageBoxes().size();
        backend.click(id, c.at);
        EXPECT_EQ(backend.window(id).minimised, c.minimises) << c.at.x;
        EXPECT_EQ(backend.messageBoxes().size() - asked, c.minimises ? 0u : 1u) << c.at.x;
        EXPECT_TRUE(main.loaded()); // the question took its default, No
        main.setWindowState(kNormal);
    }
}

// The window's look and its memory of the last button under the pointer are separate: minimising
// resets the first and keeps the second.
TEST_F(MainWindow, RestoredAfterMinimisingItShowsTheRestingLookUntilThePointerComesBack) {
    backend.move(id, centreOf("ImgMinimizar"));
    backend.click(id, centreOf("ImgMinimizar")); // lands on the highlighted partner
    EXPECT_TRUE(backend.window(id).minimised);
    EXPECT_EQ(lit(), Names{}) << "the resting look comes back before the window goes";

    main.setWindowState(kNormal); // from the taskbar
    backend.move(id, centreOf("ImgMinimizar"));
    EXPECT_EQ(lit(), Names{}) << "still remembered: no highlight on the way straight back";
    // Passing over the background clears the remembered button, and after that the same move
    // lights it up again.
    backend.move(id, kTitleBar);
    backend.move(id, centreOf("ImgMinimizar"));
    EXPECT_EQ(lit(), Names{"ImgMinimizar"});
}

TEST_F(MainWindow, TheCloseButtonAsksAndNoKeepsItsHighlightedLook) {
    backend.move(id, centreOf("ImgCerrar"));
    backend.click(id, centreOf("ImgCerrar")); // the highlighted partner; Enter answers No
    ASSERT_EQ(backend.messageBoxes().size(), 1u);
    EXPECT_EQ(backend.messageBoxes()[0].prompt, "¿Deseas finalizar la aplicación?");
    EXPECT_TRUE(main.loaded());
    EXPECT_EQ(lit(), Names{"ImgCerrar"});
    backend.move(id, kTitleBar);
    EXPECT_EQ(lit(), Names{});

    backend.answerNext(Answer::Yes);
    backend.click(id, centreOf("ImgCerrar"));
    EXPECT_FALSE(velmora.forms().anyLoaded());
    EXPECT_EQ(backend.messageBoxes().size(), 2u);
}

TEST_F(MainWindow, AnyButtonOnTheMenuButtonDropsTheMenuUnderItUntilTheWindowIsActiveAgain) {
    struct Case {
        MouseButtons button;
        bool hoveredFirst; // the press lands on the highlighted partner
        base::PixelPoint windowAt;
    } cases[] = {
        {MouseButtons::Left, false, {192, 170}},
        {MouseButtons::Right, true, {192, 170}},
        {MouseButtons::Middle, true, {40, 600}},
        {MouseButtons::Left, true, {0, 0}},
    };
    for (const Case& c : cases) {
        main.move(static_cast<float>(c.windowAt.x * 15), static_cast<float>(c.windowAt.y * 15));
        if (c.hoveredFirst)
            backend.move(id, centreOf("ImgMenu"));
        backend.press(id, centreOf("ImgMenu"), c.button);
        backend.release(id, centreOf("ImgMenu"), c.button);

        const Form* menu = velmora.forms().find(windows.popUpForm());
        ASSERT_NE(menu, nullptr) << static_cast<int>(c.button);
        const auto& w = backend.window(menu->windowId());
        EXPECT_TRUE(w.visible);
        EXPECT_EQ(w.outer, base::PixelRect::At(c.windowAt.x, c.windowAt.y + 18, 107, 121))
            << "flush with the left edge, right under the 18-pixel menu button";
        EXPECT_EQ(backend.activeWindow(), menu->windowId());
        EXPECT_FALSE(w.owner.has_value());
        EXPECT_FALSE(w.spec.showInTaskbar);
        EXPECT_EQ(w.spec.frame, FrameKind::None);

        backend.move(id, kPanel); // the pointer passing over the main window
        ASSERT_NE(velmora.forms().find(windows.popUpForm()), nullptr);
        backend.click(id, kPanel);
        EXPECT_EQ(velmora.forms().find(windows.popUpForm()), nullptr) << "closed on activation";
        EXPECT_EQ(backend.window(id).outer.left, c.windowAt.x) << "a click is no drag";
    }
}

TEST_F(MainWindow, EitherImageOfARecommendedPairOpensItsSiteOnBehalfOfTheWindow) {
    struct Case {
        const char* control;
        std::string_view address;
    } cases[] = {
        {"ImgRecomendado1Off", app::UrlRecomendado1}, {"ImgRecomendado1", app::UrlRecomendado1},
        {"ImgRecomendado2Off", app::UrlRecomendado2}, {"ImgRecomendado2", app::UrlRecomendado2},
        {"ImgRecomendado3Off", app::UrlRecomendado3}, {"ImgRecomendado3", app::UrlRecomendado3},
    };
    for (const Case& c : cases) {
        const std::string name = c.control;
        const base::PixelPoint at = centreOf(name);
        if (name.ends_with("Off")) {
            // Pressed where the pointer already was: no move hid the faded image.
            backend.press(id, at);
            backend.release(id, at);
        } else {
            backend.click(id, at); // the move uncovers the full-colour image first
        }
        ASSERT_FALSE(web.calls.empty()) << name;
        EXPECT_EQ(web.calls.back().address, c.address) << name;
        EXPECT_EQ(web.calls.back().owner, main.hWnd()) << name;
        backend.move(id, kPanel);
    }
    EXPECT_EQ(web.calls.size(), 6u) << "one address per click";
    EXPECT_TRUE(backend.messageBoxes().empty());
}

} // namespace
} // namespace velmora_test
