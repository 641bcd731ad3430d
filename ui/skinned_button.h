// A skinned button, declared once: its control (and, for a pair, the hot
// image beneath at the same rectangle), what a screen reader says of it, how
// it lights up, and what it runs. A window lists its layers topmost first,
// buttons among plain controls, and from that one list come, at compile time,
// the window's controls and its focus stops in reading order (top to bottom,
// then left to right), and at load the bindings that run each button and make
// its look follow the pointer and the keyboard's focus, through the window's
// hover tracker.
#pragma once

#include "app/velmora.h"
#include "sys/forms/design.h"
#include "sys/forms/form.h"
#include "sys/forms/form_class.h"
#include "sys/web_page.h"
#include "ui/raton_sobre_bas.h"

#include <algorithm>
#include <any>
#include <array>
#include <cstddef>
#include <iterator>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace ui {

// What pressing a button runs.
struct Action {
    void (*command)(app::Velmora&) = nullptr; // a command of the program
    std::string_view page;                    // or a web page, opened for this window
    void (*handler)(sys::forms::Form&, const sys::forms::EventArgs&) = nullptr; // or its own
    sys::forms::Event event = sys::forms::Event::Click;
};

constexpr Action Runs(void (*command)(app::Velmora&)) {
    return {.command = command};
}
constexpr Action Opens(std::string_view page) {
    return {.page = page};
}
constexpr Action OnClick(void (*handler)(sys::forms::Form&, const sys::forms::EventArgs&)) {
    return {.handler = handler};
}
// For a button that acts as soon as it is pressed (a menu button).
constexpr Action OnPress(void (*handler)(sys::forms::Form&, const sys::forms::EventArgs&)) {
    return {.handler = handler, .event = sys::forms::Event::MouseDown};
}

struct SkinnedButton {
    sys::forms::ControlDesign control; // at rest, on top
    std::string_view partner;          // the hot image beneath, named after its picture; or none
    std::string_view spoken;           // in the window's own words
    int16_t look = ModoNinguno;        // how the tracker lights it up
    Action action;
    sys::forms::AccessibleRole role = sys::forms::AccessibleRole::PushButton;
};

// One layer of a window, topmost first: a plain control or a button.
struct Layer {
    constexpr Layer(const sys::forms::ControlDesign& plain) : control(plain) {}
    constexpr Layer(const SkinnedButton& b) : control(b.control), button(b), isButton(true) {}

    sys::forms::ControlDesign control;
    SkinnedButton button{};
    bool isButton = false;
};

template <std::size_t N> constexpr std::size_t ControlCount(const std::array<Layer, N>& layers) {
    std::size_t n = 0;
    for (const Layer& l : layers)
        n += l.isButton && !l.button.partner.empty() ? 2 : 1;
    return n;
}

template <std::size_t N> constexpr std::size_t ButtonCount(const std::array<Layer, N>& layers) {
    return static_cast<std::size_t>(
        std::count_if(layers.begin(), layers.end(), [](const Layer& l) { return l.isButton; }));
}

// The window's controls, topmost first: each pair's hot image right under it.
template <std::size_t Count, std::size_t N>
constexpr std::array<sys::forms::ControlDesign, Count>
Controls(const std::array<Layer, N>& layers) {
    std::array<sys::forms::ControlDesign, Count> controls{};
    std::size_t i = 0;
    for (const Layer& l : layers) {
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

// The buttons' focus stops in reading order.
template <std::size_t Count, std::size_t N>
constexpr std::array<sys::forms::FocusStop, Count> FocusStops(const std::array<Layer, N>& layers) {
    std::array<SkinnedButton, Count> buttons{};
    std::size_t i = 0;
    for (const Layer& l : layers)
        if (l.isButton)
            buttons[i++] = l.button;
    std::sort(buttons.begin(), buttons.end(), [](const SkinnedButton& a, const SkinnedButton& b) {
        return a.control.top != b.control.top ? a.control.top < b.control.top
                                              : a.control.left < b.control.left;
    });
    std::array<sys::forms::FocusStop, Count> stops{};
    for (std::size_t j = 0; j < Count; ++j)
        stops[j] = {.control = buttons[j].control.name,
                    .partner = buttons[j].partner,
                    .name = buttons[j].spoken,
                    .role = buttons[j].role};
    return stops;
}

// The bindings of every button: its action on it and on its hot image, and
// its look on the pointer's move over it and on the keyboard's focus. A hot
// image reports nothing: while the pointer stays on it, the button stays lit.
// Variables are the window's form-level variables, holding its tracker.
template <class Variables>
std::vector<sys::forms::Binding> ButtonBindings(std::span<const Layer> layers) {
    using namespace sys::forms;
    std::vector<Binding> bindings;
    for (const Layer& l : layers) {
        if (!l.isButton)
            continue;
        const SkinnedButton& b = l.button;
        const Action a = b.action;
        const Handler run = [a](Form& self, const EventArgs& args) {
            if (a.command)
                a.command(app::Of(self));
            else if (!a.page.empty())
                sys::AbrirPagina(app::Of(self).services.web, self.hWnd(), a.page);
            else if (a.handler)
                a.handler(self, args);
        };
        bindings.push_back({b.control.name, a.event, run});
        if (!b.partner.empty())
            bindings.push_back({b.partner, a.event, run});
        const std::string_view name = b.control.name;
        const int16_t look = b.look;
        // A button without a look still takes the focus's light from the last one.
        if (look != ModoNinguno)
            bindings.push_back({name, Event::MouseMove, [name, look](Form& self, const EventArgs&) {
                                    Ilumina(self.variables<Variables>().ratonSobreBas,
                                            self.control(name), look);
                                }});
        bindings.push_back({name, Event::GotFocus, [name, look](Form& self, const EventArgs&) {
                                Enfoca(self.variables<Variables>().ratonSobreBas,
                                       self.control(name), look);
                            }});
    }
    return bindings;
}

// A window of buttons: its design, its own bindings, then its buttons'.
template <class Variables>
sys::forms::FormClass ButtonWindow(const sys::forms::FormDesign& design,
                                   std::vector<sys::forms::Binding> own,
                                   std::span<const Layer> layers) {
    std::ranges::copy(ButtonBindings<Variables>(layers), std::back_inserter(own));
    return {design, std::move(own), [] { return std::any(Variables{}); }};
}

// Bare background: the pointer has left every button.
template <class Variables> void Apaga(sys::forms::Form& self) {
    Apaga(self.variables<Variables>().ratonSobreBas, self.reference());
}

} // namespace ui
