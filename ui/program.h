// The whole program: its state and commands, and the windows made over
// them, one typed object from start to end.
#pragma once

#include "app/velmora.h"
#include "sys/forms/backend.h"
#include "sys/services/services.h"
#include "ui/program_windows.h"

namespace ui {

struct Program {
    Program(sys::forms::Backend& backend, const sys::Services& services)
        : windows(&velmora, services.web), velmora(backend, services, windows) {}
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Made first: it only keeps the program, which takes it as it is made.
    ProgramWindows windows;
    app::Velmora velmora;
};

} // namespace ui
