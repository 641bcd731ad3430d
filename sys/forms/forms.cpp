#include "sys/forms/forms.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace sys::forms {

Forms::Forms(Backend& backend) : backend_(&backend) {}

Forms::~Forms() {
    // Close what is left without running handlers: the program is going away.
    closing_ = true;
    for (Form* form : loadedForms())
        form->destroy({});
}

void Forms::run(const FormClass& startup) {
    start(startup);
    if (anyLoaded())
        backend_->runLoop([this] { return !anyLoaded(); });
}

Form& Forms::start(const FormClass& startup) {
    Form& main = load(startup);
    startup_ = &main;
    show(main);
    return main;
}

bool Forms::ending() const {
    return closing_ || !startup_ || !startup_->loaded() || startup_->unloading();
}

Form& Forms::instance(const FormClass& formClass) {
    for (const auto& form : instances_)
        if (&form->formClass() == &formClass)
            return *form;
    instances_.push_back(formClass.makeForm(*this));
    return *instances_.back();
}

Form& Forms::load(const FormClass& formClass, std::optional<base::PixelSize> clientSize) {
    Form& form = instance(formClass);
    if (form.loaded())
        return form;
    form.create({}, clientSize);
    loaded_.push_back(&form);
    form.raise({}, Event::Load);
    return form;
}

Form* Forms::find(const FormClass& formClass) const {
    for (Form* form : loaded_)
        if (&form->formClass() == &formClass)
            return form;
    return nullptr;
}

void Forms::unload(Form& form) {
    if (!form.loaded() || form.unloading())
        return;
    form.setUnloading({}, true);
    if (form.raiseUnload({})) {
        form.setUnloading({}, false);
        return;
    }
    // The system would take owned windows along with their owner, unasked:
    // unload them first, so that each runs its handlers and leaves the
    // collection. One that refuses to go stays, owned by no window.
    for (Form* other : loadedForms()) {
        if (modality_.owner(*other) != &form)
            continue;
        unload(*other);
        if (other->loaded() && modality_.owner(*other) == &form) {
            modality_.setOwner(*other, nullptr);
            backend_->setOwner(other->windowId(), std::nullopt);
        }
    }
    form.destroy({});
}

void Forms::unload(const FormClass& formClass) {
    if (Form* form = find(formClass))
        unload(*form);
}

void Forms::show(Form& form, ShowStyle style) {
    if (!form.loaded())
        return;
    if (style != kModal) {
        form.showNative({});
        return;
    }
    if (systemModal_) {
        // Never a modal window over a box or dialog: it waits, loaded and
        // hidden, until that has ended.
        whenIdle([this, &form, generation = form.generation()] {
            if (form.isLoad(generation))
                show(form, kModal);
        });
        return;
    }
    const Busy busy(*this);
    const uint64_t generation = form.generation();
    Form* active = modality_.active();
    Form* owner = active && active != &form && active->visible() ? active : nullptr;
    modality_.setOwner(form, owner);
    backend_->setOwner(form.windowId(), owner ? std::optional(owner->windowId()) : std::nullopt);
    // The others are disabled once it is up and active: disabling the window
    // that has the keyboard would first take the keyboard from it, which
    // costs the system more. No input comes in between, as no event is taken
    // from the queue; a handler run by the activation may have unloaded it.
    form.showNative({});
    if (!form.isLoad(generation) || !form.visible())
        return;
    modality_.hold(form, disableAllBut(&form));
    backend_->runLoop([&form, generation] { return !form.isLoad(generation) || !form.visible(); });
    if (form.isLoad(generation))
        enableAll(modality_.release(form));
}

Answer Forms::messageBox(MessageBoxRequest box) {
    if (systemModal_) {
        if (box.style.buttons != Buttons::Ok)
            throw FormsError(FormsFailure::QuestionOverBox,
                             "question asked over another box: " + box.prompt);
        whenIdle([this, box = std::move(box)] { messageBox(box); });
        return Answer::Ok;
    }
    Form* active = modality_.active();
    Form* owner = active && active->visible() && !active->minimised() ? active : nullptr;
    Answer answer = Answer::Cancel;
    runSystemModal(owner, [&] {
        answer = backend_->messageBox(owner ? std::optional(owner->windowId()) : std::nullopt, box);
    });
    return answer;
}

bool Forms::runSystemModal(const Form* owner, const std::function<void()>& dialog) {
    if (systemModal_)
        return false;
    struct Restore {
        Forms& forms;
        std::vector<DisabledWindow> disabled;
        ~Restore() {
            forms.systemModal_ = false;
            forms.enableAll(std::move(disabled));
        }
    } restore{*this, disableAllBut(owner)};
    systemModal_ = true;
    const Busy busy(*this);
    dialog();
    return true;
}

