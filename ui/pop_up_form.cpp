#include "ui/pop_up_form.h"

#include "app/commands.h"
#include "app/velmora.h"
#include "sys/forms/forms.h"
#include "sys/forms/keys.h"
#include "ui/principal.h"

#include <string_view>

namespace ui {

using namespace sys::forms;

namespace {

constexpr Colour kDarkGrey = 0x00404040;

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

// Topmost first: the frame over everything, the separators over the entries.
// Between the entries, above the first and right of them lies bare background.
constexpr ControlDesign kControls[] = {
    {.name = "Shape1",
     .kind = ControlKind::Shape,
     .left = 0,
     .top = 0,
     .width = 1605,
     .height = 1815,
     .backColour = 0x00E0E0E0, // not painted: the shape is transparent inside
     .foreColour = kDarkGrey},
    Entrada("LblSalir", 1560, "  Salir"),
    Separador("Line4", 1440),
    Separador("Line1", 360),
    Entrada("LblVerFondoActual", 120, "  Ver Fondo Actual"),
    Separador("Line3", 1080),
    Separador("Line2", 720),
    Entrada("LblBuscarFondos", 840, "  Buscar Fondos"),
    Entrada("LblCambiarFondo", 480, "  Cambiar Fondo"),
    Entrada("LblMostrarAyuda", 1200, "  Ayuda"),
};

constexpr FocusStop kFocusStops[] = {
    {.control = "LblVerFondoActual", .name = "Ver fondo actual"},
    {.control = "LblCambiarFondo", .name = "Cambiar fondo"},
    {.control = "LblBuscarFondos", .name = "Buscar fondos"},
    {.control = "LblMostrarAyuda", .name = "Ayuda"},
    {.control = "LblSalir", .name = "Salir"},
};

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
};

constexpr std::string_view kEntradas[] = {"LblVerFondoActual", "LblCambiarFondo", "LblBuscarFondos",
                                          "LblMostrarAyuda", "LblSalir"};

// Bare background clears every shade: the pointer crosses a gap between any
// two entries, so one entry at most stays shaded as it moves down the menu.
void Form_MouseMove(Form& self, const EventArgs&) {
    for (std::string_view entrada : kEntradas)
        self.control(entrada)->setBackColour(kEntradaEnReposo);
}

Handler Sombrea(std::string_view entrada) {
    return [entrada](Form& self, const EventArgs&) {
        self.control(entrada)->setBackColour(kEntradaSombreada);
    };
}

// The keyboard moves the one shaded entry.
Handler Enfoca(std::string_view entrada) {
    return [entrada](Form& self, const EventArgs& args) {
        Form_MouseMove(self, args);
        self.control(entrada)->setBackColour(kEntradaSombreada);
    };
}

void Form_KeyDown(Form& self, const EventArgs& args) {
    if (*args.keyCode != kKeyEscape)
        return;
    *args.keyCode = 0;
    self.forms().unload(self);
}

Handler Ejecuta(void (*comando)(app::Velmora&)) {
    return [comando](Form& self, const EventArgs&) { comando(app::Of(self)); };
}

// The main window asks whether to end; on Yes this menu goes with it.
void LblSalir_Click(Form& self, const EventArgs&) {
    self.forms().unload(Principal());
}

FormClass MakePopUpForm() {
    FormClass c{kPopUpForm,
                {
                    {"Form", Event::MouseMove, Form_MouseMove},
                    {"Form", Event::KeyDown, Form_KeyDown},
                    {"LblVerFondoActual", Event::Click, Ejecuta(app::VerFondoActual)},
                    {"LblCambiarFondo", Event::Click, Ejecuta(app::CambiarFondo)},
                    {"LblBuscarFondos", Event::Click, Ejecuta(app::BuscarFondos)},
                    {"LblMostrarAyuda", Event::Click, Ejecuta(app::MostrarAyuda)},
                    {"LblSalir", Event::Click, LblSalir_Click},
                }};
    for (std::string_view entrada : kEntradas) {
        c.bindings.push_back({entrada, Event::MouseMove, Sombrea(entrada)});
        c.bindings.push_back({entrada, Event::GotFocus, Enfoca(entrada)});
    }
    return c;
}

} // namespace

const FormClass& PopUpForm() {
    static const FormClass kClass = MakePopUpForm();
    return kClass;
}

} // namespace ui
