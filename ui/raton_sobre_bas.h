// The hover tracker of every window: what the pointer, or the keyboard's
// focus, lights up. It remembers the one object last reported and the way it
// was highlighted. Reporting another object undoes the remembered highlight
// before it applies the new one; reporting the remembered object again
// changes nothing, so nothing repaints while the pointer stays on one object.
//
// The tracker does not know what it is given: it sets looks, on a control or
// on the window itself.
#pragma once

#include "base/colour.h"
#include "sys/forms/looks.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace ui {

// How a reported object is highlighted, by the modes' designed numbers.
enum class ModoResalte : int16_t {
    ModoNinguno = 0, // not at all: reporting the window clears the last highlight
    ModoBorde = 1,   // a single-line border around the image
    ModoOcultar = 2, // the image hides and uncovers its partner beneath
    // The popup menu's and the help window's looks, numbered apart from the
    // main window's three.
    ModoSombrear = 10, // a label's background shaded
    ModoSubrayar = 11, // a label's text underlined
};
using enum ModoResalte;

// A menu entry's background at rest and shaded.
constexpr base::Colour kEntradaEnReposo = 0x00F9F9F9;
constexpr base::Colour kEntradaSombreada = 0x00DEDEDE;

// The module's state.
struct RatonSobreBas {
    // The object last reported, kept alive until another one replaces it;
    // empty before the first report.
    std::shared_ptr<sys::forms::Looks> ControlActual;
    // The mode ControlActual was reported with.
    ModoResalte ModoActual = ModoNinguno;
    // In a window whose looks stack under the pointer (the menu, the help
    // window), each button the pointer reaches stays lit, whatever it reaches
    // next, until bare background or the keyboard's focus comes.
    bool Apila = false;
    // Lit so, each with its mode, in turn.
    std::vector<std::pair<std::shared_ptr<sys::forms::Looks>, ModoResalte>> Apilados;
};

// Objeto is now under the pointer, or has the keyboard's focus, to be
// highlighted as Modo says. Modes other than those above highlight nothing.
void RatonSobre(RatonSobreBas& bas, const std::shared_ptr<sys::forms::Looks>& Objeto,
                ModoResalte Modo);

// Every window's looks, through its tracker:
// the pointer moves over a button, lit beside the others where looks stack,
// and otherwise as RatonSobre does;
void Ilumina(RatonSobreBas& bas, const std::shared_ptr<sys::forms::Looks>& objeto,
             ModoResalte modo);
// the keyboard's focus comes to a button, which alone stays lit;
void Enfoca(RatonSobreBas& bas, const std::shared_ptr<sys::forms::Looks>& objeto, ModoResalte modo);
// the pointer is over bare background of the window, and nothing stays lit.
void Apaga(RatonSobreBas& bas, const std::shared_ptr<sys::forms::Looks>& ventana);

} // namespace ui
