#include "tests/e2e/driver/banco_de_pruebas.h"

#include "app/velmora.h"
#include "app/web_addresses.h"
#include "sys/forms/forms.h"
#include "ui/ver_imagen.h"

#include <string_view>
#include <utility>

namespace e2e {

using namespace sys::forms;

namespace {

constexpr FontDesign kButtonFont = {.points = 10, .bold = true};

// Three wide buttons in a row, 136 x 60 pixels each.
constexpr ControlDesign kControls[] = {
    {.name = "LblVerImagen",
     .kind = ControlKind::Label,
     .left = 300,
     .top = 1200,
     .width = 2040,
     .height = 900,
     .caption = "Ver imagen",
     .backColour = 0x0080FF80,
     .foreColour = 0,
     .font = kButtonFont,
     .alignment = Alignment::Centre},
    {.name = "LblAbrirPagina",
     .kind = ControlKind::Label,
     .left = 2550,
     .top = 1200,
     .width = 2040,
     .height = 900,
     .caption = "Abrir página",
     .backColour = 0x00FFC080,
     .foreColour = 0,
     .font = kButtonFont,
     .alignment = Alignment::Centre},
    {.name = "LblElegirArchivo",
     .kind = ControlKind::Label,
     .left = 4800,
     .top = 1200,
     .width = 2040,
     .height = 900,
     .caption = "Elegir archivo",
     .backColour = 0x0080C0FF,
     .foreColour = 0,
     .font = kButtonFont,
     .alignment = Alignment::Centre},
};

// Where and how big the main window is, so that the dialog is centred over
// the same owner it will have in the program.
constexpr FormDesign kBancoDePruebas = {
    .name = "BancoDePruebas",
    .caption = "Banco de pruebas",
    .frame = FrameKind::None,
    .showInTaskbar = true,
    .left = 2880,
    .top = 2550,
    .clientWidth = 7125,
    .clientHeight = 3540,
    .backColour = 0x00E0E0E0,
    .controls = kControls,
};

// The change command's filter: one entry, then the empty entry that ends the list.
constexpr std::string_view kGifFilter{"(*.gif)\0*.gif\0\0", 16};

} // namespace

BancoDePruebas::BancoDePruebas(ResultLog& log, std::string picturePath)
    : log_(log), picturePath_(std::move(picturePath)),
      class_{kBancoDePruebas,
             {
                 {"LblVerImagen", Event::Click,
                  [this](Form& self, const EventArgs&) { LblVerImagen_Click(self); }},
                 {"LblAbrirPagina", Event::Click,
                  [this](Form& self, const EventArgs&) { LblAbrirPagina_Click(self); }},
                 {"LblElegirArchivo", Event::Click,
                  [this](Form& self, const EventArgs&) { LblElegirArchivo_Click(self); }},
             }} {}

// As the view command does it: load the window, give its image the picture, show it modally.
void BancoDePruebas::LblVerImagen_Click(Form& self) {
    Forms& forms = self.forms();
    Form& viewer = forms.load(ui::VerImagen());
    viewer.control("ImgFondo")->setPicture(forms.loadPicture(picturePath_));
    forms.show(viewer, kModal);
    log_.viewerClosed();
}

void BancoDePruebas::LblAbrirPagina_Click(Form& self) {
    sys::AbrirPagina(app::Of(self).services.web, self.hWnd(), app::UrlRecomendado3);
}

// As the change command does it, up to the dialog's result.
void BancoDePruebas::LblElegirArchivo_Click(Form& self) {
    app::Velmora& program = app::Of(self);
    sys::OpenFileName& request = program.basCommonDialog.OpenFileRequest;
    request.lpstrFilter = kGifFilter;
    request.lpstrInitialDir =
        sys::ObtenerCarpetaEspecial(program.services.folders, sys::kCsidlPersonal);
    const sys::OpenFileResult result = program.basCommonDialog.ShowOpenDialog(self.hWnd(), -1);
    log_.dialog(result, request.nMaxFile);
}

} // namespace e2e
