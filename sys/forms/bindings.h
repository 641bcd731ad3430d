// A window's handlers, bound where the compiler can check them: a binding
// names a control of the very design it is for, and its handler has the
// shape of its event, or the program does not build.
//
//     Bindings<Self, kDesign> on;
//     on.window<Event::Unload>(Form_Unload);            // void(Self&, UnloadEvent&)
//     on.control<Event::Click>("ImgCerrar", ImgCerrar_Click); // void(Self&)
#pragma once

#include "sys/forms/design.h"
#include "sys/forms/errors.h"
#include "sys/forms/form_class.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sys::forms {

namespace detail {
// Not constexpr, so that reaching it stops the build with its name in the error.
inline void ThisBindingNamesNoControlOfItsDesign() {}
} // namespace detail

// A control of Design, named in a binding: the name is looked up as the
// program builds, and one the design lacks does not build.
template <const FormDesign& Design> class ControlOf {
  public:
    consteval ControlOf(const char* name) : index_(IndexOf(name)) {
        if (index_ == kWindowItself)
            detail::ThisBindingNamesNoControlOfItsDesign();
    }
    int index() const { return index_; }

    // For names taken from the design's own source (a window whose controls
    // and bindings are made from one list): throws FormsError (NoSuchControl)
    // when it is not there.
    static ControlOf named(std::string_view name) {
        const int index = IndexOf(name);
        if (index == kWindowItself)
            throw FormsError(FormsFailure::NoSuchControl,
                             "a binding names a control its design lacks: " + std::string(name));
        return ControlOf(index);
    }

  private:
    explicit ControlOf(int index) : index_(index) {}

    static constexpr int IndexOf(std::string_view name) {
        for (std::size_t i = 0; i < Design.controls.size(); ++i)
            if (Design.controls[i].name == name)
                return static_cast<int>(i);
        return kWindowItself;
    }

    int index_;
};

template <class Self, const FormDesign& Design> class Bindings {
  public:
    // An event of the window itself, not of one of its controls.
    template <Event E>
    requires(EventTraits<E>::kOfWindows) Bindings& window(HandlerOf<Self, E> handler) & {
        return add(kWindowItself, E, std::move(handler));
    }

    template <Event E>
    requires(EventTraits<E>::kOfControls) Bindings& control(ControlOf<Design> control,
                                                            HandlerOf<Self, E> handler) & {
        return add(control.index(), E, std::move(handler));
    }

    // The same on a list being made in one expression.
    template <Event E>
    requires(EventTraits<E>::kOfWindows) Bindings && window(HandlerOf<Self, E> handler) && {
        return std::move(window<E>(std::move(handler)));
    }
    template <Event E>
    requires(EventTraits<E>::kOfControls) Bindings &&
        control(ControlOf<Design> control, HandlerOf<Self, E> handler) && {
        return std::move(this->control<E>(control, std::move(handler)));
    }

    std::vector<Binding> take() && { return std::move(bindings_); }

  private:
    template <class Handler> Bindings& add(int control, Event event, Handler handler) {
        bindings_.push_back({control, event, Erased(std::move(handler))});
        return *this;
    }

    // The window is always of the kind these bindings were made for.
    static AnyHandler Erased(std::function<void(Self&)> h) {
        return HandlerOf<Form, Event::Click>(
            [h = std::move(h)](Form& self) { h(static_cast<Self&>(self)); });
    }
    template <class Argument> static AnyHandler Erased(std::function<void(Self&, Argument)> h) {
        return std::function<void(Form&, Argument)>(
            [h = std::move(h)](Form& self, Argument argument) {
                h(static_cast<Self&>(self), std::forward<Argument>(argument));
            });
    }

    std::vector<Binding> bindings_;
};

} // namespace sys::forms
