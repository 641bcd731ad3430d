/*
 * Switches highlights on and off through one window's tracker. Ilumina picks the path: a single
 * remembered object, replaced when another is reported, or, with Apila set, a list of lit objects
 * that grows until Enfoca cuts it back or Apaga empties it.
 */
#include "ui/raton_sobre_bas.h"

#include <algorithm>
#include <utility>

namespace ui {

using sys::forms::Looks;

namespace {

void Resaltar(Looks& objeto, ModoResalte modo) {
    if (modo == ModoBorde)
        objeto.setBorderStyle(1);
    else if (modo == ModoOcultar)
        objeto.setVisible(false);
    else if (modo == ModoSombrear)
        objeto.setBackColour(kEntradaSombreada);
    else if (modo == ModoSubrayar)
        objeto.setFontUnderline(true);
}

// Must mirror Resaltar branch for branch, or a look would stay on.
void Deshacer(Looks& objeto, ModoResalte modo) {
    if (modo == ModoBorde)
        objeto.setBorderStyle(0);
    else if (modo == ModoOcultar)
        objeto.setVisible(true);
    else if (modo == ModoSombrear)
        objeto.setBackColour(kEntradaEnReposo);
    else if (modo == ModoSubrayar)
        objeto.setFontUnderline(false);
}

} // namespace

void RatonSobre(RatonSobreBas& bas, const std::shared_ptr<Looks>& Objeto, ModoResalte Modo) {
    // Identity, not equality: the same object reported again is no news.
    if (bas.ControlActual && bas.ControlActual == Objeto)
        return;
    // Needs the old mode, so it runs before ModoActual is overwritten.
    if (bas.ControlActual)
        Deshacer(*bas.ControlActual, bas.ModoActual);
    bas.ControlActual = Objeto;
    bas.ModoActual = Modo;
    Resaltar(*Objeto, Modo);
}

namespace {

bool Apilado(const RatonSobreBas& bas, const std::shared_ptr<Looks>& objeto) {
    return std::ranges::any_of(bas.Apilados, [&](const auto& a) { return a.first == objeto; });
}

void DeshacerApilados(RatonSobreBas& bas, const Looks* salvo) {
    for (const auto& [apilado, modo] : std::exchange(bas.Apilados, {}))
        if (apilado.get() != salvo)
            Deshacer(*apilado, modo);
}

} // namespace

void Ilumina(RatonSobreBas& bas, const std::shared_ptr<Looks>& objeto, ModoResalte modo) {
    if (!bas.Apila) {
        RatonSobre(bas, objeto, modo);
        return;
    }
    // Without the second test, each pointer move over a lit button would list it again.
    if (modo == ModoNinguno || Apilado(bas, objeto))
        return;
    bas.Apilados.push_back({objeto, modo});
    Resaltar(*objeto, modo);
}

void Enfoca(RatonSobreBas& bas, const std::shared_ptr<Looks>& objeto, ModoResalte modo) {
    const bool lit = Apilado(bas, objeto);
    // A button already lit is spared here and only listed again, so its look is not switched off
    // and on.
    DeshacerApilados(bas, lit ? objeto.get() : nullptr);
    if (lit)
        bas.Apilados.push_back({objeto, modo});
    else
        Ilumina(bas, objeto, modo);
}

void Apaga(RatonSobreBas& bas, const std::shared_ptr<Looks>& ventana) {
    DeshacerApilados(bas, nullptr);
    // Without stacking the list is empty and this call does the work: the window, reported with
    // ModoNinguno, replaces the lit button.
    RatonSobre(bas, ventana, ModoNinguno);
}

} // namespace ui
