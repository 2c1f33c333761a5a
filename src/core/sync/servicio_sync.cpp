/*
 * Keeps synchronisation switched off. The preference, loaded once, always sets the flag to false,
 * and stopping only clears the timer pointer.
 */
#include "sync/servicio_sync.h"

ServicioSync &ServicioSync::instance()
{
    static ServicioSync unico;
    return unico;
}

void ServicioSync::detener()
{
    _temporizador.clear();
}

void ServicioSync::cargarPreferencia()
{
    if (_preferenciaCargada)
        return;
    _activado = false;
    _preferenciaCargada = true;
}

bool ServicioSync::estaActivado()
{
    cargarPreferencia();
    return _activado;
}
