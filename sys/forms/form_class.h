// A kind of window the program can load, as the runtime sees it: its design
// and its handlers, each bound to one of the design's controls (or to the
// window itself) and one event. The typed side, which checks the bindings
// as the program builds, is in form_kind.h and bindings.h.
#pragma once

#include "sys/forms/design.h"
#include "sys/forms/events.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace sys::forms {

class Form;
class WindowHost;

// What a handler of each event takes after its window; `void`: nothing.
template <Event E> struct EventTraits {
    using Argument = void;
    // Events a control hears; the others are the window's own.
    static constexpr bool kOfControls = E == Event::Click || E == Event::MouseDown ||
                                        E == Event::MouseUp || E == Event::MouseMove ||
                                        E == Event::GotFocus || E == Event::LostFocus;
    static constexpr bool kOfWindows = E != Event::GotFocus && E != Event::LostFocus;
};
template <> struct EventTraits<Event::MouseDown> : EventTraits<Event::Click> {
    using Argument = const MouseEvent&;
};
template <> struct EventTraits<Event::MouseUp> : EventTraits<Event::MouseDown> {};
template <> struct EventTraits<Event::MouseMove> : EventTraits<Event::MouseDown> {};
template <> struct EventTraits<Event::KeyDown> : EventTraits<Event::Load> {
    using Argument = KeyEvent&;
};
template <> struct EventTraits<Event::Unload> : EventTraits<Event::Load> {
    using Argument = UnloadEvent&;
};
template <> struct EventTraits<Event::FilesDropped> : EventTraits<Event::Load> {
    using Argument = DroppedFiles;
};

template <class Self, class Argument> struct HandlerTaking {
    using Type = std::function<void(Self&, Argument)>;
};
template <class Self> struct HandlerTaking<Self, void> { using Type = std::function<void(Self&)>; };

// The handler of event E on a window of type Self.
template <class Self, Event E>
using HandlerOf = typename HandlerTaking<Self, typename EventTraits<E>::Argument>::Type;

// A handler as the runtime keeps it, whatever the window's type: one
// alternative per shape of argument.
using AnyHandler = std::variant<HandlerOf<Form, Event::Click>, HandlerOf<Form, Event::MouseDown>,
                                HandlerOf<Form, Event::KeyDown>, HandlerOf<Form, Event::Unload>,
                                HandlerOf<Form, Event::FilesDropped>>;

// Where a binding is, in place of a control's index in the design.
constexpr int kWindowItself = -1;

struct Binding {
    int control; // index into the design's controls, or kWindowItself
    Event event;
    AnyHandler handler;
};

class FormClass {
  public:
    virtual ~FormClass() = default;
    FormClass(const FormClass&) = delete;
    FormClass& operator=(const FormClass&) = delete;

    const FormDesign& design;
    const std::vector<Binding>& bindings() const { return bindings_; }
    // The one object of this kind that the runtime keeps for its whole life.
    virtual std::unique_ptr<Form> makeForm(WindowHost& host) const = 0;

  protected:
    FormClass(const FormDesign& design, std::vector<Binding> bindings)
        : design(design), bindings_(std::move(bindings)) {}

  private:
    std::vector<Binding> bindings_;
};

} // namespace sys::forms
