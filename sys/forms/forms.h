// The forms runtime: loads and unloads windows, keeps the collection of loaded
// ones, shows them modeless or modal, tracks which of them is active, and
// offers message boxes, pictures and event pumping to the program.
//
// Each kind of window has one Form object for the runtime's whole life, loaded
// and unloaded again and again. A Form& therefore never dangles: once its
// window has unloaded, the object answers loaded() false and ignores what it
// is asked to do, until the next load builds it again from its design.
//
// The runtime decides what the system would otherwise decide differently on
// every platform: which window a modal one and a message box take input from,
// where activation goes when the active window leaves, and when the pointer's
// capture ends. Backends only carry those decisions out.
//
// It also keeps modal states one at a time: while a message box or a system
// dialog is up, no other box, dialog or modal window can start. A box that
// only tells and a modal window wait for it to end, as work that arrives from
// outside (a file handed over) waits until the program is idle; nothing asked
// for is dropped unseen.
#pragma once

#include "sys/forms/backend.h"
#include "sys/forms/badge.h"
#include "sys/forms/errors.h"
#include "sys/forms/form.h"
#include "sys/forms/form_class.h"
#include "sys/forms/form_kind.h"
#include "sys/forms/message_box.h"
#include "sys/forms/modality.h"
#include "sys/forms/window_host.h"

#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace sys::forms {

enum class ShowStyle { Modeless = 0, Modal = 1 };
constexpr ShowStyle kModeless = ShowStyle::Modeless;
constexpr ShowStyle kModal = ShowStyle::Modal;

class Forms final : public WindowHost {
  public:
    explicit Forms(Backend& backend);
    ~Forms();
    Forms(const Forms&) = delete;
    Forms& operator=(const Forms&) = delete;

    Forms& forms() override { return *this; }
    Backend& backend() override { return *backend_; }

    // Loads and shows the start-up window, then handles events until no
    // window is left loaded.
    void run(const FormClass& startup);
    // Loads and shows the start-up window, the one whose going ends the program.
    Form& start(const FormClass& startup);
    // Whether the program is on its way out: its start-up window is unloading
    // or gone (or was never shown). Work that arrives now changes nothing.
    bool ending() const;

    // Builds the window from its design and runs its Form_Load; when it is
    // loaded already, returns it as it is. The reference stays valid for the
    // runtime's life, whatever its handlers do. With a client size, a window
    // not loaded yet is made at that size rather than its design's, so that
    // one fitted to what it shows is never made and then resized.
    Form& load(const FormClass& formClass,
               std::optional<base::PixelSize> clientSize = std::nullopt);
    template <class Context, class Variables>
    FormOf<Context, Variables>& load(const FormKind<Context, Variables>& kind,
                                     std::optional<base::PixelSize> clientSize = std::nullopt) {
        // The kind made the one window of its kind.
        return static_cast<FormOf<Context, Variables>&>(
            load(static_cast<const FormClass&>(kind), clientSize));
    }
    // The loaded instance, or null.
    Form* find(const FormClass& formClass) const;
    template <class Context, class Variables>
    FormOf<Context, Variables>* find(const FormKind<Context, Variables>& kind) const {
        return static_cast<FormOf<Context, Variables>*>(find(static_cast<const FormClass&>(kind)));
    }
    // Runs Form_Unload and, unless it cancels, unloads the windows this one
    // owns and then closes it. Does nothing when the window is not loaded or
    // is unloading already.
    void unload(Form& form);
    void unload(const FormClass& formClass);
    // Does nothing for a window that is not loaded. Modal show returns once
    // the window has been unloaded or hidden; meanwhile every other window of
    // the program takes no input. Asked while a box, a system dialog or work
    // is up, a modal show waits, the window loaded and hidden, until that has
    // ended, and runs then as an idle task.
    void show(Form& form, ShowStyle style = kModeless);
    // A snapshot, in load order: safe to walk while its members unload.
    std::vector<Form*> loadedForms() const { return loaded_; }
    bool anyLoaded() const { return !loaded_.empty(); }
    Form* activeForm() const override { return modality_.active(); }
    // Owners, who takes input, and the order of activation.
    const Modality& modality() const { return modality_; }

