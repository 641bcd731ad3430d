/*
 * Assembles the program's long-lived parts, the later ones built from the earlier, then hands
 * control to the forms runtime.
 */
#include "app/velmora.h"

#include "app/failure_messages.h"

namespace app {

// handOver_ keeps this in its callback, which holds because a Velmora can be neither copied nor
// moved.
Velmora::Velmora(sys::forms::Backend& backend, const sys::Services& services,
                 const CommandWindows& windows)
    : forms_(backend), windows_(windows), messenger_(forms_, services, windows),
      basCommonDialog_(services.dialog),
      commands_({forms_, messenger_, services.files, services.pictures, services.parallel},
                services.web, basCommonDialog_, windows),
      handOver_(forms_,
                [this](const std::vector<std::string>& paths) { commands_.abrirArchivos(paths); }) {
    forms_.setFailureNotice(UnexpectedFailureNotice);
}

void Velmora::run() {
    forms_.run(windows_.mainWindow());
}

} // namespace app
