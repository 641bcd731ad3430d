#include "ui/ayuda.h"

#include "app/velmora.h"
#include "app/web_addresses.h"
#include "sys/forms/forms.h"
#include "sys/forms/keys.h"
#include "sys/web_page.h"

namespace ui {

using namespace sys::forms;

namespace {

constexpr Colour kWhite = 0x00FFFFFF;
constexpr Colour kGreen = 0x00008000;

constexpr ControlDesign kControls[] = {
    // The accept bar: the resting look covers the highlighted one until the pointer comes.
    {.name = "ImgAceptar",
     .kind = ControlKind::Image,
     .left = 0,
     .top = 2640,
     .width = 4605,
     .height = 420,
     .picture = "ImgAceptar",
     .cursor = Cursor::Hand},
    {.name = "ImgAceptarOn",
     .kind = ControlKind::Image,
     .left = 0,
     .top = 2640,
     .width = 4605,
     .height = 420,
     .picture = "ImgAceptarOn",
     .cursor = Cursor::Hand},
    {.name = "LblEnlace",
     .kind = ControlKind::Label,
     .left = 720,
     .top = 2040,
     .width = 1935,
     .height = 255,
     .caption = app::HostPrograma,
     .backColour = kWhite,
     .foreColour = kGreen,
     .cursor = Cursor::Hand},
    {.name = "Label2",
     .kind = ControlKind::Label,
     .left = 720,
     .top = 1800,
     .width = 3255,
     .height = 255,
     .caption = "Más información sobre este programa en",
     .backColour = kWhite},
    {.name = "ImgLogoOstrane",
     .kind = ControlKind::Image,
     .left = 600,
     .top = 120,
     .width = 3345,
     .height = 1320,
     .picture = "ImgLogoOstrane",
     .cursor = Cursor::Hand},
    {.name = "Label1",
     .kind = ControlKind::Label,
     .left = 720,
     .top = 1440,
     .width = 3255,
     .height = 135,
     .caption = "© 2005 Ostrane Software",
     .backColour = kWhite,
     .font = {.face = "MS Serif", .points = 6},
     .alignment = Alignment::Centre},
};

constexpr FocusStop kFocusStops[] = {
    {.control = "ImgLogoOstrane", .name = "Ostrane Software"},
    {.control = "LblEnlace", .name = app::HostPrograma, .role = AccessibleRole::Link},
    {.control = "ImgAceptar", .partner = "ImgAceptarOn", .name = "Aceptar"},
};

constexpr FormDesign kAyuda = {
    .name = "Ayuda",
    .caption = "Velmora",
    .frame = FrameKind::FixedToolWindow,
    .showInTaskbar = false,
    .systemPlaced = true,
    .clientWidth = 4605,
    .clientHeight = 3195,
    .backColour = kWhite,
    .controls = kControls,
    .focusStops = kFocusStops,
};

// Only bare background reaches this handler: it undoes both hover looks.
void Form_MouseMove(Form& self, const EventArgs&) {
    self.control("LblEnlace")->setFontUnderline(false);
    self.control("ImgAceptar")->setVisible(true);
}

void LblEnlace_MouseMove(Form& self, const EventArgs&) {
    self.control("LblEnlace")->setFontUnderline(true);
}

// Uncovers the highlighted bar, which has no move handler of its own.
void ImgAceptar_MouseMove(Form& self, const EventArgs&) {
    self.control("ImgAceptar")->setVisible(false);
}

// The keyboard's focus shows the pointer's looks, and takes them away as it leaves.
void LblEnlace_LostFocus(Form& self, const EventArgs&) {
    self.control("LblEnlace")->setFontUnderline(false);
}

void ImgAceptar_LostFocus(Form& self, const EventArgs&) {
    self.control("ImgAceptar")->setVisible(true);
}

void Form_KeyDown(Form& self, const EventArgs& args) {
    if (*args.keyCode != kKeyEscape)
        return;
    *args.keyCode = 0;
    self.forms().unload(self);
}

void ImgAceptar_Click(Form& self, const EventArgs&) {
    self.forms().unload(self);
}

void ImgAceptarOn_Click(Form& self, const EventArgs&) {
    self.forms().unload(self);
}

void ImgLogoOstrane_Click(Form& self, const EventArgs&) {
    sys::AbrirPagina(app::Of(self).services.web, self.hWnd(), app::UrlEmpresa);
}

void LblEnlace_Click(Form& self, const EventArgs&) {
    sys::AbrirPagina(app::Of(self).services.web, self.hWnd(), app::UrlPrograma);
}

} // namespace

const FormClass& Ayuda() {
    static const FormClass kClass{kAyuda,
                                  {
                                      {"Form", Event::MouseMove, Form_MouseMove},
                                      {"Form", Event::KeyDown, Form_KeyDown},
                                      {"LblEnlace", Event::GotFocus, LblEnlace_MouseMove},
                                      {"LblEnlace", Event::LostFocus, LblEnlace_LostFocus},
                                      {"ImgAceptar", Event::GotFocus, ImgAceptar_MouseMove},
                                      {"ImgAceptar", Event::LostFocus, ImgAceptar_LostFocus},
                                      {"LblEnlace", Event::MouseMove, LblEnlace_MouseMove},
                                      {"ImgAceptar", Event::MouseMove, ImgAceptar_MouseMove},
                                      {"ImgAceptar", Event::Click, ImgAceptar_Click},
                                      {"ImgAceptarOn", Event::Click, ImgAceptarOn_Click},
                                      {"ImgLogoOstrane", Event::Click, ImgLogoOstrane_Click},
                                      {"LblEnlace", Event::Click, LblEnlace_Click},
                                  }};
    return kClass;
}

} // namespace ui
