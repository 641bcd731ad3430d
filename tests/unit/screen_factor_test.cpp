// The program on screens of 1, 2 and 3 device pixels to the logical pixel:
// windows and controls are their designs enlarged, the pointer is read at
// device pixels, a drag keeps the pressed pixel under the pointer, the viewer
// fits its picture, and focus and accessible rectangles follow the factor.
#include "app_fixture.h"

#include "sys/forms/keys.h"
#include "ui/pop_up_form.h"
#include "ui/ver_imagen.h"

#include <algorithm>

namespace velmora_test {
namespace {

using namespace sys::forms;
using sys::testing::DrawOp;
using sys::testing::PixelRect;

class AtFactor : public AppTest, public ::testing::WithParamInterface<int> {
  protected:
    AtFactor() : f(GetParam()) { backend.deviceScale = DeviceScale(f); }

    base::PixelRect device(int x, int y, int w, int h) const {
        return base::PixelRect::At(x * f, y * f, w * f, h * f);
    }
    // The picture drawn for a control or window, where it landed.
    static std::optional<base::PixelRect> pictureOf(const std::vector<DrawOp>& ops,
                                                    std::string_view name) {
        const auto it = std::ranges::find_if(
            ops, [&](const DrawOp& op) { return op.kind == DrawOp::Picture && op.what == name; });
        return it == ops.end() ? std::nullopt : std::optional(it->rect);
    }

