// The running program, made of the parts that live as long as the process:
// the forms runtime, the platform services it reaches the system through,
// the windows the commands open, the messenger and its picture, the
// open-file dialog, and the files handed over waiting for their turn. The
// windows are given it as the program starts, and reach it, typed, from
// every handler.
#pragma once

#include "app/command_windows.h"
#include "app/hand_over_queue.h"
#include "app/messenger_background.h"
#include "sys/forms/forms.h"
#include "sys/services/common_dialog.h"
#include "sys/services/services.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace app {

class Velmora;

// What becomes of the files the program is asked to open, when their turn
// comes (AbrirArchivos): given by the program's start, which sees the
// commands that this state sits under.
using HandedFilesOffer = std::function<void(Velmora& v, const std::vector<std::string>& paths)>;

class Velmora {
  public:
    Velmora(sys::forms::Backend& backend, const sys::Services& services,
            const CommandWindows& windows, HandedFilesOffer offerHanded);
    Velmora(const Velmora&) = delete;
    Velmora& operator=(const Velmora&) = delete;

    // Loads and shows the main window and handles events until every window
    // has been unloaded.
    void run();
    // Offers the files the program was asked to open once it is idle (see
    // HandOverQueue).
    void open(std::vector<std::string> paths) { handOver_.open(std::move(paths)); }

    sys::forms::Forms forms;
    sys::Services services;
    const CommandWindows& windows;
    MessengerBackground messenger;
    sys::CommonDialog basCommonDialog;

  private:
    HandOverQueue handOver_;
};

} // namespace app
