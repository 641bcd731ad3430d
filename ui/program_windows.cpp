#include "ui/program_windows.h"

#include "ui/ayuda.h"
#include "ui/principal.h"
#include "ui/ver_imagen.h"

#include <optional>
#include <utility>

namespace ui {

namespace {

using namespace sys::forms;

class ProgramWindows final : public app::CommandWindows {
  public:
    const FormClass& mainWindow() const override { return Principal(); }

    bool showPicture(Forms& forms, const std::function<PictureRef()>& load) const override {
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
        Form& viewer =
            forms.load(VerImagen(), picture ? std::optional(picture->size()) : std::nullopt);
        if (!picture)
            return false;
        viewer.control("ImgFondo")->setPicture(std::move(picture));
        FitToPicture(viewer);
        forms.show(viewer, kModal);
        return true;
    }

    void showHelp(Forms& forms) const override { forms.show(forms.load(Ayuda()), kModal); }
};

} // namespace

const app::CommandWindows& Windows() {
    static const ProgramWindows kWindows;
    return kWindows;
}

} // namespace ui
