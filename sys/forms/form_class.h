// A kind of window the program can load: its design, its handlers bound by
// control name and event, and the fresh form-level variables of each load.
#pragma once

#include "sys/forms/design.h"
#include "sys/forms/events.h"

#include <any>
#include <functional>
#include <string_view>
#include <vector>

namespace sys::forms {

class Form;

// The name that binds a handler to the window itself rather than to a control.
constexpr std::string_view kFormItself = "Form";

using Handler = std::function<void(Form& self, const EventArgs& args)>;

struct Binding {
    std::string_view control; // a control's name, or kFormItself
    Event event;
    Handler handler;
};

struct FormClass {
    const FormDesign& design;
    std::vector<Binding> bindings;
    std::function<std::any()> newVariables = [] { return std::any(); };
};

} // namespace sys::forms