bool Forms::runInBackground(const std::function<void()>& work, std::string_view holdReason) {
    std::exception_ptr failure;
    const bool ran = runSystemModal(nullptr, [&] {
        backend_->runInBackground(
            [&work, &failure] {
                try {
                    work();
                } catch (...) {
                    failure = std::current_exception();
                }
            },
            holdReason);
    });
    if (failure)
        std::rethrow_exception(failure);
    return ran;
}

void Forms::pumpEvents() {
    backend_->pumpEvents();
}

void Forms::post(std::function<void()> task) {
    backend_->post([this, task = std::move(task)] {
        const Busy busy(*this);
        task();
    });
}

void Forms::whenIdle(std::function<void()> task) {
    idleTasks_.push_back(std::move(task));
    scheduleIdleTask();
}

Forms::Busy::Busy(Forms& forms) : forms_(forms) {
    ++forms_.busy_;
}

Forms::Busy::~Busy() {
    if (--forms_.busy_ == 0)
        forms_.scheduleIdleTask();
}

// From the event loop rather than from the end of whatever made the program
// idle, so that the task starts with nothing of ours on the stack.
void Forms::scheduleIdleTask() {
    if (idleTaskPosted_ || idleTasks_.empty() || busy_ > 0 || closing_)
        return;
    idleTaskPosted_ = true;
    backend_->post([this] {
        idleTaskPosted_ = false;
        runIdleTask();
    });
}

void Forms::runIdleTask() {
    // A modal loop may run the loop's posted work: such a task waits for the
    // end of the modal state, which schedules it again.
    if (busy_ > 0 || idleTasks_.empty() || closing_)
        return;
    auto task = std::move(idleTasks_.front());
    idleTasks_.pop_front();
    const Busy busy(*this);
    try {
        task();
    } catch (const std::exception& e) {
        reportUnexpected(&e);
    } catch (...) {
        reportUnexpected(nullptr);
    }
}

void Forms::showKeyboardCues() {
    if (keyboardCues_)
        return;
    keyboardCues_ = true;
    for (Form* form : loaded_)
        form->invalidateFocus();
}

PictureRef Forms::decodePicture(const image::ShowablePicture& picture) {
    return backend_->decodePicture(picture);
}

base::ScreenMetrics Forms::screen() {
    return backend_->screen();
}

void Forms::reportUnexpected(const std::exception* failure) {
    FailureNotice notice{failure ? failure->what() : "", ""};
    if (failureNotice_) {
        try {
            notice = failureNotice_(failure);
        } catch (...) {
            // told in the failure's own words
        }
    }
    try {
        messageBox(
            {std::move(notice.prompt), std::move(notice.title), {.icon = Icon::Exclamation}});
    } catch (...) {
        // Nothing more can be told; the program carries on.
    }
}

void Forms::runHandler(Badge<Form>, void (*call)(void*), void* context) {
    const Busy busy(*this);
    try {
        call(context);
    } catch (const std::exception& e) {
        reportUnexpected(&e);
    } catch (...) {
        reportUnexpected(nullptr);
    }
}

void Forms::windowActivated(Badge<Form>, Form& form) {
    // Only the active window shows where its focus is: the one that was
    // marks its rectangle while it still has it.
    if (Form* before = modality_.active(); before && before != &form)
        before->invalidateFocus();
    if (!modality_.activated(form))
        return;
    form.invalidateFocus();
    // A window on its way out takes the activation the system gives it
    // (its modal window went first) without running handlers.
    if (!form.unloading())
        form.raise({}, Event::Activate);
}

void Forms::windowLeaving(Badge<Form>, Form& form) {
    enableAll(modality_.release(form));
    handOnActivation(form);
}

void Forms::windowGone(Badge<Form>, Form& form) {
    enableAll(modality_.release(form));
    std::erase(loaded_, &form);
    handOnActivation(form);
    modality_.forget(form);
}

void Forms::handOnActivation(Form& leaving) {
    Form* next = modality_.handOn(leaving);
    // The backend reports the activation back, and Activate fires from there.
    if (next && !closing_)
        backend_->activateWindow(next->windowId());
}

std::vector<DisabledWindow> Forms::disableAllBut(const Form* spared) {
    std::vector<DisabledWindow> disabled;
    for (Form* other : loadedForms()) {
        if (other == spared)
            continue;
        disable(*other);
        disabled.push_back({other, other->generation()});
    }
    return disabled;
}

void Forms::disable(Form& form) {
    if (!form.loaded() || !modality_.disable(form))
        return;
    // A disabled window gets no more pointer input: its capture ends here.
    form.resetPointer({});
    backend_->enableWindow(form.windowId(), false);
}

void Forms::enable(const DisabledWindow& which) {
    Form& form = *which.form;
    if (form.isLoad(which.generation) && modality_.enable(form))
        backend_->enableWindow(form.windowId(), true);
}

void Forms::enableAll(std::vector<DisabledWindow> which) {
    for (const DisabledWindow& d : which)
        enable(d);
}

} // namespace sys::forms
