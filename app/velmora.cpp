#include "app/velmora.h"

#include "ui/principal.h"

namespace app {

Velmora::Velmora(sys::forms::Backend& backend, const sys::Services& services)
    : forms(backend), services(services), basCommonDialog(services.dialog) {
    forms.context() = this;
}

void Velmora::run() {
    forms.run(ui::Principal());
}

Velmora& Of(sys::forms::Form& form) {
    return *std::any_cast<Velmora*>(form.forms().context());
}

} // namespace app
