// A skinned button, declared once: its control (and, for a pair, the hot
// image beneath at the same rectangle), what a screen reader says of it, how
// it lights up, and what it runs. A window lists its layers topmost first,
// buttons among plain controls, and from that one list come, at compile time,
// the window's controls and its focus stops in reading order (top to bottom,
// then left to right), and at load the bindings that run each button and make
// its look follow the pointer and the keyboard's focus, through the window's
// hover tracker.
#pragma once

#include "app/commands.h"
#include "sys/forms/bindings.h"
#include "sys/forms/design.h"
#include "sys/forms/form.h"
#include "sys/forms/form_kind.h"
#include "sys/services/web_page.h"
#include "ui/raton_sobre_bas.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

namespace ui {

// What a screen reader says a click on a button does.
constexpr std::string_view ActionName(sys::forms::AccessibleRole role) {
    return role == sys::forms::AccessibleRole::Link ? "Saltar" : "Presionar";
}

// A command of the program, or a web page opened for the window: what a
// button of any window may run. A command is run on the commands the window's
// context gives it.
using Command = void (app::Commands::*)();
struct RunsCommand {
    Command command;
};
struct OpensPage {
    std::string_view page;
};
constexpr RunsCommand Runs(Command command) {
    return {command};
}
constexpr OpensPage Opens(std::string_view page) {
    return {page};
}

// What pressing a button of a window of type Self runs.
template <class Self> struct Action {
    constexpr Action() = default;
    constexpr Action(RunsCommand runs) : command(runs.command) {}
    constexpr Action(OpensPage opens) : page(opens.page) {}

    Command command = nullptr;      // a command of the program
    std::string_view page;          // or a web page, opened for this window
    void (*click)(Self&) = nullptr; // or its own handler, on a click
    void (*press)(Self&, const sys::forms::MouseEvent&) = nullptr; // or as soon as it is pressed
};

template <class Self> constexpr Action<Self> OnClick(void (*handler)(Self&)) {
    Action<Self> a;
    a.click = handler;
    return a;
}
// For a button that acts as soon as it is pressed (a menu button).
template <class Self>
constexpr Action<Self> OnPress(void (*handler)(Self&, const sys::forms::MouseEvent&)) {
    Action<Self> a;
    a.press = handler;
    return a;
}

template <class Self> struct SkinnedButton {
    sys::forms::ControlDesign control; // at rest, on top
    std::string_view partner;          // the hot image beneath, named after its picture; or none
    std::string_view spoken;           // in the window's own words
    ModoResalte look = ModoNinguno;    // how the tracker lights it up
    Action<Self> action;
    sys::forms::AccessibleRole role = sys::forms::AccessibleRole::PushButton;
};

// One layer of a window, topmost first: a plain control or a button.
template <class Self> struct Layer {
    constexpr Layer(const sys::forms::ControlDesign& plain) : control(plain) {}
    constexpr Layer(const SkinnedButton<Self>& b) : control(b.control), button(b), isButton(true) {}

    sys::forms::ControlDesign control;
    SkinnedButton<Self> button{};
    bool isButton = false;
};

template <class Self, std::size_t N>
constexpr std::size_t ControlCount(const std::array<Layer<Self>, N>& layers) {
    std::size_t n = 0;
    for (const auto& l : layers)
        n += l.isButton && !l.button.partner.empty() ? 2 : 1;
    return n;
}

template <class Self, std::size_t N>
constexpr std::size_t ButtonCount(const std::array<Layer<Self>, N>& layers) {
    return static_cast<std::size_t>(
        std::count_if(layers.begin(), layers.end(), [](const auto& l) { return l.isButton; }));
}

// The window's controls, topmost first: each pair's hot image right under it.
template <std::size_t Count, class Self, std::size_t N>
constexpr std::array<sys::forms::ControlDesign, Count>
Controls(const std::array<Layer<Self>, N>& layers) {
    std::array<sys::forms::ControlDesign, Count> controls{};
    std::size_t i = 0;
    for (const auto& l : layers) {
        controls[i++] = l.control;
        if (l.isButton && !l.button.partner.empty()) {
            sys::forms::ControlDesign hot = l.control;
            hot.name = l.button.partner;
            hot.picture = l.button.partner;
            controls[i++] = hot;
        }
    }
    return controls;
}

// The buttons' focus stops in reading order, each naming its controls by
// their index among those Controls makes.
template <std::size_t Count, class Self, std::size_t N>
constexpr std::array<sys::forms::FocusStop, Count>
FocusStops(const std::array<Layer<Self>, N>& layers) {
    struct Placed {
        SkinnedButton<Self> button;
        int control = 0;
    };
    std::array<Placed, Count> buttons{};
    std::size_t i = 0;
    int index = 0;
    for (const auto& l : layers) {
        if (l.isButton)
            buttons[i++] = {l.button, index};
        index += l.isButton && !l.button.partner.empty() ? 2 : 1;
    }
    std::sort(buttons.begin(), buttons.end(), [](const auto& a, const auto& b) {
        return a.button.control.top != b.button.control.top
                   ? a.button.control.top < b.button.control.top
                   : a.button.control.left < b.button.control.left;
    });
    std::array<sys::forms::FocusStop, Count> stops{};
    for (std::size_t j = 0; j < Count; ++j) {
        const SkinnedButton<Self>& b = buttons[j].button;
        stops[j] = {.control = buttons[j].control,
                    .partner =
                        b.partner.empty() ? sys::forms::FocusStop::kNone : buttons[j].control + 1,
                    .name = b.spoken,
                    .role = b.role,
                    .action = ActionName(b.role)};
    }
    return stops;
}

// The bindings of every button: its action on it and on its hot image, and
// its look on the pointer's move over it and on the keyboard's focus. A hot
// image reports nothing: while the pointer stays on it, the button stays lit.
// The window's variables hold its tracker; its context, the commands and the
// web pages service.
// The names come from the very layers the design's controls are made of.
template <class Self, const sys::forms::FormDesign& Design>
void BindButtons(sys::forms::Bindings<Self, Design>& on,
                 std::type_identity_t<std::span<const Layer<Self>>> layers) {
    using namespace sys::forms;
    using Control = ControlOf<Design>;
    for (const auto& l : layers) {
        if (!l.isButton)
            continue;
        const SkinnedButton<Self>& b = l.button;
        const Action<Self> a = b.action;
        for (const std::string_view name : {b.control.name, b.partner}) {
            if (name.empty())
                continue;
            if (a.press)
                on.template control<Event::MouseDown>(Control::named(name), a.press);
            else
                on.template control<Event::Click>(Control::named(name), [a](Self& self) {
                    if (a.command)
                        (self.context().commands().*a.command)();
                    else if (!a.page.empty())
                        sys::AbrirPagina(self.context().web(), self.hWnd(), a.page);
                    else if (a.click)
                        a.click(self);
                });
        }
        const Control control = Control::named(b.control.name);
        const auto index = static_cast<std::size_t>(control.index());
        const ModoResalte look = b.look;
        // A button without a look still takes the focus's light from the last one.
        if (look != ModoNinguno)
            on.template control<Event::MouseMove>(
                control, [index, look](Self& self, const MouseEvent&) {
                    Ilumina(self.variables().ratonSobreBas, self.controls()[index], look);
                });
        on.template control<Event::GotFocus>(control, [index, look](Self& self) {
            Enfoca(self.variables().ratonSobreBas, self.controls()[index], look);
        });
    }
}

// Bare background: the pointer has left every button.
template <class Self> void Apaga(Self& self) {
    Apaga(self.variables().ratonSobreBas, self.reference());
}

} // namespace ui
