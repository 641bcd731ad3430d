// The test bench window: placed and sized like the main window, with one
// label button that opens the change command's dialog and reports what the
// program reads of it, which no user action shows.
#pragma once

#include "sys/forms/form_class.h"
#include "tests/e2e/driver/result_log.h"

namespace e2e {

class BancoDePruebas {
  public:
    explicit BancoDePruebas(ResultLog& log);

    const sys::forms::FormClass& formClass() const { return class_; }

  private:
    void LblElegirArchivo_Click(sys::forms::Form& self);

    ResultLog& log_;
    sys::forms::FormClass class_;
};

} // namespace e2e
