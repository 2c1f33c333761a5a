#pragma once

#include "database/modelos/transaccion.h"

#include <QDate>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

class Pagina;
class QWidget;
class ServicioCuentaLocal;

// Every place a screen can send the user. Screens name a destination; the
// application's wiring table (app/tabla_destinos.cpp) says which page serves
// it, so no screen includes another. Every page is opened through it, even
// one of the same area. A destination without a page is not available, and
// whatever leads to it is shown disabled.
enum class Destino {
    transacciones,
    formTransaccion,
    cuentas,
    registroCuenta,
    ambitos,
    categorias,
    metas,
    presupuesto,
    reportes,
    prevision,
    recurrentes,
    asistente,
    centroFiscal,
    registroMillas,
    privacidad,
    copiaSeguridad,
    terminos,
    importarExtracto,
    recibos,
    vistaImagen,
    cuentaLocal,
};

// What a page may need to be built; each destination reads the fields it uses.
struct ParametrosDestino {
    std::optional<qint64> idAmbito;
    std::optional<qint64> idCuenta;
    std::optional<QDate> mes;
    std::optional<int> ano;
    std::optional<qint64> idTransaccion;
    // The transaction a form edits (or copies, with `duplicar`).
    std::optional<Transaccion> transaccion;
    bool duplicar = false;
    // What the opener already shows, so that no factory reads the ledger: a
    // space's or transaction's name for the title, a file to show.
    QString titulo;
    QString ruta;
    // Tells the boot manager that the local account changed (privacy screen).
    std::function<void()> alCambiarCuentaLocal;
    // The local-account service the opener uses (a test's own), or none.
    ServicioCuentaLocal *servicioCuentaLocal = nullptr;
};

namespace destinos {

using Fabrica = std::function<Pagina *(const ParametrosDestino &)>;

// Installs the wiring table; the application does it once at start.
void instalar(std::function<Fabrica(Destino)> tabla);

bool disponible(Destino destino);
// A new page for the destination, or nullptr when none serves it.
Pagina *crear(Destino destino, const ParametrosDestino &parametros = {});
// Opens the destination over the screen that holds `desde`; `alCerrar` gets
// the page's result. False when the destination is not available.
bool abrir(QWidget *desde, Destino destino, const ParametrosDestino &parametros = {},
           std::function<void(bool)> alCerrar = {});

} // namespace destinos
