#include "app/commands.h"

#include "app/background_change.h"
#include "app/picture_gate.h"
#include "app/picture_limits.h"
#include "app/velmora.h"
#include "app/web_addresses.h"
#include "sys/forms/errors.h"
#include "sys/services/picture_check.h"
#include "sys/services/text.h"

#include <cstdint>
#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <utility>

namespace app {

using namespace sys::forms;

namespace {

constexpr std::string_view kNoPicture = "No tienes ninguna imagen de fondo";

// The GIF entry first, as the dialog opens; then every kind of picture the
// program makes into a GIF; then the empty entry that ends the list.
constexpr char kPictureFilterText[] =
    "(*.gif)\0*.gif\0"
    "Todas las imágenes\0*.gif;*.png;*.jpg;*.jpeg;*.bmp;*.webp\0\0";
constexpr std::string_view kPictureFilter{kPictureFilterText, sizeof kPictureFilterText - 1};

// The messenger's picture, read as a file handed over is (a regular file
// only, and never more than a picture may take); null when there is none to
// show, with why in `problem` when it is not the usual no-picture message.
PictureRef BackgroundPicture(Velmora& v, std::string& problem) {
    const std::string path = v.messenger.backgroundPath();
    sys::FileBytes bytes;
    try {
        bytes = v.services.files.readFile(path, sys::kMaxPictureFileBytes + 1);
    } catch (const sys::FileError&) {
        return nullptr;
    }
    sys::PictureCheck check = sys::ExaminePicture(bytes);
    std::uint64_t length = bytes.size();
    if (length > sys::kMaxPictureFileBytes) {
        check.verdict = sys::PictureVerdict::TooLarge;
        check.limit = sys::PictureLimit::FileBytes;
        try {
            length = v.services.files.holdFile(path)->size();
        } catch (const sys::FileError&) {
            // the bound's figure is all there is to tell
        }
    }
    if (check.verdict == sys::PictureVerdict::TooLarge) {
        problem = "Tu imagen de fondo, " + sys::QuotedPath(path) +
                  ", es demasiado grande para mostrarla: " +
                  LimitMet(check, sys::PictureUse::Show, length) + ".";
        return nullptr;
    }
    return v.forms.decodePicture(bytes);
}

// Only the first of several chosen files counts.
std::string ChosenPath(const sys::OpenFileResult& result) {
    std::string path = result.Directory;
    if (path.empty() || path.back() != '\\')
        path += '\\';
    return path + result.FileNames.front();
}

} // namespace

// A failed load leaves the viewer loaded but hidden; the next view reuses
// it. Every failure ends in the one message box, which says what is known.
void VerFondoActual(Velmora& v) {
    if (!v.messenger.installed())
        return;
    std::string problem(kNoPicture);
    try {
        if (v.windows.showPicture(v.forms, [&] { return BackgroundPicture(v, problem); }))
            return;
    } catch (const std::bad_alloc&) {
        problem = "No queda memoria libre para mostrar tu imagen de fondo. Cierra otros programas "
                  "y vuelve a probar.";
    } catch (const std::exception&) {
        // No decoder to be had, or anything else: as good as no picture.
    }
    v.forms.messageBox({problem, "Error", {.icon = Icon::Exclamation}});
}

void CambiarFondo(Velmora& v) {
    if (!v.messenger.installed())
        return;
    sys::OpenFileName& request = v.basCommonDialog.OpenFileRequest;
    request.lpstrFilter = kPictureFilter;
    request.lpstrInitialDir = v.messenger.documentsFolder();
    // The dialog is the main window's, whichever window ran the command.
    const Form* principal = v.forms.find(v.windows.mainWindow());
    sys::OpenFileResult result;
    v.forms.runSystemModal(principal, [&] {
        result = v.basCommonDialog.ShowOpenDialog(principal ? principal->hWnd() : 0, -1);
    });
    if (result.Cancelled || result.FileCount == 0 || result.FileNames.empty())
        return;
    const std::string chosen = ChosenPath(result);
    if (auto picture = DecideBackground(v, chosen))
        ReplaceBackground(v, chosen, std::move(*picture));
}

void BuscarFondos(Velmora& v) {
    sys::AbrirPagina(v.services.web, MainWindowHandle(v.forms, v.windows), UrlPrograma);
}

void MostrarAyuda(Velmora& v) {
    v.windows.showHelp(v.forms);
}

void AbrirWebPrograma(Velmora& v) {
    sys::AbrirPagina(v.services.web, MainWindowHandle(v.forms, v.windows), UrlPrograma);
}

} // namespace app
