// A kind of window typed by what its handlers reach: the context it was
// given when the program made it (the program's state, for our windows),
// and the variables of each load, made fresh as it loads. Its handlers take
// the window as FormOf<Context, Variables>, so neither needs a cast.
#pragma once

#include "sys/forms/bindings.h"
#include "sys/forms/form.h"
#include "sys/forms/form_class.h"

#include <memory>
#include <type_traits>
#include <utility>

namespace sys::forms {

// For a kind that needs nothing beyond its window, or keeps nothing per load.
struct NoContext {};
struct NoVariables {};

template <class Context, class Variables> class FormOf final : public Form {
  public:
    FormOf(WindowHost& host, const FormClass& kind, Context& context)
        : Form(host, kind), context_(&context) {}

    Context& context() const { return *context_; }
    // Fresh for every load.
    Variables& variables() { return variables_; }
    const Variables& variables() const { return variables_; }

  private:
    void freshVariables() override { variables_ = Variables{}; }

    Context* context_;
    Variables variables_{};
};

template <class Context = NoContext, class Variables = NoVariables>
class FormKind final : public FormClass {
  public:
    using Self = FormOf<Context, Variables>;

    // The design is the one the bindings were checked against.
    template <const FormDesign& Design>
    FormKind(Context& context, Bindings<Self, Design> bindings)
        : FormClass(Design, std::move(bindings).take()), context_(&context) {}

    template <const FormDesign& Design>
    requires std::is_same_v<Context, NoContext>
    explicit FormKind(Bindings<Self, Design> bindings)
        : FormKind(NoContextAtAll(), std::move(bindings)) {}

    std::unique_ptr<Form> makeForm(WindowHost& host) const override {
        return std::make_unique<Self>(host, *this, *context_);
    }

  private:
    static NoContext& NoContextAtAll() {
        static NoContext none;
        return none;
    }

    Context* context_;
};

} // namespace sys::forms
