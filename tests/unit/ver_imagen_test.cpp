// The viewer fits itself to its picture: the client area comes out exactly the
// picture's size for any frame and any twips per pixel, again on every
// activation, and a click on the picture closes it.
#include "app_fixture.h"

#include "ui/ver_imagen.h"

namespace velmora_test {
namespace {

using namespace sys::forms;
using sys::testing::PixelSize;
using sys::testing::TestPicture;
using Viewer = AppTest;

// Shows the viewer modally with a picture of the given size, as the view
// command does, and measures it while it is open.
struct Shown {
    base::PixelSize client;
    sys::testing::PixelRect outer;
    base::PixelPoint pictureAt;
};

Shown ShowWithPicture(sys::testing::TestBackend& backend, Forms& forms, base::PixelSize picture) {
    Form& viewer = forms.load(ui::VerImagen());
    viewer.control("ImgFondo")->setPicture(std::make_shared<TestPicture>("lvback", picture));
    Shown shown{};
    backend.whileWaiting([&] {
        const auto& w = backend.window(viewer.windowId());
        const auto bounds = viewer.control("ImgFondo")->pixelBounds();
        shown = {w.clientSize(), w.outer, {bounds.left, bounds.top}};
        backend.click(viewer.windowId(), {0, 0});
    });
    forms.show(viewer, kModal);
    return shown;
}

TEST_F(Viewer, TheClientAreaIsExactlyThePictureForAnyFrameAndScale) {
    struct Case {
        sys::testing::PixelRect frame; // left, top, right, bottom
        float twipsPerPixel;
        base::PixelSize picture;
    } cases[] = {
        {{3, 19, 3, 3}, 15, {180, 120}},                                   // Wine's tool window
        {{8, 31, 8, 8}, 15, {300, 200}},                                   // Windows 10's
        {{1, 1, 1, 1}, 15, {1, 1}},        {{4, 22, 4, 4}, 12, {181, 77}}, // 120 dpi
        {{3, 19, 3, 3}, 15, {2000, 1500}}, // larger than the screen, not clipped to it
    };
    for (const Case& c : cases) {
        sys::testing::FakePlatform platform;
        sys::testing::TestBackend& b = platform.backend;
        b.toolWindowFrame = c.frame;
        b.screenMetrics.twipsPerPixelX = b.screenMetrics.twipsPerPixelY = c.twipsPerPixel;
        ui::Program program{b, platform.services()};
        app::Velmora& v = program.velmora;
        const Shown shown = ShowWithPicture(b, v.forms(), c.picture);
        EXPECT_EQ(shown.client, c.picture) << c.picture.width << "x" << c.picture.height;
        EXPECT_EQ(shown.pictureAt, (base::PixelPoint{0, 0}));
        EXPECT_EQ(shown.outer.left, b.systemPosition.x) << "the fit never moves the window";
        EXPECT_FALSE(v.forms().find(ui::VerImagen())) << "a click on the picture closes it";
        EXPECT_EQ(b.abandonedLoops(), 0);
    }
}

TEST_F(Viewer, ASecondActivationGivesTheSameSize) {
    Form& main = start();
    Form& viewer = velmora.forms().load(ui::VerImagen());
    viewer.control("ImgFondo")
        ->setPicture(std::make_shared<TestPicture>("lvback", base::PixelSize{123, 45}));
    std::vector<base::PixelSize> sizes;
    backend.whileWaiting([&] {
        sizes.push_back(backend.window(viewer.windowId()).clientSize());
        // Away to the main window and back.
        backend.enableWindow(main.windowId(), true);
        backend.activate(main.windowId());
        backend.activate(viewer.windowId());
        sizes.push_back(backend.window(viewer.windowId()).clientSize());
        velmora.forms().unload(viewer);
    });
    velmora.forms().show(viewer, kModal);
    EXPECT_EQ(sizes, (std::vector<base::PixelSize>{{123, 45}, {123, 45}}));
}

TEST_F(Viewer, EveryLoadStartsFromTheDesign) {
    Form& viewer = velmora.forms().load(ui::VerImagen());
    const auto& w = backend.window(viewer.windowId());
    EXPECT_EQ(w.spec.caption, "Imagen de fondo");
    EXPECT_EQ(w.spec.frame, FrameKind::FixedToolWindow);
    EXPECT_FALSE(w.spec.showInTaskbar);
    EXPECT_FALSE(w.spec.hasIcon);
    EXPECT_EQ(w.spec.position, std::nullopt);
    EXPECT_EQ(w.clientSize(), (base::PixelSize{92, 55}));
    EXPECT_EQ(viewer.scaleMode(), kScaleTwips);
    EXPECT_FLOAT_EQ(viewer.control("ImgFondo")->left(), 120);
    EXPECT_EQ(viewer.control("ImgFondo")->design().cursor, Cursor::Arrow);
}

} // namespace
} // namespace velmora_test
