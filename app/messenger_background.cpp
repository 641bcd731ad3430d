#include "app/messenger_background.h"

#include "app/failure_messages.h"
#include "app/web_addresses.h"
#include "sys/services/text.h"

#include <string_view>

namespace app {

namespace {

constexpr std::string_view kKeptFolder = "Velmora";
constexpr std::string_view kKeptName = "Fondo original del Messenger.gif";

} // namespace

MessengerBackground::MessengerBackground(sys::forms::Forms& forms, const sys::Services& services,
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
    TellMessengerMissing(forms_);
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

std::string MessengerBackground::documentsFolder() const {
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

std::string MessengerBackground::keptOriginalPath() const {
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

std::optional<KeepingProblem> MessengerBackground::keepingProblem(const std::string& background) {
    const std::string kept = keptOriginalPath();
    if (kept.empty())
        return KeepingProblem{KeepingProblem::Why::NoDocumentsFolder, {}, {}};
    sys::FileOps& files = services_.files;
    if (files.isFolder(kept))
        return KeepingProblem{KeepingProblem::Why::FolderInTheWay, kept, {}};
    if (files.fileExists(kept))
        return std::nullopt;
    const std::string folder = kept.substr(0, kept.size() - kKeptName.size() - 1);
    const bool folderWasThere = files.isFolder(folder);
    try {
        files.makeFolder(folder);
        files.copyFileNew(background, kept);
    } catch (const sys::FileError& e) {
        if (files.fileExists(kept) && !files.isFolder(kept))
            return std::nullopt; // kept meanwhile: it is never replaced
        if (!folderWasThere)
            files.removeEmptyFolder(folder); // nothing is left of a keep that failed
        return KeepingProblem{KeepingProblem::Why::FileFailed, {}, e};
    }
    return std::nullopt;
}

bool MessengerBackground::keepOriginal(const std::string& background) {
    if (keptOriginalWaived_ || !services_.files.fileExists(background))
        return true; // nothing (left) to keep
    const std::optional<KeepingProblem> problem = keepingProblem(background);
    if (!problem)
        return true;
    if (!AskToGoOnWithoutKeeping(forms_, *problem))
        return false;
    keptOriginalWaived_ = true;
    return true;
}

} // namespace app
