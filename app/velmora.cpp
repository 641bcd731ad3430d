#include "app/velmora.h"

#include "app/failure_messages.h"

#include <utility>

namespace app {

Velmora::Velmora(sys::forms::Backend& backend, const sys::Services& services,
                 const CommandWindows& windows, HandedFilesOffer offerHanded)
    : forms(backend), services(services), windows(windows), messenger(forms, services, windows),
      basCommonDialog(services.dialog),
      handOver_(forms, [this, offer = std::move(offerHanded)](
                           const std::vector<std::string>& paths) { offer(*this, paths); }) {
    forms.setFailureNotice(UnexpectedFailureNotice);
}

void Velmora::run() {
    forms.run(windows.mainWindow());
}

} // namespace app
