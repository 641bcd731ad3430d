#include "app/lifecycle.h"

#include "app/velmora.h"
#include "ui/pop_up_form.h"

namespace app {

using namespace sys::forms;

void Principal_Form_Load(Form& self, const EventArgs&) {
    Velmora& v = Of(self);
    v.mod1.DirMessenger =
        sys::GetRegistryString(v.services.registry, sys::kHkeyLocalMachine,
                               "SOFTWARE\\Microsoft\\MSNMessenger", "InstallationDirectory")
            .value_or("");
    v.mod1.ArchivoFondo = "lvback.gif";
}

void Principal_Form_Activate(Form& self, const EventArgs&) {
    self.forms().unload(ui::PopUpForm());
}

void Principal_Form_Unload(Form& self, const EventArgs& args) {
    Forms& forms = self.forms();
    const int answer = forms.messageBox("¿Deseas finalizar la aplicación?",
                                        kMbYesNo + kMbIconQuestion + kMbDefButton2, "Velmora");
    // Windows gives a Yes/No box no Cancel; Wine answers Escape with one, and
    // a user who escapes the question means to stay.
    if (answer == kIdNo || answer == kIdCancel) {
        *args.cancel = -1;
        return;
    }
    for (const auto& window : forms.loadedForms())
        forms.unload(*window);
}

} // namespace app
