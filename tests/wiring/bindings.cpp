// A window's bindings as a program writes them, built three ways: as they
// should be, with a control's name misspelt, and with a handler bound to an
// event whose argument it does not take. Only the first may build.
#include "sys/forms/bindings.h"
#include "sys/forms/form_kind.h"

#include <utility>

namespace {

using namespace sys::forms;

constexpr ControlDesign kControls[] = {{.name = "ImgCerrar"}};
constexpr FormDesign kDesign = {.name = "Prueba", .controls = kControls};
using Self = FormKind<>::Self;

void ImgCerrar_Click(Self&) {}
void Form_Unload(Self&, UnloadEvent&) {}

} // namespace

int main() {
    Bindings<Self, kDesign> on;
#if defined(MISNAMED)
    on.control<Event::Click>("ImgCerar", ImgCerrar_Click);
#elif defined(MISSHAPEN)
    on.window<Event::Unload>(ImgCerrar_Click);
#else
    on.control<Event::Click>("ImgCerrar", ImgCerrar_Click).window<Event::Unload>(Form_Unload);
#endif
    const FormKind<> kind(std::move(on));
    return kind.bindings().empty() ? 1 : 0;
}
