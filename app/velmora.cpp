#include "app/velmora.h"

#include "app/failure_messages.h"
#include "app/handed_files.h"
#include "sys/text.h"

#include <algorithm>
#include <utility>

namespace app {

Velmora::Velmora(sys::forms::Backend& backend, const sys::Services& services,
                 const CommandWindows& windows)
    : forms(backend), services(services), windows(windows), messenger(forms, services, windows),
      basCommonDialog(services.dialog) {
    forms.context() = this;
    forms.setFailureWording(FailureMessage);
}

void Velmora::run() {
    forms.run(windows.mainWindow());
}

namespace {

// Windows' file names are the same whatever the case of their letters.
bool SameFiles(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    return std::ranges::equal(a, b, sys::SameName);
}

} // namespace

void Velmora::open(std::vector<std::string> paths) {
    if (paths.empty())
        return;
    for (const auto& waiting : handedOver_)
        if (SameFiles(waiting, paths))
            return;
    handedOver_.push_back(std::move(paths));
    forms.whenIdle([this] {
        const std::vector<std::string> next = std::move(handedOver_.front());
        handedOver_.pop_front();
        AbrirArchivos(*this, next);
    });
}

Velmora& Of(sys::forms::Form& form) {
    return *std::any_cast<Velmora*>(form.forms().context());
}

void ReadMessengerFolder(Velmora& v) {
    v.messenger.readFolder();
}

} // namespace app
