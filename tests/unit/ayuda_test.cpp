// The help window: the accept bar's hover pair and the link's underline along
// pointer journeys, what takes the pointer where, the two sites it opens while
// it stays open and modal, the three ways it closes, and a fresh window at
// every opening.
#include "app_fixture.h"

#include "app/commands.h"
#include "app/web_addresses.h"
#include "ui/ayuda.h"

namespace velmora_test {
namespace {

using namespace sys::forms;
using sys::testing::PixelSize;
using sys::testing::TestBackend;

// Client pixels of the design: the bar spans x 0-306, y 176-203; the link
// x 48-176, y 136-152, over Label2's last row (y 120-136); Label1 y 96-104
// under the logo (x 40-262, y 8-95); bare background everywhere else.
constexpr base::PixelPoint kOnBar{150, 190};
// Row 145 lies below the one row, 136, that the link shares with Label2, so this point hits the
// link whichever of the two is in front.
constexpr base::PixelPoint kOnLink{100, 145};
constexpr base::PixelPoint kOnLabel2{100, 125};
constexpr base::PixelPoint kOnLabel1{100, 100};
constexpr base::PixelPoint kOnLogo{100, 50};
// x 290 is right of both the logo (ends at 262) and the link (ends at 176), and y 150 is above the
// bar (starts at 176), so no control takes this move.
constexpr base::PixelPoint kBackground{290, 150};

// Runs each check inside the modal show. A step passed to open acts on the live window and ends by
// closing it, which lets the command return to the test. The two helpers read the look from
// control state, without painting.
class Ayuda : public AppTest {
  protected:
    // Opens the help window as the command does; step runs while it is open.
    void open(std::function<void(Form& ayuda)> step) {
        // Must be registered before the command runs, because mostrarAyuda does not return until
        // the window has closed. The step is captured by value, so the stored callback holds its
        // own copy.
        backend.whileWaiting([this, step] {
            Form* ayuda = velmora.forms().find(windows.ayuda());
            // A failed ASSERT leaves just this lambda, not the test that called open.
            ASSERT_NE(ayuda, nullptr);
            step(*ayuda);
        });
        velmora.commands().mostrarAyuda();
    }

