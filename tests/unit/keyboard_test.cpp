// The program with the keyboard on the test backend: the focus order of each
// window, Tab and the arrows wrapping at either end, Enter and Space running
// the focused button as a click would, Escape closing the windows that have
// it, the menu from the context-menu key and Shift+F10, the hover look of the
// focused button and the dotted rectangle only once the keyboard is in use,
// and keys reaching only the active, enabled window.
#include "app_fixture.h"

#include "app/commands.h"
#include "app/web_addresses.h"
#include "sys/forms/keys.h"
#include "sys/testing/picture_bytes.h"
#include "ui/ayuda.h"
#include "ui/pop_up_form.h"
#include "ui/ver_imagen.h"

#include <algorithm>
#include <string>
#include <vector>

namespace velmora_test {
namespace {

using namespace sys::forms;
using sys::testing::DrawOp;
using sys::testing::PixelRect;
using Names = std::vector<std::string>;

class Keyboard : public AppTest {
  protected:
    Keyboard() : main(start()), id(main.windowId()) {}

    std::string focused(const Form& form) const {
        const int stop = form.focusedStop();
        const FormDesign& design = form.formClass().design;
        return stop < 0 ? "" : std::string(design.controls[design.focusStops[stop].control].name);
    }

    // The stops a key visits, pressed again and again.
    Names walk(const Form& form, Key key, Shift shift, int times) {
        Names seen;
        for (int i = 0; i < times; ++i) {
            backend.key(key, shift);
            seen.push_back(focused(form));
        }
        return seen;
    }

    std::vector<base::PixelRect> focusRects(WindowId window) {
        std::vector<base::PixelRect> rects;
        for (const DrawOp& op : backend.paint(window))
            if (op.kind == DrawOp::FocusRect)
                rects.push_back(op.rect);
        return rects;
    }

