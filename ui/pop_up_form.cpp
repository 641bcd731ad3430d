#include "ui/pop_up_form.h"

#include "app/commands.h"
#include "sys/forms/forms.h"
#include "ui/skinned_button.h"
#include "ui/window_context.h"

#include <algorithm>
#include <string_view>

namespace ui {

using namespace sys::forms;

namespace {

using Self = PopUpKind::Self;
using Layer = ui::Layer<Self>;
using SkinnedButton = ui::SkinnedButton<Self>;

constexpr base::Colour kDarkGrey = 0x00404040;

// An entry: opaque, dark-grey text indented by its caption's two spaces.
constexpr ControlDesign Entrada(std::string_view name, int top, std::string_view caption) {
    return {.name = name,
            .kind = ControlKind::Label,
            .left = 0,
            .top = top,
            .width = 1575,
            .height = 255,
            .caption = caption,
            .backColour = kEntradaEnReposo,
            .foreColour = kDarkGrey,
            .cursor = Cursor::Hand};
}

// A separator on the last pixel row of the entry above it.
constexpr ControlDesign Separador(std::string_view name, int y) {
    return {.name = name,
            .kind = ControlKind::Line,
            .left = 40,
            .top = y,
            .x2 = 1560,
            .y2 = y,
            .foreColour = kDarkGrey};
}

// The main window asks whether to end; on Yes this menu goes with it.
void LblSalir_Click(Self& self) {
    self.forms().unload(self.context().principal());
}

// Bare background takes the shade off: the pointer crosses a gap between any
// two entries, so one entry at most stays shaded as it moves down the menu.
void Form_MouseMove(Self& self, const MouseEvent&) {
    Apaga(self);
}

// Topmost first: the frame over everything, the separators over the entries.
// Between the entries, above the first and right of them lies bare background.
constexpr auto kLayers = std::to_array<Layer>({
    ControlDesign{.name = "Shape1",
                  .kind = ControlKind::Shape,
                  .left = 0,
                  .top = 0,
                  .width = 1605,
                  .height = 1815,
                  .backColour = 0x00E0E0E0, // not painted: the shape is transparent inside
                  .foreColour = kDarkGrey},
    SkinnedButton{Entrada("LblSalir", 1560, "  Salir"), "", "Salir", ModoSombrear,
                  OnClick(LblSalir_Click)},
    Separador("Line4", 1440),
    Separador("Line1", 360),
    SkinnedButton{Entrada("LblVerFondoActual", 120, "  Ver Fondo Actual"), "", "Ver fondo actual",
                  ModoSombrear, Runs(&app::Commands::verFondoActual)},
    Separador("Line3", 1080),
    Separador("Line2", 720),
    SkinnedButton{Entrada("LblBuscarFondos", 840, "  Buscar Fondos"), "", "Buscar fondos",
                  ModoSombrear, Runs(&app::Commands::buscarFondos)},
    SkinnedButton{Entrada("LblCambiarFondo", 480, "  Cambiar Fondo"), "", "Cambiar fondo",
                  ModoSombrear, Runs(&app::Commands::cambiarFondo)},
    SkinnedButton{Entrada("LblMostrarAyuda", 1200, "  Ayuda"), "", "Ayuda", ModoSombrear,
                  Runs(&app::Commands::mostrarAyuda)},
});

constexpr auto kControls = Controls<ControlCount(kLayers)>(kLayers);
constexpr auto kFocusStops = FocusStops<ButtonCount(kLayers)>(kLayers);

constexpr FormDesign kPopUpForm = {
    .name = "PopUpForm",
    .caption = "Form1",
    .frame = FrameKind::None,
    .showInTaskbar = false,
    .clientWidth = 1605,
    .clientHeight = 1815,
    .backColour = 0x00F9F9F9,
    .controls = kControls,
    .focusStops = kFocusStops,
    .closesOnEscape = true,
};

} // namespace

PopUpKind MakePopUpForm(WindowContext& context) {
    Bindings<Self, kPopUpForm> on;
    on.window<Event::MouseMove>(Form_MouseMove);
    BindButtons(on, kLayers);
    return {context, std::move(on)};
}

} // namespace ui
