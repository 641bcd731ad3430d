// What the program's windows reach from their handlers: the program's state,
// and the kinds of window they open or close. Given to every kind of window
// as the program starts.
#pragma once

#include "sys/forms/form_class.h"

namespace app {
class Velmora;
}

namespace ui {

class WindowContext {
  public:
    // Only keeps where each is: the windows are made before the program, and
    // this before the kinds it names.
    WindowContext(app::Velmora* program, const sys::forms::FormClass* principal,
                  const sys::forms::FormClass* popUpForm)
        : program_(program), principal_(principal), popUpForm_(popUpForm) {}

    app::Velmora& program() const { return *program_; }
    const sys::forms::FormClass& principal() const { return *principal_; }
    const sys::forms::FormClass& popUpForm() const { return *popUpForm_; }

  private:
    app::Velmora* program_;
    const sys::forms::FormClass* principal_;
    const sys::forms::FormClass* popUpForm_;
};

} // namespace ui
