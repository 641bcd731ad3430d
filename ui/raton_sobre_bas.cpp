/*
 * Keeps lit objects in two ways: a single one in ControlActual, or a growing list in Apilados when
 * Apila is set. Ilumina picks the way, Enfoca reduces the list to the focused object, and Apaga
 * clears both.
 */
#include "ui/raton_sobre_bas.h"

#include <algorithm>
#include <utility>

namespace ui {

using sys::forms::PropertyTarget;

namespace {

void Resaltar(PropertyTarget& objeto, int16_t modo) {
    if (modo == ModoBorde)
        objeto.setByName("BorderStyle", int32_t{1});
    else if (modo == ModoOcultar)
        objeto.setByName("Visible", false);
    else if (modo == ModoSombrear)
        objeto.setByName("BackColor", static_cast<int32_t>(kEntradaSombreada));
    else if (modo == ModoSubrayar)
        objeto.setByName("FontUnderline", true);
}

// Must mirror Resaltar mode by mode. It writes fixed resting values, not remembered ones, so a
// control has to start out with them: a shaded entry returns to kEntradaEnReposo whatever it had
// before.
void Deshacer(PropertyTarget& objeto, int16_t modo) {
    if (modo == ModoBorde)
        objeto.setByName("BorderStyle", int32_t{0});
    else if (modo == ModoOcultar)
        objeto.setByName("Visible", true);
    else if (modo == ModoSombrear)
        objeto.setByName("BackColor", static_cast<int32_t>(kEntradaEnReposo));
    else if (modo == ModoSubrayar)
        objeto.setByName("FontUnderline", false);
}

} // namespace

void RatonSobre(RatonSobreBas& bas, const std::shared_ptr<PropertyTarget>& Objeto, int16_t Modo) {
    // Identity, not equality: the same object reported again is no news.
    if (bas.ControlActual && bas.ControlActual == Objeto)
        return;
    // The old object is undone with its own mode, so this must come before ModoActual is
    // overwritten.
    if (bas.ControlActual)
        Deshacer(*bas.ControlActual, bas.ModoActual);
    bas.ControlActual = Objeto;
    bas.ModoActual = Modo;
    Resaltar(*Objeto, Modo);
}

namespace {

bool Apilado(const RatonSobreBas& bas, const std::shared_ptr<PropertyTarget>& objeto) {
    return std::ranges::any_of(bas.Apilados, [&](const auto& a) { return a.first == objeto; });
}

void DeshacerApilados(RatonSobreBas& bas, const PropertyTarget* salvo) {
    // The list is emptied before the loop starts, and the taken copy keeps its objects alive until
    // the loop ends.
    for (const auto& [apilado, modo] : std::exchange(bas.Apilados, {}))
        if (apilado.get() != salvo)
            Deshacer(*apilado, modo);
}

} // namespace

void Ilumina(RatonSobreBas& bas, const std::shared_ptr<PropertyTarget>& objeto, int16_t modo) {
    if (!bas.Apila) {
        RatonSobre(bas, objeto, modo);
        return;
    }
    if (modo == ModoNinguno || Apilado(bas, objeto))
        return;
    bas.Apilados.push_back({objeto, modo});
    Resaltar(*objeto, modo);
}

void Enfoca(RatonSobreBas& bas, const std::shared_ptr<PropertyTarget>& objeto, int16_t modo) {
    const bool lit = Apilado(bas, objeto);
    DeshacerApilados(bas, lit ? objeto.get() : nullptr);
    // Its look was spared above but its entry went with the list; without this, Apaga would never
    // undo it.
    if (lit)
        bas.Apilados.push_back({objeto, modo});
    else
        Ilumina(bas, objeto, modo);
}

void Apaga(RatonSobreBas& bas, const std::shared_ptr<PropertyTarget>& ventana) {
    DeshacerApilados(bas, nullptr);
    RatonSobre(bas, ventana, ModoNinguno);
}

} // namespace ui
