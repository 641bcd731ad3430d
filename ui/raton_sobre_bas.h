// The hover tracker of the main window. It remembers the one object last
// reported under the pointer and the way it was highlighted. Reporting another
// object undoes the remembered highlight before it applies the new one;
// reporting the remembered object again changes nothing, so nothing repaints
// while the pointer stays on one object.
//
// The tracker does not know what it is given: it sets "Visible" and
// "BorderStyle" by name, on an image control or on the window itself.
#pragma once

#include "sys/forms/property_target.h"

#include <cstdint>
#include <memory>

namespace ui {

// How a reported object is highlighted.
constexpr int16_t ModoNinguno = 0; // not at all: reporting the window clears the last highlight
constexpr int16_t ModoBorde = 1;   // a single-line border around the image
constexpr int16_t ModoOcultar = 2; // the image hides and uncovers its partner beneath

// The module's state.
struct RatonSobreBas {
    // The object last reported, kept alive until another one replaces it;
    // empty before the first report.
    std::shared_ptr<sys::forms::PropertyTarget> ControlActual;
    // The mode ControlActual was reported with.
    int16_t ModoActual = ModoNinguno;
};

// Objeto is now under the pointer, to be highlighted as Modo says. Modes other
// than the three above highlight nothing.
void RatonSobre(RatonSobreBas& bas, const std::shared_ptr<sys::forms::PropertyTarget>& Objeto,
                int16_t Modo);

} // namespace ui
