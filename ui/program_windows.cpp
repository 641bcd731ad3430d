#include "ui/program_windows.h"

#include "sys/forms/forms.h"

#include <optional>
#include <utility>

namespace ui {

using namespace sys::forms;

ProgramWindows::ProgramWindows(app::Velmora* program, sys::WebOps& web)
    : context_(program, web, &principal_, &popUpForm_), principal_(MakePrincipal(context_)),
      popUpForm_(MakePopUpForm(context_)), ayuda_(MakeAyuda(context_)) {}

bool ProgramWindows::showPicture(Forms& forms, PictureRef picture) const {
    // Made at the picture's size; loaded whatever there is to show, and left
    // so, hidden, with no picture.
    Form& viewer = forms.load(VerImagen(), picture ? std::optional(picture->size()) : std::nullopt);
    if (!picture)
        return false;
    viewer.control("ImgFondo")->setPicture(std::move(picture));
    // Its activation fits it to the picture, before it is first painted.
    forms.show(viewer, kModal);
    return true;
}

void ProgramWindows::showHelp(Forms& forms) const {
    forms.show(forms.load(ayuda_), kModal);
}

} // namespace ui
