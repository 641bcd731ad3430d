// The runtime as its windows reach it: what a window tells it of itself
// (activated, leaving, gone) and the little it asks of it. The runtime
// (Forms) is the one host; a window sees no more of it than this.
#pragma once

#include "sys/forms/badge.h"

#include <functional>

namespace sys::forms {

class Backend;
class Form;
class Forms;

class WindowHost {
  public:
    // The whole runtime, for the window's handlers.
    virtual Forms& forms() = 0;
    virtual Backend& backend() = 0;

    virtual void windowActivated(Badge<Form>, Form& form) = 0;
    // Hides or minimises: gives back the input it took, hands on the activation.
    virtual void windowLeaving(Badge<Form>, Form& form) = 0;
    // Unloaded, though still on the screen: leaves the collection as well.
    virtual void windowGone(Badge<Form>, Form& form) = 0;
    // Shows it modeless, or unloads it, as the runtime's show and unload do.
    virtual void showWindow(Badge<Form>, Form& form) = 0;
    virtual void unloadWindow(Badge<Form>, Form& form) = 0;
    // Runs call(context) as a handler runs: the program busy meanwhile, and
    // what it throws shown to the user rather than let into the backend.
    virtual void runHandler(Badge<Form>, void (*call)(void*), void* context) = 0;

    // Whether no modal state keeps form from input.
    virtual bool takesInput(const Form& form) const = 0;
    virtual Form* activeForm() const = 0;
    virtual bool keyboardCues() const = 0;
    virtual void showKeyboardCues() = 0;
    virtual bool idle() const = 0;
    virtual void whenIdle(std::function<void()> task) = 0;

  protected:
    ~WindowHost() = default;
};

} // namespace sys::forms
