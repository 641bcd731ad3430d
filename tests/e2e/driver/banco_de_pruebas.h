// The test bench window: placed and sized like the main window, with one
// label button that opens the change command's dialog and reports what the
// program reads of it, which no user action shows.
#pragma once

#include "sys/forms/form_kind.h"
#include "sys/services/common_dialog.h"
#include "sys/services/services.h"
#include "tests/e2e/driver/result_log.h"

namespace e2e {

class BancoDePruebas {
  public:
    BancoDePruebas(ResultLog& log, const sys::Services& services);

    const sys::forms::FormClass& formClass() const { return kind_; }

  private:
    using Kind = sys::forms::FormKind<BancoDePruebas>;
    static Kind MakeKind(BancoDePruebas& bench);
    void LblElegirArchivo_Click(sys::forms::Form& self);

    ResultLog& log_;
    sys::Services services_;
    sys::CommonDialog basCommonDialog_; // as the program's, one for the run
    Kind kind_;
};

} // namespace e2e
