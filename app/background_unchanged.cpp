#include "app/background_unchanged.h"

#include "app/failure_messages.h"

namespace app {

using namespace sys::forms;

void TellUnchanged(Forms& forms, const std::string& why) {
    forms.messageBox({why + "\r\n\r\nEl fondo que tenías sigue como estaba.",
                      "Velmora",
                      {.icon = Icon::Exclamation}});
}

void TellNotReplaced(Forms& forms, const sys::FileError& e) {
    // The copy never leaves a half-written picture, so the old one is still there.
    TellUnchanged(forms, "No se ha podido cambiar el fondo.\r\n\r\n" + FileMessage(e));
}

} // namespace app
