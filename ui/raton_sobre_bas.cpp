#include "ui/raton_sobre_bas.h"

namespace ui {

using sys::forms::PropertyTarget;

namespace {

void Resaltar(PropertyTarget& objeto, int16_t modo) {
    if (modo == ModoBorde)
        objeto.setByName("BorderStyle", int32_t{1});
    else if (modo == ModoOcultar)
        objeto.setByName("Visible", false);
}

void Deshacer(PropertyTarget& objeto, int16_t modo) {
    if (modo == ModoBorde)
        objeto.setByName("BorderStyle", int32_t{0});
    else if (modo == ModoOcultar)
        objeto.setByName("Visible", true);
}

} // namespace

void RatonSobre(RatonSobreBas& bas, const std::shared_ptr<PropertyTarget>& Objeto, int16_t Modo) {
    // Identity, not equality: the same object reported again is no news.
    if (bas.ControlActual && bas.ControlActual == Objeto)
        return;
    if (bas.ControlActual)
        Deshacer(*bas.ControlActual, bas.ModoActual);
    bas.ControlActual = Objeto;
    bas.ModoActual = Modo;
    Resaltar(*Objeto, Modo);
}

} // namespace ui
