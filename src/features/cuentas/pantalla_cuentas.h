#pragma once

#include "features/cuentas/datos_cuentas.h"
#include "ui/navegacion/dialogo_edicion.h"
#include "ui/navegacion/eliminacion_archivo.h"
#include "ui/navegacion/pagina.h"

#include <optional>

class BotonFlotante;
class CampoLista;
class CampoNotas;
class CampoTexto;
class QToolButton;

// The active accounts with their balances; create, edit, archive, delete.
class PantallaCuentas : public Pagina {
    Q_OBJECT
public:
    explicit PantallaCuentas(QWidget *padre = nullptr);

    const DatosCuentas &datos() const { return _datos; }
    // The create-or-edit dialog, opened without blocking; the list reloads
    // after a save.
    class DialogoCuenta *abrirDialogo(const std::optional<Cuenta> &cuenta = std::nullopt);
    void archivar(const Cuenta &cuenta);
    void eliminar(const Cuenta &cuenta);
    void mostrarInformacion();
    // The account's register: its movements with the balance after each.
    void abrirRegistro(const Cuenta &cuenta);
    // The statement import; the list reloads when it closes.
    void abrirImportacion();
    // What the delete question and the archive offer say about this one.
    eliminacion_archivo::Textos textosEliminacion(const Cuenta &cuenta) const;

private:
    void _cargar();
    void _mostrar(const DatosCuentas &datos);
    QWidget *_tarjeta(const DatosCuenta &d);

    DatosCuentas _datos;
    BotonFlotante *_botonNueva;
};

// Creates or edits one account.
class DialogoCuenta : public DialogoEdicion {
    Q_OBJECT
public:
    DialogoCuenta(const QList<Cuenta> &cargadas, const std::optional<Cuenta> &cuenta, QWidget *padre = nullptr);

    bool negativo() const { return _negativo; }
    void alternarSigno();

private:
    bool _validar();
    void _guardar();
    void _pintarSigno();

    const QList<Cuenta> _cargadas;
    const std::optional<Cuenta> _cuenta;
    bool _negativo = false;
    CampoTexto *_nombre;
    CampoLista *_tipo;
    QToolButton *_signo;
    CampoTexto *_saldo;
    CampoNotas *_notas;
};
