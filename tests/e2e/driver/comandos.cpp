/*
 * Defines a borderless strip of four label buttons and the event table that drives it. Loading the
 * strip brings up the main window; after that, each click runs one background command on the
 * program object found through the form, then notes its end in the result log. The buttons and
 * their handlers are joined by control name, so a name changed in the design must change in the
 * constructor's table too.
 */
#include "tests/e2e/driver/comandos.h"

#include "app/commands.h"
#include "app/velmora.h"
#include "sys/forms/forms.h"
#include "ui/principal.h"

#include <string_view>

namespace e2e {

using namespace sys::forms;

namespace {

constexpr FontDesign kButtonFont = {.points = 10, .bold = true};

// Four buttons of 112 x 40 pixels, 6 pixels apart.
constexpr ControlDesign Button(std::string_view name, std::string_view caption, int index,
                               Colour colour) {
    // Sizes are in units of 15 to the pixel: 1680 is 112 pixels and 600 is 40. The step of 1770 is
    // one width plus a gap of 90, or 6 pixels. Index 3 starts at 90 + 3 * 1770 = 5400 and ends at
    // 7080, inside the form's 7125; a fifth button would not fit.
    return {.name = name,
            .kind = ControlKind::Label,
            .left = 90 + index * 1770,
            .top = 150,
            .width = 1680,
            .height = 600,
            .caption = caption,
            .backColour = colour,
            .foreColour = 0,
            .font = kButtonFont,
            .alignment = Alignment::Centre};
}

constexpr ControlDesign kControls[] = {
    Button("LblVerFondoActual", "Ver fondo", 0, 0x0080FF80),
    Button("LblCambiarFondo", "Cambiar fondo", 1, 0x0080C0FF),
    Button("LblBuscarFondos", "Buscar fondos", 2, 0x00FFC080),
    Button("LblMostrarAyuda", "Ayuda", 3, 0x00C0C0FF),
};

// Right under the main window (192,170, 475 x 236 pixels), as wide.
constexpr FormDesign kComandos = {
    .name = "Comandos",
    .caption = "Comandos",
    .frame = FrameKind::None,
    .showInTaskbar = true,
    .left = 2880,
    .top = 6750,
    .clientWidth = 7125,
    .clientHeight = 900,
    .backColour = 0x00E0E0E0,
    .controls = kControls,
};

} // namespace

// The click handlers capture this to reach the log, so this object must outlive every form that
// uses its class.
Comandos::Comandos(ResultLog& log)
    : log_(log), class_{kComandos,
                        {
                            {"Form", Event::Load,
                             [](Form& self, const EventArgs&) {
                                 Forms& forms = self.forms();
                                 forms.show(forms.load(ui::Principal()));
                             }},
                            {"LblVerFondoActual", Event::Click,
                             [this](Form& self, const EventArgs&) {
                                 app::VerFondoActual(app::Of(self));
                                 // Logged only after the call returns, so the line marks the end
                                 // of the command, not the click. An exception leaving the command
                                 // would skip it. The other three handlers keep the same order.
                                 log_.commandEnded("VerFondoActual");
                             }},
                            {"LblCambiarFondo", Event::Click,
                             [this](Form& self, const EventArgs&) {
                                 app::CambiarFondo(app::Of(self));
                                 log_.commandEnded("CambiarFondo");
                             }},
                            {"LblBuscarFondos", Event::Click,
                             [this](Form& self, const EventArgs&) {
                                 app::BuscarFondos(app::Of(self));
                                 log_.commandEnded("BuscarFondos");
                             }},
                            {"LblMostrarAyuda", Event::Click,
                             [this](Form& self, const EventArgs&) {
                                 app::MostrarAyuda(app::Of(self));
                                 log_.commandEnded("MostrarAyuda");
                             }},
                        }} {}

} // namespace e2e
