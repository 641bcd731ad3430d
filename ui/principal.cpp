#include "ui/principal.h"

#include "app/commands.h"
#include "app/web_addresses.h"
#include "base/rounding.h"
#include "sys/forms/forms.h"
#include "sys/forms/keys.h"
#include "ui/raton_sobre_bas.h"
#include "ui/skinned_button.h"
#include "ui/window_context.h"

#include <algorithm>
#include <string_view>

namespace ui {

using namespace sys::forms;

namespace {

using Self = PrincipalKind::Self;
using Layer = ui::Layer<Self>;
using SkinnedButton = ui::SkinnedButton<Self>;

// Every image shows its picture, named after the control, at its natural size.
constexpr ControlDesign Imagen(std::string_view name, int left, int top, int width, int height) {
    return {.name = name,
            .kind = ControlKind::Image,
            .left = left,
            .top = top,
            .width = width,
            .height = height,
            .picture = name,
            .cursor = Cursor::Hand};
}

// The top of the popup menu below the main window's top: the menu button's height.
constexpr float kMenuDrop = 270; // twips

void Form_Load(Self& self) {
    app::Commands& commands = self.context().commands();
    commands.readMessengerFolder();
    commands.removeLeftoverCopy();
}

// Closes the popup menu whenever the main window is active again.
void Form_Activate(Self& self) {
    self.forms().unload(self.context().popUpForm());
}

// Asks before ending; on Yes unloads every window. No, or the Cancel Wine
// gives Escape, keeps it.
void Form_Unload(Self& self, UnloadEvent& unload) {
    Forms& forms = self.forms();
    const Answer answer =
        forms.messageBox({"¿Deseas finalizar la aplicación?",
                          "Velmora",
                          {Buttons::YesNo, Icon::Question, DefaultButton::Second}});
    // Windows gives a Yes/No box no Cancel; Wine answers Escape with one, and
    // a user who escapes the question means to stay.
    if (answer == Answer::No || answer == Answer::Cancel) {
        unload.stay();
        return;
    }
    for (const auto& window : forms.loadedForms())
        forms.unload(*window);
}

void Form_MouseDown(Self& self, const MouseEvent& args) {
    auto& v = self.variables();
    v.ArrastreX = base::RoundToInt32(args.x);
    v.ArrastreY = base::RoundToInt32(args.y);
}

// Over the background: clears the last highlight, and with the left button
// alone held moves the window so that the pressed point stays under the pointer.
void Form_MouseMove(Self& self, const MouseEvent& args) {
    Apaga(self);
    const auto& v = self.variables();
    const double dx = base::RoundHalfEven(static_cast<double>(args.x) - v.ArrastreX);
    const double dy = base::RoundHalfEven(static_cast<double>(args.y) - v.ArrastreY);
    if (args.button != MouseButtons::Left)
        return;
    // One native move for both corners: the window jumps, it never shows a
    // step taken in one direction only.
    self.move(static_cast<float>(self.left() + dx), static_cast<float>(self.top() + dy));
    self.forms().pumpEvents();
}

// The resting look comes back first, so that the restored window shows it.
void ImgMinimizar_Click(Self& self) {
    self.control("ImgMinimizar")->setVisible(true);
    self.setWindowState(kMinimised);
}

void ImgCerrar_Click(Self& self) {
    self.forms().unload(self);
}

// Any button opens the menu right under the menu button, flush with the
// window's left edge; the menu stays until this window is active again.
Form& AbreMenu(Self& self) {
    Forms& forms = self.forms();
    Form& menu = forms.load(self.context().popUpForm());
    menu.move(self.left(), self.top() + kMenuDrop);
    forms.show(menu);
    return menu;
}

void ImgMenu_MouseDown(Self& self, const MouseEvent&) {
    AbreMenu(self);
}

// The context-menu key and Shift+F10 open the menu with its first entry
// focused, so that the arrow keys go on from there.
void Form_KeyDown(Self& self, KeyEvent& key) {
    const Key code = key.keyCode();
    if (code != Key::Apps && !(code == Key::F10 && key.shift() == Shift::Shift))
        return;
    key.consume();
    Form& menu = AbreMenu(self);
    if (menu.loaded() && self.forms().activeForm() == &menu)
        menu.setFocusStop(0); // its first entry, at the top
}

void Form_FilesDropped(Self& self, DroppedFiles files) {
    self.context().commands().soltarArchivos(files);
}

// Topmost first. Each "On" hot image lies under its resting image, and each
// full-colour site under its faded "Off" image, at the same rectangle. The
// minimise pair overlaps the close pair by 60 twips and lies on top of it.
constexpr auto kLayers = std::to_array<Layer>({
    {{Imagen("ImgMinimizar", 6600, 0, 300, 270), "ImgMinimizarOn", "Minimizar", ModoOcultar,
      OnClick(ImgMinimizar_Click)}},
    {{Imagen("ImgCerrar", 6840, 0, 300, 270), "ImgCerrarOn", "Cerrar", ModoOcultar,
      OnClick(ImgCerrar_Click)}}, // 15 twips past the right edge
    {{Imagen("ImgMenu", 0, 0, 285, 270), "ImgMenuOn", "Menú", ModoOcultar,
      OnPress(ImgMenu_MouseDown)}},
    {{Imagen("ImgRecomendado3Off", 5450, 2280, 1095, 615), "ImgRecomendado3",
      "Sitio recomendado: Portalia, correo gratis", ModoOcultar, Opens(app::UrlRecomendado3)}},
    {{Imagen("ImgRecomendado2Off", 4130, 2280, 1095, 615), "ImgRecomendado2",
      "Sitio recomendado: GloboMail", ModoOcultar, Opens(app::UrlRecomendado2)}},
    {{Imagen("ImgRecomendado1Off", 2820, 2280, 1095, 615), "ImgRecomendado1",
      "Sitio recomendado: Sonrisas", ModoOcultar, Opens(app::UrlRecomendado1)}},
    {{Imagen("ImgMostrarAyuda", 240, 2000, 1935, 1215), "", "Ayuda", ModoBorde,
      Runs(&app::Commands::mostrarAyuda)}},
    {{Imagen("ImgBuscarFondos", 4800, 480, 1935, 1215), "", "Buscar fondos", ModoBorde,
      Runs(&app::Commands::buscarFondos)}},
    {{Imagen("ImgCambiarFondo", 2520, 480, 1935, 1215), "", "Cambiar fondo", ModoBorde,
      Runs(&app::Commands::cambiarFondo)}},
    {{Imagen("ImgVerFondoActual", 240, 480, 1935, 1215), "", "Ver fondo actual", ModoBorde,
      Runs(&app::Commands::verFondoActual)}},
});

constexpr auto kControls = Controls<ControlCount(kLayers)>(kLayers);
constexpr auto kFocusStops = FocusStops<ButtonCount(kLayers)>(kLayers);

constexpr FormDesign kPrincipal = {
    .name = "Principal",
    .caption = "Velmora",
    .frame = FrameKind::None,
    .showInTaskbar = true,
    .hasIcon = true,
    .left = 2880,
    .top = 2550,
    .clientWidth = 7125,
    .clientHeight = 3540,
    .backColour = 0x00FFCC00,
    .picture = "Principal", // one row taller than the window: its last row is cut off
    .controls = kControls,
    .focusStops = kFocusStops,
};

} // namespace

PrincipalKind MakePrincipal(WindowContext& context) {
    Bindings<Self, kPrincipal> on;
    on.window<Event::Load>(Form_Load)
        .window<Event::Activate>(Form_Activate)
        .window<Event::Unload>(Form_Unload)
        .window<Event::MouseDown>(Form_MouseDown)
        .window<Event::MouseMove>(Form_MouseMove)
        .window<Event::KeyDown>(Form_KeyDown)
        .window<Event::FilesDropped>(Form_FilesDropped);
    BindButtons(on, kLayers);
    return {context, std::move(on)};
}

} // namespace ui
