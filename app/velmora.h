// The running program: the forms runtime, the platform services it reaches
// the system through, and the module state that lives as long as the process.
// Every handler finds it through the window it runs on.
#pragma once

#include "app/command_windows.h"
#include "app/messenger_background.h"
#include "sys/common_dialog.h"
#include "sys/forms/forms.h"
#include "sys/services.h"

#include <deque>
#include <string>
#include <vector>

namespace app {

class Velmora {
  public:
    Velmora(sys::forms::Backend& backend, const sys::Services& services,
            const CommandWindows& windows);
    Velmora(const Velmora&) = delete;
    Velmora& operator=(const Velmora&) = delete;

    // Loads and shows the main window and handles events until every window
    // has been unloaded.
    void run();
    // Offers the files the program was asked to open once it is idle (so, at
    // start-up, once the main window shows; later, once no box, dialog or
    // modal window is up), one hand-over at a time in the order they came.
    // The same files handed over again before they are offered are offered once.
    void open(std::vector<std::string> paths);

    sys::forms::Forms forms;
    sys::Services services;
    const CommandWindows& windows;
    MessengerBackground messenger;
    sys::CommonDialog basCommonDialog;

  private:
    std::deque<std::vector<std::string>> handedOver_; // waiting to be offered, oldest first
};

// The program a window belongs to.
Velmora& Of(sys::forms::Form& form);

// Learns where the messenger lives: its installation folder as the registry
// holds it, empty when it is not installed.
void ReadMessengerFolder(Velmora& v);

} // namespace app