    const int f;
};

TEST_P(AtFactor, TheMainWindowAndItsControlsAreTheDesignEnlarged) {
    Form& main = start();
    const auto& w = backend.window(main.windowId());
    EXPECT_EQ(w.outer, device(192, 170, 475, 236));
    // Twips stay at 15 per logical pixel whatever the factor: the width is 7125 at 1, 2 and 3,
    // while the device width grows.
    EXPECT_FLOAT_EQ(main.width(), 475 * 15) << "the runtime measures what it was designed in";
    EXPECT_FLOAT_EQ(main.left(), 192 * 15);

    const auto ops = backend.paint(main.windowId());
    EXPECT_EQ(pictureOf(ops, "Principal"), device(0, 0, 475, 236));
    EXPECT_EQ(pictureOf(ops, "ImgVerFondoActual"), device(16, 32, 129, 81));
    EXPECT_EQ(pictureOf(ops, "ImgCerrar"), device(456, 0, 19, 18)) << "cut at the client's edge";
}

TEST_P(AtFactor, ThePointerIsReadAtDevicePixels) {
    Form& main = start();
    const WindowId id = main.windowId();
    const auto tile = main.control("ImgVerFondoActual");
    const struct {
        base::PixelPoint at; // device pixels
        bool onTile;
    } cases[] = {
        {{16 * f - 1, 50 * f}, false}, {{16 * f, 50 * f}, true},      {{145 * f - 1, 50 * f}, true},
        {{145 * f, 50 * f}, false},    {{20 * f, 32 * f - 1}, false}, {{20 * f, 113 * f - 1}, true},
    };
    for (const auto& c : cases) {
        backend.move(id, c.at);
        EXPECT_EQ(tile->borderStyle() == 1, c.onTile) << c.at.x << "," << c.at.y;
        EXPECT_EQ(backend.window(id).sink->cursorAt(c.at), c.onTile ? Cursor::Hand : Cursor::Arrow);
    }

    // The tile's border is factor pixels thick: a frame at 1, filled edges above.
    backend.move(id, {20 * f, 50 * f});
    const auto ops = backend.paint(id);
    const base::PixelRect outer = device(16, 32, 129, 81);
    const DrawOp top =
        f == 1 ? DrawOp{DrawOp::Frame, outer}
               : DrawOp{DrawOp::Fill, {outer.left, outer.top, outer.right, outer.top + f}};
    EXPECT_NE(
        std::ranges::find_if(
            ops, [&](const DrawOp& op) { return op.kind == top.kind && op.rect == top.rect; }),
        ops.end());

    // The menu drops right under its button, at device pixels too.
    backend.click(id, {9 * f, 9 * f});
    const Form* menu = velmora.forms().find(windows.popUpForm());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(backend.window(menu->windowId()).outer, device(192, 188, 107, 121));
}

TEST_P(AtFactor, ADragKeepsThePressedPixelUnderThePointer) {
    Form& main = start();
    const WindowId id = main.windowId();
    const base::PixelPoint pressed{300 * f + f - 1,
                                   122 * f}; // the panel, the last column of a pixel
    backend.move(id, pressed);
    backend.press(id, pressed);
    const base::PixelRect start = backend.window(id).outer;
    base::PixelPoint pointer{start.left + pressed.x, start.top + pressed.y}; // screen, device
    for (base::PixelPoint step :
         {base::PixelPoint{31, 20}, base::PixelPoint{1, 1}, base::PixelPoint{-75, 9}}) {
        pointer = {pointer.x + step.x, pointer.y + step.y};
        const base::PixelRect before = backend.window(id).outer;
        backend.move(id, {pointer.x - before.left, pointer.y - before.top}, MouseButtons::Left);
        const base::PixelRect now = backend.window(id).outer;
        const base::PixelPoint under{pointer.x - now.left, pointer.y - now.top}; // client, device
        EXPECT_EQ(under.x / f, pressed.x / f) << "step " << step.x << "," << step.y;
        EXPECT_EQ(under.y / f, pressed.y / f) << "step " << step.x << "," << step.y;
        EXPECT_EQ(now.width(), start.width());
    }
    backend.release(id, {0, 0});
}

TEST_P(AtFactor, TheViewerFitsItsPictureEnlarged) {
    Form& viewer = velmora.forms().load(ui::VerImagen());
    viewer.control("ImgFondo")
        ->setPicture(
            std::make_shared<sys::testing::TestPicture>("lvback", base::PixelSize{181, 77}));
    base::PixelSize client;
    std::optional<base::PixelRect> picture;
    backend.whileWaiting([&] {
        client = backend.window(viewer.windowId()).clientSize();
        picture = pictureOf(backend.paint(viewer.windowId()), "lvback");
        backend.click(viewer.windowId(), {181 * f - 1, 77 * f - 1});
    });
    velmora.forms().show(viewer, kModal);
    EXPECT_EQ(client, (base::PixelSize{181 * f, 77 * f}));
    EXPECT_EQ(picture, device(0, 0, 181, 77));
    EXPECT_FALSE(velmora.forms().find(ui::VerImagen())) << "its last device pixel takes the click";
}

TEST_P(AtFactor, FocusAndAccessibleRectanglesFollowTheFactor) {
    Form& main = start();
    const WindowId id = main.windowId();
    backend.key(Key::Tab);
    std::vector<DrawOp> focus;
    std::ranges::copy_if(backend.paint(id), std::back_inserter(focus),
                         [](const DrawOp& op) { return op.kind == DrawOp::FocusRect; });
    ASSERT_EQ(focus.size(), 1u);
    EXPECT_EQ(focus[0].thickness, f);
    EXPECT_EQ(focus[0].rect.left % f, 0);

    WindowSink& sink = *backend.window(id).sink;
    const auto items = sink.accessibleItems();
    const auto tile =
        std::ranges::find(items, std::string_view("Ver fondo actual"), &AccessibleItem::name);
    ASSERT_NE(tile, items.end());
    EXPECT_EQ(tile->bounds, device(16, 32, 129, 81));
    EXPECT_EQ(sink.accessibleItemAt({16 * f, 32 * f}), tile - items.begin());
    EXPECT_EQ(sink.accessibleItemAt({16 * f - 1, 32 * f}), -1);
}

// Factor 1 keeps the unscaled layout covered; the names end in x1, x2 and x3.
INSTANTIATE_TEST_SUITE_P(Factors, AtFactor, ::testing::Values(1, 2, 3),
                         [](const auto& info) { return "x" + std::to_string(info.param); });

} // namespace
} // namespace velmora_test
