// Who takes input and who is active among the program's windows: which
// window a modal one was shown over (its owner), how many modal states keep
// each window from input, what each modal window took, and the order in
// which the windows were active, so that a leaving window hands the
// activation to its owner or to the one active before it, never to another
// program while one of ours can take it.
//
// It only keeps the books: the runtime carries the decisions out on the
// windows and the backend.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace sys::forms {

class Form;

// A window that a modal show, a message box or a system dialog took input
// from, with the load it belonged to.
struct DisabledWindow {
    Form* form;
    uint64_t generation;
};

class Modality {
  public:
    Form* active() const { return active_; }
    // The system made form the program's active window. Answers whether it
    // was not the active one already.
    bool activated(Form& form);
    // leaving goes out of reach (unloads, hides or minimises): when it is the
    // active window it is no longer, and the answer is the window to take
    // the activation (its owner, else the one most recently active that
    // takes input), or null.
    Form* handOn(const Form& leaving);

    Form* owner(const Form& form) const;
    void setOwner(const Form& form, Form* owner);

    bool takesInput(const Form& form) const;
    // One more modal state keeps form from input; true when it took input until now.
    bool disable(const Form& form);
    // One less; true when it takes input again.
    bool enable(const Form& form);
    // What the modal window took from the others, kept until it ends.
    void hold(const Form& modal, const std::vector<DisabledWindow>& taken);
    std::vector<DisabledWindow> release(const Form& modal);

    // The window has unloaded: its owner, its counts and its place in the order go.
    void forget(const Form& form);

  private:
    struct State {
        Form* owner = nullptr; // the window a modal show put this one over
        int disabledBy = 0;    // how many modal windows or boxes keep this one disabled
        std::vector<DisabledWindow> holding; // windows this modal one disabled
    };

    std::map<const Form*, State> states_;
    std::vector<Form*> order_; // loaded windows, most recently active first
    Form* active_ = nullptr;   // the program's active window, as far as Activate goes
};

} // namespace sys::forms
