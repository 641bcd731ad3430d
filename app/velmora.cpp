#include "app/velmora.h"

#include "app/handed_files.h"
#include "ui/principal.h"

#include <utility>

namespace app {

Velmora::Velmora(sys::forms::Backend& backend, const sys::Services& services)
    : forms(backend), services(services), basCommonDialog(services.dialog) {
    forms.context() = this;
}

void Velmora::run() {
    forms.run(ui::Principal());
}

void Velmora::open(std::vector<std::string> paths) {
    if (!paths.empty())
        forms.post([this, paths = std::move(paths)] { AbrirArchivos(*this, paths); });
}

Velmora& Of(sys::forms::Form& form) {
    return *std::any_cast<Velmora*>(form.forms().context());
}

} // namespace app
