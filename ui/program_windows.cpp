#include "ui/program_windows.h"

#include "sys/forms/forms.h"

#include <optional>
#include <utility>

namespace ui {

using namespace sys::forms;

ProgramWindows::ProgramWindows(app::Velmora* program)
    : context_(program, &principal_, &popUpForm_), principal_(MakePrincipal(context_)),
      popUpForm_(MakePopUpForm(context_)), ayuda_(MakeAyuda(context_)) {}

bool ProgramWindows::showPicture(Forms& forms, const std::function<PictureRef()>& load) const {
    // Read first, so that the viewer is made at the picture's size. It is
    // loaded whatever the reading gives, and stays so, hidden, with no
    // picture to show.
    PictureRef picture;
    try {
        picture = load();
    } catch (...) {
        forms.load(VerImagen());
        throw;
    }
    Form& viewer = forms.load(VerImagen(), picture ? std::optional(picture->size()) : std::nullopt);
    if (!picture)
        return false;
    viewer.control("ImgFondo")->setPicture(std::move(picture));
    FitToPicture(viewer);
    forms.show(viewer, kModal);
    return true;
}

void ProgramWindows::showHelp(Forms& forms) const {
    forms.show(forms.load(ayuda_), kModal);
}

} // namespace ui
