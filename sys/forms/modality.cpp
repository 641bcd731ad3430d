/*
 * Each window gets a State only when setOwner, disable or hold first needs one; a window without
 * one has no owner and takes input. activated keeps the order that handOn searches. forget leaves
 * active_ as it is, so handOn has to run first for the active window.
 */
#include "sys/forms/modality.h"

#include "sys/forms/form.h"

#include <algorithm>
#include <utility>

namespace sys::forms {

bool Modality::activated(Form& form) {
    std::erase(order_, &form);
    order_.insert(order_.begin(), &form);
    if (active_ == &form)
        return false;
    active_ = &form;
    return true;
}

Form* Modality::handOn(const Form& leaving) {
    if (active_ != &leaving)
        return nullptr;
    // Cleared even when no window can take over; the one returned becomes active only once
    // activated is called for it.
    active_ = nullptr;
    const auto canTakeIt = [this, &leaving](const Form* f) {
        return f && f != &leaving && f->loaded() && !f->unloading() && f->visible() &&
               !f->minimised() && takesInput(*f);
    };
    if (Form* owner = this->owner(leaving); canTakeIt(owner))
        return owner;
    const auto next = std::ranges::find_if(order_, canTakeIt);
    return next != order_.end() ? *next : nullptr;
}

Form* Modality::owner(const Form& form) const {
    const auto it = states_.find(&form);
    return it != states_.end() ? it->second.owner : nullptr;
}

void Modality::setOwner(const Form& form, Form* owner) {
    states_[&form].owner = owner;
}

bool Modality::takesInput(const Form& form) const {
    const auto it = states_.find(&form);
    return it == states_.end() || it->second.disabledBy == 0;
}

// Modal states nest: the first moves the count from 0 to 1 and answers true, a second makes it 2
// and answers false, so input returns only after two enables.
bool Modality::disable(const Form& form) {
    return states_[&form].disabledBy++ == 0;
}

bool Modality::enable(const Form& form) {
    const auto it = states_.find(&form);
    if (it == states_.end() || it->second.disabledBy == 0)
        return false;
    return --it->second.disabledBy == 0;
}

void Modality::hold(const Form& modal, const std::vector<DisabledWindow>& taken) {
    auto& holding = states_[&modal].holding;
    holding.insert(holding.end(), taken.begin(), taken.end());
}

// Empties the list as it hands it over, so a second release gives back nothing.
std::vector<DisabledWindow> Modality::release(const Form& modal) {
    const auto it = states_.find(&modal);
    return it != states_.end() ? std::exchange(it->second.holding, {})
                               : std::vector<DisabledWindow>{};
}

void Modality::forget(const Form& form) {
    states_.erase(&form);
    std::erase(order_, &form);
}

} // namespace sys::forms