    // The two looks of the bar differ by whether ImgAceptar is visible: shown it covers the
    // highlighted picture, hidden it reveals it.
    static bool resting(const Form& ayuda) { return ayuda.control("ImgAceptar")->visible(); }
    static bool underlined(const Form& ayuda) {
        return ayuda.control("LblEnlace")->fontUnderline();
    }
};

TEST_F(Ayuda, AFixedWhiteToolWindowOutOfTheTaskbarWhereTheSystemPutsIt) {
    start();
    open([&](Form& ayuda) {
        const auto& w = backend.window(ayuda.windowId());
        EXPECT_EQ(w.spec.caption, "Velmora");
        EXPECT_EQ(w.spec.frame, FrameKind::FixedToolWindow);
        EXPECT_FALSE(w.spec.showInTaskbar);
        EXPECT_FALSE(w.spec.hasIcon);
        EXPECT_EQ(w.spec.position, std::nullopt);
        // The bar ends at row 203, so a height of 213 leaves rows 204 to 212 as the strip below it
        // that other tests probe at y 208.
        EXPECT_EQ(w.clientSize(), (base::PixelSize{307, 213}));
        EXPECT_EQ(w.spec.backColour, 0x00FFFFFFu);
        backend.requestClose(ayuda.windowId());
    });
}

TEST_F(Ayuda, TheHandShowsOverWhatCanBeClicked) {
    start();
    open([&](Form& ayuda) {
        auto& sink = *backend.window(ayuda.windowId()).sink;
        const struct {
            base::PixelPoint at;
            Cursor cursor;
        } cases[] = {
            {kOnBar, Cursor::Hand},       {{0, 176}, Cursor::Hand},    {{306, 203}, Cursor::Hand},
            {kOnLink, Cursor::Hand},      {{100, 136}, Cursor::Hand}, // the link over Label2
            {kOnLogo, Cursor::Hand},      {kOnLabel1, Cursor::Arrow},  {kOnLabel2, Cursor::Arrow},
            {kBackground, Cursor::Arrow}, {{150, 208}, Cursor::Arrow}, // the strip under the bar
            {{177, 145}, Cursor::Arrow}, // right of the link, over bare background
        };
        // The sink is asked directly and no move is sent, so the bar stays at rest and the order
        // of the cases does not matter.
        for (const auto& c : cases)
            EXPECT_EQ(sink.cursorAt(c.at), c.cursor) << c.at.x << "," << c.at.y;
        backend.requestClose(ayuda.windowId());
    });
}

TEST_F(Ayuda, PointerJourneysOverTheBarAndTheLink) {
    struct Step {
        // The two flags are the state expected after the move to this point. They carry over from
        // step to step within a journey.
        base::PixelPoint at;
        bool resting;    // ImgAceptar covers the highlighted bar
        bool underlined; // the link
    };
    // The last journey shows that the two effects are undone separately: moving from link to bar
    // highlights the bar but leaves the underline on, and the move over bare background then
    // resets both.
    const struct {
        const char* journey;
        std::vector<Step> steps;
    } cases[] = {
        {"onto the bar and up off it", {{kOnBar, false, false}, {{150, 175}, true, false}}},
        {"onto the bar and down into the strip below it",
         {{kOnBar, false, false}, {{150, 208}, true, false}}},
        // Leaving through the window's side sends no move to the window itself.
        {"along the bar and out through its side, then back over the background",
         {{kOnBar, false, false}, {{306, 190}, false, false}, {kBackground, true, false}}},
        {"over the link and on to Label2, which it touches",
         {{kOnLink, true, true}, {kOnLabel2, true, true}, {{100, 112}, true, false}}},
        {"over the link, Label1 and the logo take the move themselves",
         {{kOnLink, true, true},
          {kOnLabel1, true, true},
          {kOnLogo, true, true},
          {kBackground, true, false}}},
        {"from the link straight onto the bar",
         {{kOnLink, true, true}, {kOnBar, false, true}, {kBackground, true, false}}},
    };
    start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.journey);
        // Every journey gets a newly opened window, so no highlight or underline is left over from
        // the one before.
        open([&](Form& ayuda) {
            for (const Step& s : c.steps) {
                backend.move(ayuda.windowId(), s.at);
                EXPECT_EQ(resting(ayuda), s.resting) << "at " << s.at.x << "," << s.at.y;
                EXPECT_EQ(underlined(ayuda), s.underlined) << "at " << s.at.x << "," << s.at.y;
            }
            backend.requestClose(ayuda.windowId());
        });
    }
}

TEST_F(Ayuda, TheUnderlineIsDrawnAndRepeatedMovesRepaintNothing) {
    start();
    open([&](Form& ayuda) {
        const WindowId id = ayuda.windowId();
        // Paints the window and finds the link by its caption among the recorded drawing. It
        // returns a value, so a missing caption is reported with ADD_FAILURE and an empty DrawOp,
        // where an ASSERT would not compile.
        const auto link = [&] {
            for (const auto& op : backend.paint(id))
                if (op.kind == sys::testing::DrawOp::Text && op.what == app::HostPrograma)
                    return op;
            ADD_FAILURE() << "the link's caption is not drawn";
            return sys::testing::DrawOp{};
        };
        EXPECT_FALSE(link().underline);
        EXPECT_EQ(link().colour, 0x00008000u);
        backend.move(id, kOnLink);
        EXPECT_TRUE(link().underline);
        backend.move(id, kBackground);
        EXPECT_FALSE(link().underline);

        // Nothing changes on the way: no repaint.
        backend.paint(id);
        // The bar is resting and the underline is already off, so none of these four points has
        // anything to reset.
        for (const base::PixelPoint at : {kBackground, base::PixelPoint{5, 5}, kOnLabel1, kOnLogo})
            backend.move(id, at);
        EXPECT_EQ(backend.invalidations(id), 0u);
        backend.move(id, kOnBar);
        // There is no paint between this reading and the next, so a second repaint request would
        // show up as a higher count.
        const std::size_t barChanged = backend.invalidations(id);
        EXPECT_GT(barChanged, 0u);
        backend.move(id, {120, 195});
        EXPECT_EQ(backend.invalidations(id), barChanged) << "the bar changes look once";
        backend.requestClose(id);
    });
}

