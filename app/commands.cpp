#include "app/commands.h"

#include "app/background_change.h"
#include "app/failure_messages.h"
#include "app/handed_files.h"
#include "app/messenger_background.h"
#include "app/web_addresses.h"
#include "image/picture_check.h"
#include "sys/forms/errors.h"
#include "sys/services/common_dialog.h"
#include "sys/services/text.h"
#include "sys/services/web_page.h"

#include <cstdint>
#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace app {

using namespace sys::forms;

namespace {

// The messenger's picture, read as a file handed over is (a regular file
// only, and never more than a picture may take), walked by the gate once
// and decoded; null when there is none to show, with why in `notShown`.
PictureRef BackgroundPicture(Forms& forms, const MessengerBackground& messenger,
                             sys::FileOps& files, NotShown& notShown) {
    const std::string path = messenger.backgroundPath();
    sys::FileBytes bytes;
    try {
        bytes = files.readFile(path, image::kMaxPictureFileBytes + 1);
    } catch (const sys::FileError&) {
        return nullptr;
    }
    const auto examined = image::ExamineToShow(bytes);
    if (const auto* shown = std::get_if<image::ShowablePicture>(&examined))
        return forms.decodePicture(*shown);
    const image::PictureCheck& check = std::get<image::PictureCheck>(examined);
    if (check.verdict != image::PictureVerdict::TooLarge)
        return nullptr;
    std::uint64_t length = bytes.size();
    if (check.limit == image::PictureLimit::FileBytes) {
        try {
            length = files.holdFile(path)->size();
        } catch (const sys::FileError&) {
            // the bound's figure is all there is to tell
        }
    }
    notShown = {NotShown::Why::TooLarge, path, check, length};
    return nullptr;
}

// Only the first of several chosen files counts.
std::string ChosenPath(const sys::OpenFileResult& result) {
    std::string path = result.Directory;
    if (path.empty() || path.back() != '\\')
        path += '\\';
    return path + result.FileNames.front();
}

} // namespace

// Read, checked and decoded first, so that the viewer is made at the
// picture's size. A failed load leaves the viewer loaded but hidden; the
// next view reuses it. Every failure ends in the one message box, which
// says what is known.
void VerFondoActual(Forms& forms, MessengerBackground& messenger, sys::FileOps& files,
                    const CommandWindows& windows) {
    if (!messenger.installed())
        return;
    NotShown notShown;
    PictureRef picture;
    try {
        picture = BackgroundPicture(forms, messenger, files, notShown);
    } catch (const std::bad_alloc&) {
        notShown = {NotShown::Why::NoMemory};
    } catch (const std::exception&) {
        // No decoder to be had, or anything else: as good as no picture.
    }
    try {
        if (windows.showPicture(forms, std::move(picture)))
            return;
    } catch (const std::bad_alloc&) {
        notShown = {NotShown::Why::NoMemory};
    } catch (const std::exception&) {
    }
    TellNotShown(forms, notShown);
}

void CambiarFondo(const ChangeParts& parts, sys::CommonDialog& basCommonDialog,
                  const CommandWindows& windows) {
    if (!parts.messenger.installed())
        return;
    sys::OpenFileName& request = basCommonDialog.OpenFileRequest;
    request.lpstrFilter = PictureFilter();
    request.lpstrInitialDir = parts.messenger.documentsFolder();
    // The dialog is the main window's, whichever window ran the command.
    const Form* principal = parts.forms.find(windows.mainWindow());
    sys::OpenFileResult result;
    parts.forms.runSystemModal(principal, [&] {
        result = basCommonDialog.ShowOpenDialog(principal ? principal->hWnd() : 0, -1);
    });
    if (result.Cancelled || result.FileCount == 0 || result.FileNames.empty())
        return;
    TellUnchanged(parts.forms, ChangeBackground(parts, ChosenPath(result)));
}

void BuscarFondos(sys::WebOps& web, base::NativeWindow owner) {
    sys::AbrirPagina(web, owner, UrlPrograma);
}

void MostrarAyuda(Forms& forms, const CommandWindows& windows) {
    windows.showHelp(forms);
}

void AbrirWebPrograma(sys::WebOps& web, base::NativeWindow owner) {
    sys::AbrirPagina(web, owner, UrlPrograma);
}

void Commands::verFondoActual() {
    VerFondoActual(parts_.forms, parts_.messenger, parts_.files, windows_);
}

void Commands::cambiarFondo() {
    CambiarFondo(parts_, basCommonDialog_, windows_);
}

void Commands::buscarFondos() {
    BuscarFondos(web_, MainWindowHandle(parts_.forms, windows_));
}

void Commands::mostrarAyuda() {
    MostrarAyuda(parts_.forms, windows_);
}

void Commands::abrirWebPrograma() {
    AbrirWebPrograma(web_, MainWindowHandle(parts_.forms, windows_));
}

void Commands::soltarArchivos(std::span<const std::string> paths) {
    SoltarArchivos(parts_, paths);
}

void Commands::abrirArchivos(const std::vector<std::string>& paths) {
    AbrirArchivos(parts_, paths);
}

void Commands::readMessengerFolder() {
    parts_.messenger.readFolder();
}

void Commands::removeLeftoverCopy() {
    RemoveLeftoverCopy(parts_.forms, parts_.messenger);
}

} // namespace app
