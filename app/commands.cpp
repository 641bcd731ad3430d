#include "app/commands.h"

#include "app/velmora.h"

namespace app {

void VerFondoActual(Velmora&) {}
void CambiarFondo(Velmora&) {}
void BuscarFondos(Velmora&) {}
void MostrarAyuda(Velmora&) {}
void AbrirWebPrograma(Velmora&) {}

} // namespace app
