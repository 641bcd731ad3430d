// The background commands that the main window's tiles, the popup menu and a
// drop on the main window run: view, replace and look for the messenger's
// contact-list picture, and show the help window. Each command takes the
// parts of the program it uses and returns when the user is done with
// whatever it opened; Commands binds them to the running program's parts,
// and is all of the program that its windows receive.
#pragma once

#include "app/command_windows.h"
#include "app/picture_gate.h"
#include "base/native_window.h"

#include <span>
#include <string>
#include <vector>

namespace sys {
class CommonDialog;
class WebOps;
} // namespace sys

namespace app {

// Read, checked and decoded first, the messenger's picture is shown in the
// viewer; else the user is told why not.
void VerFondoActual(sys::forms::Forms& forms, MessengerBackground& messenger, sys::FileOps& files,
                    const CommandWindows& windows);
// The picture chosen in the open-file dialog, opened over the main window,
// becomes the background.
void CambiarFondo(const ChangeParts& parts, sys::CommonDialog& basCommonDialog,
                  const CommandWindows& windows);
// Both open the product's site on owner's behalf; AbrirWebPrograma runs after
// telling the user that the messenger is missing.
void BuscarFondos(sys::WebOps& web, base::NativeWindow owner);
void AbrirWebPrograma(sys::WebOps& web, base::NativeWindow owner);
void MostrarAyuda(sys::forms::Forms& forms, const CommandWindows& windows);

// The commands bound to the running program's parts, as its windows run them.
class Commands {
  public:
    // Keeps where each part is: they live as long as the program.
    Commands(const ChangeParts& parts, sys::WebOps& web, sys::CommonDialog& basCommonDialog,
             const CommandWindows& windows)
        : parts_(parts), web_(web), basCommonDialog_(basCommonDialog), windows_(windows) {}
    Commands(const Commands&) = delete;
    Commands& operator=(const Commands&) = delete;

    void verFondoActual();
    void cambiarFondo();
    void buscarFondos();
    void mostrarAyuda();
    void abrirWebPrograma();
    // See app/handed_files.h.
    void soltarArchivos(std::span<const std::string> paths);
    void abrirArchivos(const std::vector<std::string>& paths);

    // The main window's start: learns where the messenger lives, then, once
    // the program is idle, removes what a change killed half-way left.
    void readMessengerFolder();
    void removeLeftoverCopy();

  private:
    ChangeParts parts_;
    sys::WebOps& web_;
    sys::CommonDialog& basCommonDialog_;
    const CommandWindows& windows_;
};

} // namespace app
