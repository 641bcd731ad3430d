// The benchmark's repaint counter: the whole program on the test backend,
// with the pointer doing what a user's does most, and what each step made the
// main window repaint. Prints one "name value" line per figure.
#include "app/velmora.h"
#include "sys/testing/fake_platform.h"
#include "ui/program.h"

#include <cstdio>

namespace {

using base::PixelPoint;
using sys::forms::MouseButtons;
using sys::testing::TestBackend;

// Bare grey panel between the tiles and the light cyan band, client pixels.
constexpr base::PixelPoint kPanel{300, 122};

struct Step {
    int repaints;
    int moves; // native window moves
};

// Runs one step after painting whatever the window had pending, then paints
// what the step invalidated, as the system's one paint message would.
template <class Action> Step Measure(TestBackend& backend, sys::forms::WindowId id, Action act) {
    backend.paintInvalidated(id);
    const int repaintsBefore = backend.repaints(id);
    const int movesBefore = backend.window(id).moves;
    act();
    backend.paintInvalidated(id);
    return {backend.repaints(id) - repaintsBefore, backend.window(id).moves - movesBefore};
}

} // namespace

int main() {
    sys::testing::FakePlatform platform;
    TestBackend& backend = platform.backend;
    ui::Program program{backend, platform.services()};
    app::Velmora& velmora = program.velmora;
    sys::forms::Form& main = velmora.forms().load(program.windows.principal());
    velmora.forms().show(main);
    const auto id = main.windowId();

    const base::PixelRect menu = main.control("ImgMenu")->pixelBounds();
    const base::PixelPoint onMenu{(menu.left + menu.right) / 2, (menu.top + menu.bottom) / 2};
    const Step firstHover = Measure(backend, id, [&] { backend.move(id, onMenu); });
    const Step repeatedHover = Measure(backend, id, [&] { backend.move(id, onMenu); });

    backend.move(id, kPanel);
    backend.press(id, kPanel, MouseButtons::Left);
    // The window follows the pointer: in window pixels the pointer moves by
    // the step, then the window catches up.
    const Step dragStep = Measure(backend, id, [&] {
        backend.move(id, {kPanel.x + 10, kPanel.y + 5}, MouseButtons::Left);
    });
    backend.release(id, kPanel, MouseButtons::Left);

    std::printf("hover_first_repaints %d\n", firstHover.repaints);
    std::printf("hover_repeated_repaints %d\n", repeatedHover.repaints);
    std::printf("drag_step_repaints %d\n", dragStep.repaints);
    std::printf("drag_step_moves %d\n", dragStep.moves);
    return 0;
}
