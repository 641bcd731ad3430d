// The background commands that the main window's tiles and the popup menu run:
// view, replace and look for the messenger's contact-list picture, and show
// the help window. Each takes the running program and returns when the user
// is done with whatever it opened.
#pragma once

namespace app {

class Velmora;

void VerFondoActual(Velmora& v);
void CambiarFondo(Velmora& v);
void BuscarFondos(Velmora& v);
void MostrarAyuda(Velmora& v);
// Opens the product's site; run after telling the user that the messenger is missing.
void AbrirWebPrograma(Velmora& v);

} // namespace app
