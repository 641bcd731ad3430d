#include "app/commands.h"

#include "app/background_change.h"
#include "app/failure_messages.h"
#include "app/velmora.h"
#include "app/web_addresses.h"
#include "image/picture_check.h"
#include "sys/forms/errors.h"
#include "sys/services/text.h"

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
PictureRef BackgroundPicture(Velmora& v, NotShown& notShown) {
    const std::string path = v.messenger.backgroundPath();
    sys::FileBytes bytes;
    try {
        bytes = v.services.files.readFile(path, image::kMaxPictureFileBytes + 1);
    } catch (const sys::FileError&) {
        return nullptr;
    }
    const auto examined = image::ExamineToShow(bytes);
    if (const auto* shown = std::get_if<image::ShowablePicture>(&examined))
        return v.forms.decodePicture(*shown);
    const image::PictureCheck& check = std::get<image::PictureCheck>(examined);
    if (check.verdict != image::PictureVerdict::TooLarge)
        return nullptr;
    std::uint64_t length = bytes.size();
    if (check.limit == image::PictureLimit::FileBytes) {
        try {
            length = v.services.files.holdFile(path)->size();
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
void VerFondoActual(Velmora& v) {
    if (!v.messenger.installed())
        return;
    NotShown notShown;
    PictureRef picture;
    try {
        picture = BackgroundPicture(v, notShown);
    } catch (const std::bad_alloc&) {
        notShown = {NotShown::Why::NoMemory};
    } catch (const std::exception&) {
        // No decoder to be had, or anything else: as good as no picture.
    }
    try {
        if (v.windows.showPicture(v.forms, std::move(picture)))
            return;
    } catch (const std::bad_alloc&) {
        notShown = {NotShown::Why::NoMemory};
    } catch (const std::exception&) {
    }
    TellNotShown(v.forms, notShown);
}

void CambiarFondo(Velmora& v) {
    if (!v.messenger.installed())
        return;
    sys::OpenFileName& request = v.basCommonDialog.OpenFileRequest;
    request.lpstrFilter = PictureFilter();
    request.lpstrInitialDir = v.messenger.documentsFolder();
    // The dialog is the main window's, whichever window ran the command.
    const Form* principal = v.forms.find(v.windows.mainWindow());
    sys::OpenFileResult result;
    v.forms.runSystemModal(principal, [&] {
        result = v.basCommonDialog.ShowOpenDialog(principal ? principal->hWnd() : 0, -1);
    });
    if (result.Cancelled || result.FileCount == 0 || result.FileNames.empty())
        return;
    TellUnchanged(v.forms, ChangeBackground(v, ChosenPath(result)));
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
