// The program's shared state: learnt once at start-up, read by the commands.
#pragma once

#include <string>

namespace app {

struct Mod1 {
    // The messenger's installation folder exactly as the registry holds it,
    // trailing backslash included; empty when the messenger is not installed.
    std::string DirMessenger;
    // The file name of the messenger's contact-list background picture.
    std::string ArchivoFondo;
};

} // namespace app