TEST_F(Ayuda, TheLogoAndTheLinkOpenTheirSitesAndTheWindowStaysOpenAndModal) {
    Form& main = start();
    open([&](Form& ayuda) {
        backend.click(ayuda.windowId(), kOnLogo);
        backend.click(ayuda.windowId(), kOnLink);
        // Checked with ASSERT because the lines below index both calls.
        ASSERT_EQ(web.calls.size(), 2u);
        EXPECT_EQ(web.calls[0].address, app::UrlEmpresa);
        EXPECT_EQ(web.calls[1].address, app::UrlPrograma);
        for (const auto& call : web.calls)
            EXPECT_EQ(call.owner, ayuda.hWnd()) << "on the help window's behalf";
        EXPECT_TRUE(ayuda.loaded());
        // The main window is disabled while the help window is up. The check after open shows that
        // closing enables it again.
        EXPECT_FALSE(backend.window(main.windowId()).enabled);
        backend.requestClose(ayuda.windowId());
    });
    EXPECT_TRUE(backend.window(main.windowId()).enabled);
}

TEST_F(Ayuda, TheBarInEitherLookOrTheCloseBoxClosesItAndTheCommandReturns) {
    const struct {
        const char* how;
        std::function<void(TestBackend&, WindowId)> close;
    } cases[] = {
        // A press without a move first: the resting bar takes it.
        {"the resting bar",
         [](TestBackend& b, WindowId id) {
             b.press(id, kOnBar);
             b.release(id, kOnBar);
         }},
        {"the highlighted bar", [](TestBackend& b, WindowId id) { b.click(id, kOnBar); }},
        {"the close box", [](TestBackend& b, WindowId id) { b.requestClose(id); }},
    };
    Form& main = start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // Carried out of the step because the window no longer exists when it is checked. Starting
        // at false also makes the test fail if the step never runs.
        bool wasResting = false;
        open([&](Form& ayuda) {
            wasResting = resting(ayuda);
            c.close(backend, ayuda.windowId());
        });
        EXPECT_TRUE(wasResting);
        EXPECT_EQ(velmora.forms().find(windows.ayuda()), nullptr);
        EXPECT_TRUE(backend.window(main.windowId()).enabled);
        EXPECT_EQ(backend.activeWindow(), main.windowId());
        EXPECT_EQ(backend.abandonedLoops(), 0) << "the modal show ended by itself";
    }
    // Covers the three ways of closing together: none of them opened a site.
    EXPECT_TRUE(web.calls.empty());
}

TEST_F(Ayuda, EveryOpeningStartsFromTheDesign) {
    start();
    WindowId first = 0;
    open([&](Form& ayuda) {
        first = ayuda.windowId();
        backend.move(first, kOnLink);
        // Going straight from link to bar leaves both changes in place at once. A stop over bare
        // background would have cleared the underline.
        backend.move(first, kOnBar);
        // Without both changes in the first window, finding the second one at rest would prove
        // nothing.
        ASSERT_FALSE(resting(ayuda));
        ASSERT_TRUE(underlined(ayuda));
        backend.requestClose(first);
    });
    open([&](Form& ayuda) {
        EXPECT_NE(ayuda.windowId(), first) << "a new window";
        EXPECT_TRUE(resting(ayuda));
        EXPECT_FALSE(underlined(ayuda));
        backend.requestClose(ayuda.windowId());
    });
}

} // namespace
} // namespace velmora_test
