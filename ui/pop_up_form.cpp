#include "ui/pop_up_form.h"

namespace ui {

using namespace sys::forms;

namespace {

constexpr FormDesign kPopUpForm = {
    .name = "PopUpForm",
    .caption = "Form1",
    .frame = FrameKind::None,
    .showInTaskbar = false,
    .clientWidth = 1605,
    .clientHeight = 1815,
    .backColour = 0x00F9F9F9,
};

} // namespace

const FormClass& PopUpForm() {
    static const FormClass kClass{kPopUpForm, {}};
    return kClass;
}

} // namespace ui
