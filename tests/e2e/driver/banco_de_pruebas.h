// The test bench window: placed and sized like the main window, with one
// label button for each thing a test drives: the viewer, the web page opener
// and the change command's dialog.
#pragma once

#include "sys/forms/form_class.h"
#include "tests/e2e/driver/result_log.h"

#include <string>

namespace e2e {

class BancoDePruebas {
  public:
    // picturePath: the GIF the viewer shows, read again at every click.
    BancoDePruebas(ResultLog& log, std::string picturePath);

    const sys::forms::FormClass& formClass() const { return class_; }

  private:
    void LblVerImagen_Click(sys::forms::Form& self);
    void LblAbrirPagina_Click(sys::forms::Form& self);
    void LblElegirArchivo_Click(sys::forms::Form& self);

    ResultLog& log_;
    std::string picturePath_;
    sys::forms::FormClass class_;
};

} // namespace e2e
