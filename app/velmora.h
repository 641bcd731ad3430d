// The running program, made of the parts that live as long as the process:
// the forms runtime, the messenger and its picture, the open-file dialog,
// the commands bound to them, and the files handed over waiting for their
// turn. Its start runs it and hands it files; its windows receive its
// commands, and nothing else of it.
#pragma once

#include "app/command_windows.h"
#include "app/commands.h"
#include "app/hand_over_queue.h"
#include "app/messenger_background.h"
#include "sys/forms/forms.h"
#include "sys/services/common_dialog.h"
#include "sys/services/services.h"

#include <string>
#include <utility>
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
    // Offers the files the program was asked to open once it is idle (see
    // HandOverQueue), as AbrirArchivos.
    void open(std::vector<std::string> paths) { handOver_.open(std::move(paths)); }

    // What the windows run: given them as they are made.
    Commands& commands() { return commands_; }

    // For whoever drives the program from outside its windows (the unit
    // tests, the bench, the end-to-end driver): the runtime the windows live
    // in, what the program has learnt of the messenger, and the dialog's
    // request record, which its callers write before each dialog.
    sys::forms::Forms& forms() { return forms_; }
    const MessengerBackground& messenger() const { return messenger_; }
    sys::OpenFileName& openFileRequest() { return basCommonDialog_.OpenFileRequest; }

  private:
    sys::forms::Forms forms_;
    const CommandWindows& windows_;
    MessengerBackground messenger_;
    sys::CommonDialog basCommonDialog_;
    Commands commands_;
    HandOverQueue handOver_;
};

} // namespace app
