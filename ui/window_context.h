// What the program's windows reach from their handlers: the commands they
// run, the web pages service their sites open through, and the kinds of
// window they open or close; nothing else of the program. Given to every
// kind of window as the program starts.
#pragma once

#include "sys/forms/form_class.h"

namespace app {
class Commands;
class Velmora;
} // namespace app

namespace sys {
class WebOps;
}

namespace ui {

class WindowContext {
  public:
    // Only keeps where each is: the windows are made before the program and
    // the commands it is made with, and this before the kinds it names.
    WindowContext(app::Velmora* program, sys::WebOps& web, const sys::forms::FormClass* principal,
                  const sys::forms::FormClass* popUpForm)
        : program_(program), web_(web), principal_(principal), popUpForm_(popUpForm) {}

    app::Commands& commands() const;
    sys::WebOps& web() const { return web_; }
    const sys::forms::FormClass& principal() const { return *principal_; }
    const sys::forms::FormClass& popUpForm() const { return *popUpForm_; }

  private:
    app::Velmora* program_; // only to reach its commands, made with it
    sys::WebOps& web_;
    const sys::forms::FormClass* principal_;
    const sys::forms::FormClass* popUpForm_;
};

} // namespace ui
