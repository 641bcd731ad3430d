#include "app/handed_files.h"

#include "app/background_change.h"
#include "app/background_unchanged.h"
#include "app/picture_gate.h"
#include "app/velmora.h"
#include "sys/services/text.h"

#include <string_view>
#include <utility>

namespace app {

using namespace sys::forms;

namespace {

// One file is what the program takes; anything else is told and ignored.
bool OneFile(Velmora& v, std::span<const std::string> paths, std::string_view verb) {
    if (paths.size() == 1)
        return true;
    if (paths.empty())
        TellUnchanged(v.forms, "Lo que has " + std::string(verb) +
                                   " no es un archivo. Velmora solo admite una imagen.");
    else
        TellUnchanged(v.forms, "Has " + std::string(verb) + " " + std::to_string(paths.size()) +
                                   " archivos, y Velmora solo admite uno: la imagen que quieras de "
                                   "fondo.");
    return false;
}

} // namespace

void SoltarArchivos(Velmora& v, std::span<const std::string> paths) {
    if (!v.messenger.installed() || !OneFile(v, paths, "soltado"))
        return;
    if (auto picture = DecideBackground(v, paths.front()))
        ReplaceBackground(v, paths.front(), std::move(*picture));
}

void AbrirArchivos(Velmora& v, const std::vector<std::string>& paths) {
    if (paths.empty() || v.forms.ending())
        return; // nothing asked, or the program is ending
    if (!v.messenger.installed() || !OneFile(v, paths, "abierto con Velmora"))
        return;
    // Decided first: no question is asked whose Yes could end in a refusal.
    auto picture = DecideBackground(v, paths.front());
    if (!picture)
        return;
    const Answer answer = v.forms.messageBox(
        {"¿Quieres poner " + sys::QuotedPath(paths.front()) + " como fondo del MSN Messenger?",
         "Velmora",
         {Buttons::YesNo, Icon::Question}});
    if (answer == Answer::Yes)
        ReplaceBackground(v, paths.front(), std::move(*picture));
}

} // namespace app
