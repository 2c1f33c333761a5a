#pragma once

#include <functional>

class Pagina;

// The screens the dashboard opens. Screens that do not exist yet have no
// way to be opened: their entries stay visible but disabled.
enum class DestinoPanel {
    transacciones,
    cuentas,
    ambitos,
    categorias,
    metas,
    presupuesto,
    reportes,
    recurrentes,
    asistente,
    centroFiscal,
    privacidad,
    copiaSeguridad,
    terminos,
    formTransaccion,
};

namespace destinos_panel {

// What a screen may need from the dashboard to be built.
struct Contexto {
    // Tells the boot manager that the local account changed (privacy screen).
    std::function<void()> alCambiarCuentaLocal;
};

using Fabrica = std::function<Pagina *(const Contexto &)>;

bool disponible(DestinoPanel destino);
// A new page for the destination, or nullptr when it cannot be opened.
Pagina *crear(DestinoPanel destino, const Contexto &contexto);

// Replaces how a destination is opened; an empty function makes it
// unavailable. For tests and for wiring screens as they arrive.
void establecer(DestinoPanel destino, Fabrica fabrica);
// Back to the built-in table.
void restablecer();

} // namespace destinos_panel
