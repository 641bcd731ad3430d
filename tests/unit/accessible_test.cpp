// What each window tells assistive technology on the test backend: one item
// per clickable image or label, in focus order, with its Spanish name, its
// role and its rectangle (a pair's shared one); the default action clicks it,
// taking focus raises the focus event, and a window that a modal one holds
// does nothing it is asked.
#include "app_fixture.h"

#include "app/commands.h"
#include "app/web_addresses.h"
#include "sys/forms/keys.h"
#include "sys/testing/picture_bytes.h"
#include "ui/ayuda.h"
#include "ui/pop_up_form.h"
#include "ui/ver_imagen.h"

#include <string>
#include <vector>

namespace velmora_test {
namespace {

using namespace sys::forms;
using sys::testing::PixelRect;

struct Expected {
    std::string name;
    AccessibleRole role;
    base::PixelRect bounds;
};

void ExpectItems(WindowSink& sink, const std::vector<Expected>& expected) {
    const auto items = sink.accessibleItems();
    ASSERT_EQ(items.size(), expected.size());
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(items[i].name, expected[i].name);
        EXPECT_EQ(items[i].role, expected[i].role);
        EXPECT_EQ(items[i].bounds, expected[i].bounds);
        // The middle of each item is that item for a hit test.
        const base::PixelRect& b = expected[i].bounds;
        EXPECT_EQ(sink.accessibleItemAt({(b.left + b.right) / 2, (b.top + b.bottom) / 2}),
                  static_cast<int>(i));
    }
}

constexpr auto kButton = AccessibleRole::PushButton;

class Accessible : public AppTest {};

TEST_F(Accessible, TheMainWindowsItemsAndTheirDefaultActions) {
    Form& main = start();
    WindowSink& sink = *backend.window(main.windowId()).sink;
    ExpectItems(sink,
                {
                    {"Menú", kButton, {0, 0, 19, 18}},
                    {"Minimizar", kButton, {440, 0, 460, 18}},
                    {"Cerrar", kButton, {456, 0, 476, 18}},
                    {"Ver fondo actual", kButton, {16, 32, 145, 113}},
                    {"Cambiar fondo", kButton, {168, 32, 297, 113}},
                    {"Buscar fondos", kButton, {320, 32, 449, 113}},
                    {"Ayuda", kButton, {16, 133, 145, 214}},
                    {"Sitio recomendado: Sonrisas", kButton, {188, 152, 261, 193}},
                    {"Sitio recomendado: GloboMail", kButton, {275, 152, 348, 193}},
                    {"Sitio recomendado: Portalia, correo gratis", kButton, {363, 152, 436, 193}},
                });
    EXPECT_EQ(sink.accessibleItemAt({300, 122}), -1) << "bare background";
    EXPECT_EQ(sink.accessibleItemAt({457, 9}), 1) << "the strip where minimise lies over close";

    // The default action clicks, the focus event follows the focus.
    sink.accessibleDoDefault(5);
    sink.accessibleDoDefault(9);
    ASSERT_EQ(web.calls.size(), 2u);
    EXPECT_EQ(web.calls[0].address, app::UrlPrograma);
    EXPECT_EQ(web.calls[1].address, app::UrlRecomendado3);
    sink.accessibleTakeFocus(4);
    backend.key(sys::forms::Key::Tab);
    EXPECT_EQ(sink.accessibleFocus(), 5);
    using Event = sys::testing::TestBackend::FocusEvent;
    EXPECT_EQ(backend.focusEvents(),
              (std::vector<Event>{{main.windowId(), 4}, {main.windowId(), 5}}));

    // Held by a message box, the window does nothing it is asked.
    backend.onMessageBox = [&](const auto&) {
        backend.accessibleDoDefault(main.windowId(), 5);
        backend.accessibleTakeFocus(main.windowId(), 0);
    };
    velmora.forms().messageBox({"¿Sí?", "Velmora"});
    EXPECT_EQ(web.calls.size(), 2u);
    EXPECT_EQ(sink.accessibleFocus(), 5);
}

TEST_F(Accessible, TheMenuTheHelpWindowAndTheViewer) {
    Form& main = start();
    Form& menu = velmora.forms().load(windows.popUpForm());
    velmora.forms().show(menu);
    ExpectItems(*backend.window(menu.windowId()).sink,
                {
                    {"Ver fondo actual", kButton, {0, 8, 105, 25}},
                    {"Cambiar fondo", kButton, {0, 32, 105, 49}},
                    {"Buscar fondos", kButton, {0, 56, 105, 73}},
                    {"Ayuda", kButton, {0, 80, 105, 97}},
                    {"Salir", kButton, {0, 104, 105, 121}},
                });
    velmora.forms().unload(menu);

    backend.whileWaiting([&] {
        Form& ayuda = *velmora.forms().find(windows.ayuda());
        WindowSink& sink = *backend.window(ayuda.windowId()).sink;
        ExpectItems(sink, {
                              {"Ostrane Software", kButton, {40, 8, 263, 96}},
                              {"www.velmora.example", AccessibleRole::Link, {48, 136, 177, 153}},
                              {"Aceptar", kButton, {0, 176, 307, 204}},
                          });
        sink.accessibleDoDefault(1); // the link
        sink.accessibleDoDefault(2); // Aceptar closes
    });
    velmora.commands().mostrarAyuda();
    EXPECT_EQ(velmora.forms().find(windows.ayuda()), nullptr);
    ASSERT_EQ(web.calls.size(), 1u);
    EXPECT_EQ(web.calls[0].address, app::UrlPrograma);

    installMessenger(u"C:\\msn\\");
    velmora.commands().readMessengerFolder();
    disk.files["C:\\msn\\lvback.gif"] = sys::testing::GifBytes(30, 20);
    backend.whileWaiting([&] {
        Form& viewer = *velmora.forms().find(ui::VerImagen());
        WindowSink& sink = *backend.window(viewer.windowId()).sink;
        ExpectItems(sink, {{"Imagen de fondo", kButton, {0, 0, 30, 20}}});
        sink.accessibleDoDefault(0);
    });
    velmora.commands().verFondoActual();
    EXPECT_EQ(velmora.forms().find(ui::VerImagen()), nullptr);
    EXPECT_EQ(velmora.forms().activeForm(), &main);
}

TEST_F(Accessible, AnUnloadedWindowHasNoItems) {
    Form& main = start();
    // The window itself: the backend's data for it goes with the native window.
    WindowSink& sink = main;
    backend.answerNext(Answer::Yes);
    velmora.forms().unload(main);
    EXPECT_TRUE(sink.accessibleItems().empty());
    EXPECT_EQ(sink.accessibleFocus(), -1);
    sink.accessibleDoDefault(0);
    EXPECT_TRUE(web.calls.empty());
}

} // namespace
} // namespace velmora_test
