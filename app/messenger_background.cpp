#include "app/messenger_background.h"

#include "app/failure_messages.h"
#include "app/web_addresses.h"
#include "sys/services/text.h"

#include <string_view>

namespace app {

using namespace sys::forms;

namespace {

constexpr std::string_view kMessengerMissing =
    "Para utilizar esta opción debes\r\ntener el MSN Messenger instalado";
constexpr std::string_view kKeptFolder = "Velmora";
constexpr std::string_view kKeptName = "Fondo original del Messenger.gif";

} // namespace

MessengerBackground::MessengerBackground(Forms& forms, const sys::Services& services,
                                         const CommandWindows& windows)
    : forms_(forms), services_(services), windows_(windows) {}

void MessengerBackground::readFolder() {
    mod1_.DirMessenger =
        sys::GetRegistryString(services_.registry, sys::kHkeyLocalMachine,
                               "SOFTWARE\\Microsoft\\MSNMessenger", "InstallationDirectory")
            .value_or("");
    mod1_.ArchivoFondo = "lvback.gif";
}

bool MessengerBackground::installed() {
    if (!mod1_.DirMessenger.empty())
        return true;
    forms_.messageBox({std::string(kMessengerMissing), "Velmora", {.icon = Icon::Question}});
    sys::AbrirPagina(services_.web, MainWindowHandle(forms_, windows_), UrlPrograma);
    return false;
}

// The messenger's installer ends the folder with a backslash, but the value
// is anyone's to write: with none, or with several, or with a slash, the
// picture is still the one in that folder.
std::string MessengerBackground::backgroundPath() const {
    std::string folder = mod1_.DirMessenger;
    while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/'))
        folder.pop_back();
    return folder + '\\' + mod1_.ArchivoFondo;
}

std::string MessengerBackground::documentsFolder() {
    if (documentsFolder_.empty())
        documentsFolder_ = sys::ObtenerCarpetaEspecial(services_.folders, sys::kCsidlPersonal);
    return documentsFolder_;
}

namespace {

// Where the copy is kept in that documents folder; empty without one.
std::string KeptIn(std::string documents) {
    if (documents.empty())
        return {};
    if (documents.back() != '\\')
        documents += '\\';
    return documents + std::string(kKeptFolder) + '\\' + std::string(kKeptName);
}

} // namespace

std::string MessengerBackground::keptOriginalPath() {
    return KeptIn(documentsFolder());
}

void MessengerBackground::removeLeftovers() {
    if (!mod1_.DirMessenger.empty())
        services_.files.removeLeftover(backgroundPath());
    // Asked of the shell only once a change needs the folder: the profile's
    // record of it costs nothing to read.
    const std::string kept = KeptIn(
        documentsFolder_.empty() ? services_.folders.recordedDocumentsFolder() : documentsFolder_);
    if (!kept.empty())
        services_.files.removeLeftover(kept);
}

std::string MessengerBackground::keepingProblem(const std::string& background) {
    const std::string kept = keptOriginalPath();
    if (kept.empty())
        return "Velmora no encuentra tu carpeta de documentos.";
    sys::FileOps& files = services_.files;
    if (files.isFolder(kept))
        return "Donde Velmora la guarda, " + sys::QuotedPath(kept) +
               ", hay una carpeta con ese nombre. Cámbiale el nombre si quieres que Velmora "
               "guarde la copia.";
    if (files.fileExists(kept))
        return {};
    const std::string folder = kept.substr(0, kept.size() - kKeptName.size() - 1);
    const bool folderWasThere = files.isFolder(folder);
    try {
        files.makeFolder(folder);
        files.copyFileNew(background, kept);
    } catch (const sys::FileError& e) {
        if (files.fileExists(kept) && !files.isFolder(kept))
            return {}; // kept meanwhile: it is never replaced
        if (!folderWasThere)
            files.removeEmptyFolder(folder); // nothing is left of a keep that failed
        return FileMessage(e);
    }
    return {};
}

bool MessengerBackground::keepOriginal(const std::string& background) {
    if (keptOriginalWaived_ || !services_.files.fileExists(background))
        return true; // nothing (left) to keep
    const std::string problem = keepingProblem(background);
    if (problem.empty())
        return true;
    const Answer answer = forms_.messageBox(
        {"Antes de cambiar el fondo por primera vez, Velmora guarda una copia del que traía el "
         "Messenger, y no ha podido hacerlo.\r\n\r\n" +
             problem +
             "\r\n\r\nSi cambias el fondo de todos modos, el que traía el Messenger se perderá. "
             "¿Quieres cambiarlo?",
         "Velmora",
         {Buttons::YesNo, Icon::Exclamation, DefaultButton::Second}});
    if (answer != Answer::Yes)
        return false;
    keptOriginalWaived_ = true;
    return true;
}

} // namespace app
