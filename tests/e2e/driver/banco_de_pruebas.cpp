#include "tests/e2e/driver/banco_de_pruebas.h"

#include "sys/forms/forms.h"

#include <string_view>

namespace e2e {

using namespace sys::forms;

namespace {

constexpr FontDesign kButtonFont = {.points = 10, .bold = true};

// One wide button, 136 x 60 pixels, at the right.
constexpr ControlDesign kControls[] = {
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

BancoDePruebas::BancoDePruebas(ResultLog& log, const sys::Services& services)
    : log_(log), services_(services), basCommonDialog_(services.dialog), kind_(MakeKind(*this)) {}

BancoDePruebas::Kind BancoDePruebas::MakeKind(BancoDePruebas& bench) {
    return {bench, Bindings<Kind::Self, kBancoDePruebas>().control<Event::Click>(
                       "LblElegirArchivo",
                       [](Kind::Self& self) { self.context().LblElegirArchivo_Click(self); })};
}

// As the change command does it, up to the dialog's result.
void BancoDePruebas::LblElegirArchivo_Click(Form& self) {
    sys::OpenFileName& request = basCommonDialog_.OpenFileRequest;
    request.lpstrFilter = kGifFilter;
    request.lpstrInitialDir = sys::ObtenerCarpetaEspecial(services_.folders, sys::kCsidlPersonal);
    sys::OpenFileResult result;
    self.forms().runSystemModal(&self,
                                [&] { result = basCommonDialog_.ShowOpenDialog(self.hWnd(), -1); });
    log_.dialog(result, request.nMaxFile);
}

} // namespace e2e
