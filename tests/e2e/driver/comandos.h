// The command bench: the real program's main window, and under it a strip of
// label buttons that run the background commands as the main window's tiles
// will. The commands find the main window, its state and its services exactly
// as in the program; the bench reports when each command returns.
#pragma once

#include "sys/forms/form_class.h"
#include "tests/e2e/driver/result_log.h"

namespace e2e {

class Comandos {
  public:
    explicit Comandos(ResultLog& log);

    // Its Form_Load loads and shows the main window first, as the program starts.
    const sys::forms::FormClass& formClass() const { return class_; }

  private:
    ResultLog& log_;
    sys::forms::FormClass class_;
};

} // namespace e2e