    Form& main;
    const WindowId id;
};

TEST_F(Keyboard, TabWalksTheMainWindowInReadingOrderAndWrapsBothWays) {
    EXPECT_EQ(focused(main), "") << "no focus before the keyboard is used";
    EXPECT_EQ(walk(main, Key::Tab, Shift::None, 11),
              (Names{"ImgMenu", "ImgMinimizar", "ImgCerrar", "ImgVerFondoActual", "ImgCambiarFondo",
                     "ImgBuscarFondos", "ImgMostrarAyuda", "ImgRecomendado1Off",
                     "ImgRecomendado2Off", "ImgRecomendado3Off", "ImgMenu"}));
    EXPECT_EQ(walk(main, Key::Tab, Shift::Shift, 2),
              (Names{"ImgRecomendado3Off", "ImgRecomendado2Off"}));
    EXPECT_EQ(walk(main, Key::Up, Shift::None, 1), (Names{"ImgRecomendado1Off"}));
    EXPECT_EQ(walk(main, Key::Right, Shift::None, 1), (Names{"ImgRecomendado2Off"}));
    EXPECT_EQ(walk(main, Key::Home, Shift::None, 1), (Names{"ImgMenu"}));
    EXPECT_EQ(walk(main, Key::End, Shift::None, 1), (Names{"ImgRecomendado3Off"}));
}

TEST_F(Keyboard, ShiftTabFirstGoesToTheLastStop) {
    EXPECT_EQ(walk(main, Key::Tab, Shift::Shift, 1), (Names{"ImgRecomendado3Off"}));
}

TEST_F(Keyboard, TheFocusedButtonShowsTheLookThePointerGives) {
    const struct {
        int tabs;
        Names hidden;   // resting images hidden, uncovering their partners
        Names bordered; // tiles with their border
    } steps[] = {
        {1, {"ImgMenu"}, {}},
        {1, {"ImgMinimizar"}, {}},
        {2, {}, {"ImgVerFondoActual"}},
        {4, {"ImgRecomendado1Off"}, {}},
    };
    for (const auto& s : steps) {
        for (int i = 0; i < s.tabs; ++i)
            backend.key(Key::Tab);
        Names hidden, bordered;
        for (const auto& c : main.controls()) {
            if (!c->visible())
                hidden.emplace_back(c->name());
            if (c->borderStyle() == 1)
                bordered.emplace_back(c->name());
        }
        EXPECT_EQ(hidden, s.hidden) << focused(main);
        EXPECT_EQ(bordered, s.bordered) << focused(main);
    }
    // The pointer takes over: the background clears the look.
    backend.move(id, {300, 122});
    for (const auto& c : main.controls())
        EXPECT_TRUE(c->visible() && c->borderStyle() == 0) << c->name();
}

TEST_F(Keyboard, TheDottedRectangleShowsOnlyOnceTheKeyboardIsUsedAndOnTheActiveWindow) {
    // Focus given without the keyboard (as a screen reader may): the look, no rectangle.
    backend.window(id).sink->accessibleTakeFocus(3);
    EXPECT_EQ(main.control("ImgVerFondoActual")->borderStyle(), 1);
    EXPECT_TRUE(focusRects(id).empty());

    backend.key(Key::Tab);
    const base::PixelRect tile = main.control("ImgCambiarFondo")->pixelBounds();
    EXPECT_EQ(focusRects(id), (std::vector<base::PixelRect>{
                                  {tile.left + 2, tile.top + 2, tile.right - 2, tile.bottom - 2}}));
    // Only what changes repaints: the old and the new rectangles, no more.
    backend.key(Key::Tab);
    const base::PixelRect next = main.control("ImgBuscarFondos")->pixelBounds();
    const auto& invalidated = backend.window(id).invalidated;
    EXPECT_FALSE(invalidated.empty());
    for (const base::PixelRect& r : invalidated)
        EXPECT_TRUE(r.intersects(tile) || r.intersects(next)) << r.left << "," << r.top;

    // Another window active: this one shows no rectangle until it is active
    // again, and the one it showed is repainted away.
    backend.paint(id);
    Form& menu = velmora.forms().load(windows.popUpForm());
    velmora.forms().show(menu);
    const base::PixelRect shown{next.left + 2, next.top + 2, next.right - 2, next.bottom - 2};
    EXPECT_TRUE(std::ranges::any_of(backend.window(id).invalidated, [&](const base::PixelRect& r) {
        return r.intersects(shown);
    })) << "the rectangle it showed is repainted";
    EXPECT_TRUE(focusRects(id).empty());
    backend.activate(id);
    EXPECT_EQ(focusRects(id).size(), 1u);
}

TEST_F(Keyboard, AMouseUserNeverSeesAFocus) {
    for (const auto& c : main.controls()) {
        const base::PixelRect r = c->pixelBounds();
        backend.move(id, {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    }
    backend.click(id, {330, 60}); // Buscar fondos
    EXPECT_EQ(web.calls.size(), 1u);
    EXPECT_EQ(main.focusedStop(), -1);
    EXPECT_TRUE(focusRects(id).empty());
    EXPECT_TRUE(backend.focusEvents().empty());
}

TEST_F(Keyboard, EnterAndSpaceRunTheFocusedButtonAsAClickWould) {
    const struct {
        int tabs;
        Key key;
        std::string_view address; // opened, or empty
    } cases[] = {
        {6, Key::Return, app::UrlPrograma},    // Buscar fondos
        {2, Key::Space, app::UrlRecomendado1}, // the site, under its faded image
        {2, Key::Return, app::UrlRecomendado3},
    };
    size_t opened = 0;
    for (const auto& c : cases) {
        for (int i = 0; i < c.tabs; ++i)
            backend.key(Key::Tab);
        EXPECT_TRUE(backend.key(c.key));
        ASSERT_EQ(web.calls.size(), ++opened) << focused(main);
        EXPECT_EQ(web.calls.back().address, c.address);
        EXPECT_EQ(web.calls.back().owner, main.hWnd());
    }
    // Minimise, by its highlighted partner under the focus, as a click lands.
    backend.key(Key::Home);
    backend.key(Key::Tab);
    backend.key(Key::Return);
    EXPECT_EQ(main.windowState(), kMinimised);
    EXPECT_TRUE(main.control("ImgMinimizar")->visible());
}

TEST_F(Keyboard, EnterOnTheMenuButtonAndTheMenuKeysOpenTheMenu) {
    const struct {
        const char* what;
        Key key;
        Shift shift;
        std::string firstFocus;
    } cases[] = {
        {"Enter on the menu button", Key::Return, Shift::None, ""},
        {"the context-menu key", Key::Apps, Shift::None, "LblVerFondoActual"},
        {"Shift+F10", Key::F10, Shift::Shift, "LblVerFondoActual"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        velmora.forms().unload(windows.popUpForm());
        backend.activate(id);
        if (c.key == Key::Return) {
            backend.key(Key::Home);
            if (focused(main) != "ImgMenu")
                backend.key(Key::Home);
        }
        EXPECT_TRUE(backend.key(c.key, c.shift));
        Form* menu = velmora.forms().find(windows.popUpForm());
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(velmora.forms().activeForm(), menu);
        EXPECT_EQ(focused(*menu), c.firstFocus);
        EXPECT_EQ(backend.window(menu->windowId()).outer.top, backend.window(id).outer.top + 18);
    }
    // F10 alone and Alt+F4 are the system's.
    EXPECT_FALSE(backend.key(Key::F10));
    EXPECT_FALSE(backend.key(Key::F4, Shift::Alt));
}

TEST_F(Keyboard, TheArrowsMoveTheMenusOneShadeAndEnterRunsTheEntry) {
    backend.key(Key::Apps);
    Form& menu = *velmora.forms().find(windows.popUpForm());
    const auto shaded = [&menu] {
        Names names;
        for (const auto& c : menu.controls())
            if (c->kind() == ControlKind::Label && c->backColour() == ui::kEntradaSombreada)
                names.emplace_back(c->name());
        return names;
    };
    EXPECT_EQ(shaded(), (Names{"LblVerFondoActual"}));
    // The pointer shades another; the keyboard's move leaves one shade only.
    backend.move(menu.windowId(), {20, 112});
    backend.key(Key::Down);
    backend.key(Key::Down);
    EXPECT_EQ(shaded(), (Names{"LblBuscarFondos"}));
    backend.key(Key::Up);
    backend.key(Key::Up);
    backend.key(Key::Up);
    EXPECT_EQ(shaded(), (Names{"LblSalir"}));
    backend.key(Key::Down);
    backend.key(Key::Down);
    backend.key(Key::Return); // from Salir, wrapping: Ver fondo actual, Cambiar fondo
    EXPECT_EQ(dialog.shown.size(), 0u) << "without the messenger: the guard";
    ASSERT_EQ(backend.messageBoxes().size(), 1u);
    ASSERT_EQ(web.calls.size(), 1u);
    EXPECT_EQ(web.calls[0].address, app::UrlPrograma);
    EXPECT_NE(velmora.forms().find(windows.popUpForm()), nullptr)
        << "an entry leaves the menu open";
}

TEST_F(Keyboard, EscapeClosesTheMenuTheHelpWindowAndTheViewer) {
    backend.key(Key::Apps);
    EXPECT_TRUE(backend.key(Key::Escape));
    EXPECT_EQ(velmora.forms().find(windows.popUpForm()), nullptr);
    EXPECT_EQ(velmora.forms().activeForm(), &main);

    bool helpOpen = false;
    backend.whileWaiting([&] {
        helpOpen = velmora.forms().find(windows.ayuda()) != nullptr;
        backend.key(Key::Escape);
    });
    velmora.commands().mostrarAyuda();
    EXPECT_TRUE(helpOpen);
    EXPECT_EQ(velmora.forms().find(windows.ayuda()), nullptr);

    installMessenger(u"C:\\msn\\");
    velmora.commands().readMessengerFolder();
    disk.files["C:\\msn\\lvback.gif"] = sys::testing::GifBytes(30, 20);
    bool viewerOpen = false;
    backend.whileWaiting([&] {
        viewerOpen = velmora.forms().find(ui::VerImagen()) != nullptr;
        backend.key(Key::Escape);
    });
    velmora.commands().verFondoActual();
    EXPECT_TRUE(viewerOpen);
    EXPECT_EQ(velmora.forms().find(ui::VerImagen()), nullptr);
    EXPECT_FALSE(backend.key(Key::Escape)) << "the main window has no use for it";
}

TEST_F(Keyboard, TheHelpWindowsStopsShowTheirLooksAndGiveThemBack) {
    struct Seen {
        std::string focus;
        bool underlined;
        bool resting;
    };
    std::vector<Seen> seen;
    backend.whileWaiting([&] {
        Form& ayuda = *velmora.forms().find(windows.ayuda());
        for (int i = 0; i < 4; ++i) {
            backend.key(Key::Tab);
            seen.push_back({focused(ayuda), ayuda.control("LblEnlace")->fontUnderline(),
                            ayuda.control("ImgAceptar")->visible()});
        }
        backend.key(Key::Tab);
        backend.key(Key::Tab);
        backend.key(Key::Return); // Aceptar, under the focus: its highlighted partner
    });
    velmora.commands().mostrarAyuda();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].focus, "ImgLogoOstrane");
    EXPECT_TRUE(!seen[0].underlined && seen[0].resting);
    EXPECT_EQ(seen[1].focus, "LblEnlace");
    EXPECT_TRUE(seen[1].underlined && seen[1].resting);
    EXPECT_EQ(seen[2].focus, "ImgAceptar");
    EXPECT_TRUE(!seen[2].underlined && !seen[2].resting);
    EXPECT_EQ(seen[3].focus, "ImgLogoOstrane");
    EXPECT_TRUE(!seen[3].underlined && seen[3].resting);
    EXPECT_EQ(velmora.forms().find(windows.ayuda()), nullptr) << "Enter on Aceptar closed it";
}

TEST_F(Keyboard, KeysReachOnlyTheActiveEnabledWindow) {
    // A message box up: its owner is disabled and hears no key.
    bool used = true;
    backend.onMessageBox = [&](const auto&) { used = backend.key(Key::Tab); };
    velmora.forms().messageBox({"¿Sí?", "Velmora"});
    EXPECT_FALSE(used);
    EXPECT_EQ(main.focusedStop(), -1);
    // Another program in front: none of ours hears it.
    backend.switchToAnotherProgram();
    EXPECT_FALSE(backend.key(Key::Tab));
    EXPECT_EQ(main.focusedStop(), -1);
}

} // namespace
} // namespace velmora_test
