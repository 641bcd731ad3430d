// The program's windows, made as the program starts: each kind of window
// reaches the commands it runs, the web pages service and the kinds it opens
// through their context, typed. The commands reach the main window, the
// viewer and the help window through the interface app/ declares.
#pragma once

#include "app/command_windows.h"
#include "ui/ayuda.h"
#include "ui/pop_up_form.h"
#include "ui/principal.h"
#include "ui/ver_imagen.h"
#include "ui/window_context.h"

namespace app {
class Velmora;
}

namespace sys {
class WebOps;
}

namespace ui {

class ProgramWindows final : public app::CommandWindows {
  public:
    // Only keeps where the program is: the windows are made before it,
    // which is given them as it is made.
    ProgramWindows(app::Velmora* program, sys::WebOps& web);

    const PrincipalKind& principal() const { return principal_; }
    const PopUpKind& popUpForm() const { return popUpForm_; }
    const AyudaKind& ayuda() const { return ayuda_; }

    const sys::forms::FormClass& mainWindow() const override { return principal_; }
    bool showPicture(sys::forms::Forms& forms, sys::forms::PictureRef picture) const override;
    void showHelp(sys::forms::Forms& forms) const override;

  private:
    WindowContext context_; // made first: the kinds are given it
    PrincipalKind principal_;
    PopUpKind popUpForm_;
    AyudaKind ayuda_;
};

} // namespace ui
