// The running program: the forms runtime, the platform services it reaches
// the system through, and the module state that lives as long as the process.
// Every handler finds it through the window it runs on.
#pragma once

#include "app/mod1.h"
#include "sys/common_dialog.h"
#include "sys/forms/forms.h"
#include "sys/services.h"
#include "ui/raton_sobre_bas.h"

#include <string>
#include <vector>

namespace app {

class Velmora {
  public:
    Velmora(sys::forms::Backend& backend, const sys::Services& services);
    Velmora(const Velmora&) = delete;
    Velmora& operator=(const Velmora&) = delete;

    // Loads and shows the main window and handles events until every window
    // has been unloaded.
    void run();
    // Offers the files the program was asked to open, once the events
    // waiting now are handled (so, at start-up, once the main window shows).
    void open(std::vector<std::string> paths);

    sys::forms::Forms forms;
    sys::Services services;
    Mod1 mod1;
    ui::RatonSobreBas ratonSobreBas; // the main window's hover tracker
    sys::CommonDialog basCommonDialog;
};

// The program a window belongs to.
Velmora& Of(sys::forms::Form& form);

} // namespace app
