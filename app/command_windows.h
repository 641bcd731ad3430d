// The windows the commands open and act for. The windows layer above
// provides them; the program's state and commands know them only through
// this, and name no window of their own.
#pragma once

#include "sys/forms/form_class.h"
#include "sys/forms/forms.h"

namespace app {

class CommandWindows {
  public:
    virtual ~CommandWindows() = default;
    // The start-up window: the program runs as long as it is loaded, and the
    // commands open pages and the dialog on its behalf.
    virtual const sys::forms::FormClass& mainWindow() const = 0;
    // Loads the viewer at the picture's size, puts the picture in it and
    // shows it modal. With no picture, false: the viewer stays loaded but
    // hidden, and the next view reuses it.
    virtual bool showPicture(sys::forms::Forms& forms, sys::forms::PictureRef picture) const = 0;
    // Shows the help window, modal.
    virtual void showHelp(sys::forms::Forms& forms) const = 0;
};

// The main window's handle while it is loaded, else 0: the commands open
// pages and the dialog on its behalf, whichever window ran them.
inline base::NativeWindow MainWindowHandle(const sys::forms::Forms& forms,
                                           const CommandWindows& windows) {
    const sys::forms::Form* principal = forms.find(windows.mainWindow());
    return principal ? principal->hWnd() : 0;
}

} // namespace app
