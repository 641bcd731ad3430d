#include "ui/principal.h"

#include "app/commands.h"
#include "app/handed_files.h"
#include "app/velmora.h"
#include "app/web_addresses.h"
#include "sys/forms/forms.h"
#include "sys/forms/keys.h"
#include "sys/forms/rounding.h"
#include "sys/web_page.h"
#include "ui/pop_up_form.h"
#include "ui/raton_sobre_bas.h"

#include <string_view>

namespace ui {

using namespace sys::forms;

namespace {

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

// Topmost first. Each "On" partner lies under its resting image, and each
// full-colour site under its faded "Off" image, at the same rectangle. The
// minimise pair overlaps the close pair by 60 twips and lies on top of it.
constexpr ControlDesign kControls[] = {
    Imagen("ImgMinimizar", 6600, 0, 300, 270),
    Imagen("ImgMinimizarOn", 6600, 0, 300, 270),
    Imagen("ImgCerrar", 6840, 0, 300, 270), // 15 twips past the right edge
    Imagen("ImgCerrarOn", 6840, 0, 300, 270),
    Imagen("ImgMenu", 0, 0, 285, 270),
    Imagen("ImgMenuOn", 0, 0, 285, 270),
    Imagen("ImgRecomendado3Off", 5450, 2280, 1095, 615),
    Imagen("ImgRecomendado3", 5450, 2280, 1095, 615),
    Imagen("ImgRecomendado2Off", 4130, 2280, 1095, 615),
    Imagen("ImgRecomendado2", 4130, 2280, 1095, 615),
    Imagen("ImgRecomendado1Off", 2820, 2280, 1095, 615),
    Imagen("ImgRecomendado1", 2820, 2280, 1095, 615),
    Imagen("ImgMostrarAyuda", 240, 2000, 1935, 1215),
    Imagen("ImgBuscarFondos", 4800, 480, 1935, 1215),
    Imagen("ImgCambiarFondo", 2520, 480, 1935, 1215),
    Imagen("ImgVerFondoActual", 240, 480, 1935, 1215),
};

// Reading order, top to bottom and left to right; each pair is one stop.
constexpr FocusStop kFocusStops[] = {
    {.control = "ImgMenu", .partner = "ImgMenuOn", .name = "Menú"},
    {.control = "ImgMinimizar", .partner = "ImgMinimizarOn", .name = "Minimizar"},
    {.control = "ImgCerrar", .partner = "ImgCerrarOn", .name = "Cerrar"},
    {.control = "ImgVerFondoActual", .name = "Ver fondo actual"},
    {.control = "ImgCambiarFondo", .name = "Cambiar fondo"},
    {.control = "ImgBuscarFondos", .name = "Buscar fondos"},
    {.control = "ImgMostrarAyuda", .name = "Ayuda"},
    {.control = "ImgRecomendado1Off",
     .partner = "ImgRecomendado1",
     .name = "Sitio recomendado: Sonrisas"},
    {.control = "ImgRecomendado2Off",
     .partner = "ImgRecomendado2",
     .name = "Sitio recomendado: GloboMail"},
    {.control = "ImgRecomendado3Off",
     .partner = "ImgRecomendado3",
     .name = "Sitio recomendado: Portalia, correo gratis"},
};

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

// What each control's MouseMove reports to the hover tracker. The partners
// beneath report nothing: while the pointer stays on one, its resting image
// stays hidden.
struct HoverBinding {
    std::string_view control;
    int16_t modo;
};

constexpr HoverBinding kHover[] = {
    {"ImgVerFondoActual", ModoBorde},
    {"ImgCambiarFondo", ModoBorde},
    {"ImgBuscarFondos", ModoBorde},
    {"ImgMostrarAyuda", ModoBorde},
    {"ImgMinimizar", ModoOcultar},
    {"ImgCerrar", ModoOcultar},
    {"ImgMenu", ModoOcultar},
    {"ImgRecomendado1Off", ModoOcultar},
    {"ImgRecomendado2Off", ModoOcultar},
    {"ImgRecomendado3Off", ModoOcultar},
};

// The top of the popup menu below the main window's top: the menu button's height.
constexpr float kMenuDrop = 270; // twips

void Form_Load(Form& self, const EventArgs&) {
    app::ReadMessengerFolder(app::Of(self));
}

// Closes the popup menu whenever the main window is active again.
void Form_Activate(Form& self, const EventArgs&) {
    self.forms().unload(PopUpForm());
}

// Asks before ending; on anything but No unloads every window.
void Form_Unload(Form& self, const EventArgs& args) {
    Forms& forms = self.forms();
    const int answer = forms.messageBox("¿Deseas finalizar la aplicación?",
                                        kMbYesNo + kMbIconQuestion + kMbDefButton2, "Velmora");
    // Windows gives a Yes/No box no Cancel; Wine answers Escape with one, and
    // a user who escapes the question means to stay.
    if (answer == kIdNo || answer == kIdCancel) {
        *args.cancel = -1;
        return;
    }
    for (const auto& window : forms.loadedForms())
        forms.unload(*window);
}

void Form_MouseDown(Form& self, const EventArgs& args) {
    auto& v = self.variables<PrincipalVariables>();
    v.ArrastreX = RoundToInt32(args.x);
    v.ArrastreY = RoundToInt32(args.y);
}

// Over the background: clears the last highlight, and with the left button
// alone held moves the window so that the pressed point stays under the pointer.
void Form_MouseMove(Form& self, const EventArgs& args) {
    auto& v = self.variables<PrincipalVariables>();
    RatonSobre(v.ratonSobreBas, self.reference(), ModoNinguno);
    const double dx = RoundHalfEven(static_cast<double>(args.x) - v.ArrastreX);
    const double dy = RoundHalfEven(static_cast<double>(args.y) - v.ArrastreY);
    if (args.button != kLeftButton)
        return;
    // One native move for both corners: the window jumps, it never shows a
    // step taken in one direction only.
    self.move(static_cast<float>(self.left() + dx), static_cast<float>(self.top() + dy));
    self.forms().pumpEvents();
}

// The resting look comes back first, so that the restored window shows it.
void ImgMinimizar_Click(Form& self, const EventArgs&) {
    self.control("ImgMinimizar")->setVisible(true);
    self.setWindowState(kMinimised);
}

void ImgCerrar_Click(Form& self, const EventArgs&) {
    self.forms().unload(self);
}

// Any button opens the menu right under the menu button, flush with the
// window's left edge; the menu stays until this window is active again.
Form& AbreMenu(Form& self) {
    Forms& forms = self.forms();
    Form& menu = forms.load(PopUpForm());
    menu.move(self.left(), self.top() + kMenuDrop);
    forms.show(menu);
    return menu;
}

void ImgMenu_MouseDown(Form& self, const EventArgs&) {
    AbreMenu(self);
}

// The context-menu key and Shift+F10 open the menu with its first entry
// focused, so that the arrow keys go on from there.
void Form_KeyDown(Form& self, const EventArgs& args) {
    const int key = *args.keyCode;
    if (key != kKeyApps && !(key == kKeyF10 && args.shift == kShiftKey))
        return;
    *args.keyCode = 0;
    Form& menu = AbreMenu(self);
    if (menu.loaded() && self.forms().activeForm() == &menu)
        menu.setFocus("LblVerFondoActual");
}

void Form_FilesDropped(Form& self, const EventArgs& args) {
    app::SoltarArchivos(app::Of(self), *args.files);
}

Handler Ejecuta(void (*comando)(app::Velmora&)) {
    return [comando](Form& self, const EventArgs&) { comando(app::Of(self)); };
}

Handler AbrePagina(std::string_view url) {
    return [url](Form& self, const EventArgs&) {
        sys::AbrirPagina(app::Of(self).services.web, self.hWnd(), url);
    };
}

Handler Informa(std::string_view control, int16_t modo) {
    return [control, modo](Form& self, const EventArgs&) {
        RatonSobre(self.variables<PrincipalVariables>().ratonSobreBas, self.control(control), modo);
    };
}

FormClass MakePrincipal() {
    FormClass c{kPrincipal,
                {
                    {"Form", Event::Load, Form_Load},
                    {"Form", Event::Activate, Form_Activate},
                    {"Form", Event::Unload, Form_Unload},
                    {"Form", Event::MouseDown, Form_MouseDown},
                    {"Form", Event::MouseMove, Form_MouseMove},
                    {"Form", Event::KeyDown, Form_KeyDown},
                    {"Form", Event::FilesDropped, Form_FilesDropped},
                    {"ImgMinimizar", Event::Click, ImgMinimizar_Click},
                    {"ImgMinimizarOn", Event::Click, ImgMinimizar_Click},
                    {"ImgCerrar", Event::Click, ImgCerrar_Click},
                    {"ImgCerrarOn", Event::Click, ImgCerrar_Click},
                    {"ImgMenu", Event::MouseDown, ImgMenu_MouseDown},
                    {"ImgMenuOn", Event::MouseDown, ImgMenu_MouseDown},
                    {"ImgVerFondoActual", Event::Click, Ejecuta(app::VerFondoActual)},
                    {"ImgCambiarFondo", Event::Click, Ejecuta(app::CambiarFondo)},
                    {"ImgBuscarFondos", Event::Click, Ejecuta(app::BuscarFondos)},
                    {"ImgMostrarAyuda", Event::Click, Ejecuta(app::MostrarAyuda)},
                    {"ImgRecomendado1", Event::Click, AbrePagina(app::UrlRecomendado1)},
                    {"ImgRecomendado1Off", Event::Click, AbrePagina(app::UrlRecomendado1)},
                    {"ImgRecomendado2", Event::Click, AbrePagina(app::UrlRecomendado2)},
                    {"ImgRecomendado2Off", Event::Click, AbrePagina(app::UrlRecomendado2)},
                    {"ImgRecomendado3", Event::Click, AbrePagina(app::UrlRecomendado3)},
                    {"ImgRecomendado3Off", Event::Click, AbrePagina(app::UrlRecomendado3)},
                },
                [] { return std::any(PrincipalVariables{}); }};
    // The keyboard's focus shows the look the pointer gives.
    for (const HoverBinding& h : kHover) {
        c.bindings.push_back({h.control, Event::MouseMove, Informa(h.control, h.modo)});
        c.bindings.push_back({h.control, Event::GotFocus, Informa(h.control, h.modo)});
    }
    return c;
}

} // namespace

const FormClass& Principal() {
    static const FormClass kClass = MakePrincipal();
    return kClass;
}

} // namespace ui