    // Owned by the active window; every other window takes no input meanwhile.
    // While a box, a system dialog or work is up no other box can be: one
    // that only tells (an OK box) is shown once that has ended, as an idle
    // task, and answers Ok now; a question, whose asker needs its answer
    // now, throws FormsError (QuestionOverBox).
    Answer messageBox(MessageBoxRequest box);
    // Runs a system dialog owned by owner (or by no window): every other
    // window of the program takes no input until it returns. The dialog
    // itself disables its owner, as system dialogs do. While another box or
    // system dialog is up, runs nothing and answers false.
    bool runSystemModal(const Form* owner, const std::function<void()>& dialog);
    // Runs work on another thread, while the program's windows go on
    // painting, take no input and show the wait cursor; returns what work
    // returned once it has, throwing what it threw. work must touch no
    // window: it is the long part of a command, such as decoding a photo.
    // Meanwhile the session does not end: a request to end it is refused,
    // with holdReason (the program's words) shown where the system shows
    // them. Counts as a system dialog: while one is up, runs nothing and
    // answers nothing.
    template <class Work>
    auto runWorking(Work&& work, std::string_view holdReason)
        -> std::optional<std::invoke_result_t<Work&>> {
        std::optional<std::invoke_result_t<Work&>> result;
        if (!runInBackground([&] { result.emplace(work()); }, holdReason))
            return std::nullopt;
        return result;
    }
    // Whether a message box, a system dialog or work is up.
    bool systemModalUp() const { return systemModal_; }
    void pumpEvents();
    // Runs task once the events waiting now have been handled.
    void post(std::function<void()> task);
    // Runs task once the program is idle: no handler or posted task running,
    // so no modal window, message box or dialog up either. Such tasks run one
    // at a time, in the order given; those left when the program ends never run.
    void whenIdle(std::function<void()> task) override;
    bool idle() const override { return busy_ == 0; }
    // A user's picture, from bytes the gate passed; null when the system's
    // decoder makes nothing of them.
    PictureRef decodePicture(const image::ShowablePicture& picture);
    base::ScreenMetrics screen();

    // Whether focused controls show the dotted focus rectangle: only once the
    // keyboard has been used, as Windows does, so a mouse user never sees one.
    bool keyboardCues() const override { return keyboardCues_; }
    void showKeyboardCues() override;

    // What the user is told of a failure that a handler let escape (null:
    // not a std::exception), in the program's words; without them, the
    // failure's own what().
    void setFailureNotice(std::function<FailureNotice(const std::exception*)> notice) {
        failureNotice_ = std::move(notice);
    }
    // Shows what a handler let escape, and carries on.
    void reportUnexpected(const std::exception* failure);

    // What its windows tell the runtime of themselves, and ask of it.
    void windowActivated(Badge<Form>, Form& form) override;
    void windowLeaving(Badge<Form>, Form& form) override;
    void windowGone(Badge<Form>, Form& form) override;
    void showWindow(Badge<Form>, Form& form) override { show(form); }
    void unloadWindow(Badge<Form>, Form& form) override { unload(form); }
    void runHandler(Badge<Form>, void (*call)(void*), void* context) override;
    bool takesInput(const Form& form) const override { return modality_.takesInput(form); }

  private:
    // Marks the program busy while it lives: a handler, a posted task or an
    // idle task is running.
    class Busy {
      public:
        explicit Busy(Forms& forms);
        ~Busy();
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

      private:
        Forms& forms_;
    };

    bool runInBackground(const std::function<void()>& work, std::string_view holdReason);
    void scheduleIdleTask();
    void runIdleTask();

    Form& instance(const FormClass& formClass);
    // Called as a window leaves (unloads, hides or minimises) while it is the
    // active one: activates its owner, or else the one active before it.
    void handOnActivation(Form& leaving);
    std::vector<DisabledWindow> disableAllBut(const Form* spared);
    void disable(Form& form);
    void enable(const DisabledWindow& which);
    void enableAll(std::vector<DisabledWindow> which);

    Backend* backend_;
    std::vector<std::unique_ptr<Form>> instances_; // one per kind of window, never freed early
    std::vector<Form*> loaded_;                    // in load order
    Modality modality_;
    Form* startup_ = nullptr; // the window start showed
    bool closing_ = false;    // the runtime itself is going: no more handlers
    bool keyboardCues_ = false;
    bool systemModal_ = false;
    int busy_ = 0;
    std::deque<std::function<void()>> idleTasks_;
    bool idleTaskPosted_ = false;
    std::function<FailureNotice(const std::exception*)> failureNotice_;
};

} // namespace sys::forms
