#include "sys/forms/forms.h"

#include <algorithm>

namespace sys::forms {

Forms::Forms(Backend& backend) : backend_(&backend) {}

Forms::~Forms() {
    // Close what is left without running handlers: the program is going away.
    for (auto& form : loadedForms())
        if (form->loaded())
            form->destroy();
}

void Forms::run(const FormClass& startup) {
    Form& main = load(startup);
    show(main);
    if (anyLoaded())
        backend_->runLoop([this] { return !anyLoaded(); });
}

Form& Forms::load(const FormClass& formClass) {
    if (Form* existing = find(formClass))
        return *existing;
    auto form = std::make_shared<Form>(*this, formClass);
    form->create();
    loaded_.push_back(form);
    form->fire(kFormItself, Event::Load, {});
    return *form;
}

Form* Forms::find(const FormClass& formClass) const {
    for (const auto& form : loaded_)
        if (&form->formClass() == &formClass)
            return form.get();
    return nullptr;
}

void Forms::unload(Form& form) {
    if (!form.loaded_ || form.unloading_)
        return;
    auto keepAlive = form.shared_from_this();
    form.unloading_ = true;
    int16_t cancel = 0;
    form.fire(kFormItself, Event::Unload, {.cancel = &cancel});
    form.unloading_ = false;
    if (cancel != 0 || !form.loaded_)
        return;
    form.destroy();
}

void Forms::unload(const FormClass& formClass) {
    if (Form* form = find(formClass))
        unload(*form);
}

void Forms::show(Form& form, int style) {
    if (!form.loaded())
        return;
    auto keepAlive = form.shared_from_this();
    if (style != kModal) {
        form.showNative();
        return;
    }
    Form* owner = active_ && active_ != &form && active_->visible() ? active_ : nullptr;
    for (const auto& other : disableAllBut(&form))
        form.disabledByMe_.push_back(other);
    backend_->setOwner(form.id_, owner ? std::optional(owner->id_) : std::nullopt);
    form.showNative();
    if (form.loaded())
        backend_->runLoop([&form] { return !form.loaded(); });
}

void Forms::runSystemModal(const Form* owner, const std::function<void()>& dialog) {
    const auto disabled = disableAllBut(owner);
    struct Restore {
        Forms& forms;
        const std::vector<std::shared_ptr<Form>>& disabled;
        ~Restore() {
            for (const auto& other : disabled)
                forms.enable(*other);
        }
    } restore{*this, disabled};
    dialog();
}

std::vector<std::shared_ptr<Form>> Forms::loadedForms() const {
    return loaded_;
}

int Forms::messageBox(std::string_view prompt, int flags, std::string_view title) {
    Form* owner = active_ && active_->visible() ? active_ : nullptr;
    // The box itself disables its owner.
    const auto disabled = disableAllBut(owner);
    const int answer = backend_->messageBox(owner ? std::optional(owner->id_) : std::nullopt,
                                            prompt, title, flags);
    for (const auto& other : disabled)
        enable(*other);
    return answer;
}

void Forms::pumpEvents() {
    backend_->pumpEvents();
}

PictureRef Forms::loadPicture(const std::string& path) {
    return backend_->loadPicture(path);
}

void Forms::fileCopy(const std::string& from, const std::string& to) {
    backend_->copyFile(from, to);
}

ScreenMetrics Forms::screen() {
    return backend_->screen();
}

void Forms::reportUnexpected(std::string_view what) {
    std::string prompt = "Se ha producido un error inesperado.";
    if (!what.empty())
        prompt += "\r\n\r\n" + std::string(what);
    prompt += "\r\n\r\nVelmora sigue funcionando.";
    try {
        messageBox(prompt, kMbOk + kMbIconExclamation, "Velmora");
    } catch (...) {
        // Nothing more can be told; the program carries on.
    }
}

void Forms::activated(Form& form) {
    if (active_ == &form)
        return;
    active_ = &form;
    form.fire(kFormItself, Event::Activate, {});
}

std::vector<std::shared_ptr<Form>> Forms::disableAllBut(const Form* spared) {
    std::vector<std::shared_ptr<Form>> disabled;
    for (const auto& other : loadedForms()) {
        if (other.get() == spared)
            continue;
        disable(*other);
        disabled.push_back(other);
    }
    return disabled;
}

void Forms::disable(Form& form) {
    if (form.loaded_ && form.disabledBy_++ == 0)
        backend_->enableWindow(form.id_, false);
}

void Forms::enable(Form& form) {
    if (!form.loaded_ || form.disabledBy_ == 0)
        return;
    if (--form.disabledBy_ == 0)
        backend_->enableWindow(form.id_, true);
}

void Forms::forget(Form& form) {
    if (active_ == &form)
        active_ = nullptr;
    std::erase_if(loaded_, [&form](const auto& f) { return f.get() == &form; });
}

} // namespace sys::forms
