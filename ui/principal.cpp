#include "ui/principal.h"

#include "app/lifecycle.h"

namespace ui {

using namespace sys::forms;

namespace {

constexpr FormDesign kPrincipal = {
    .name = "Principal",
    .caption = "Velmora",
    .frame = FrameKind::None,
    .showInTaskbar = true,
    .hasIcon = true,
    .left = 2880,
    .top = 2550,
    .clientWidth = 7125,
    .clientHeight = 3540,
    .backColour = 0x00FFCC00,
    .picture = "Principal", // one row taller than the window: its last row is cut off
};

} // namespace

const FormClass& Principal() {
    static const FormClass kClass{kPrincipal,
                                  {
                                      {"Form", Event::Load, app::Principal_Form_Load},
                                      {"Form", Event::Activate, app::Principal_Form_Activate},
                                      {"Form", Event::Unload, app::Principal_Form_Unload},
                                  }};
    return kClass;
}

} // namespace ui
