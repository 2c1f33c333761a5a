#pragma once

#include "database/modelos/ambito.h"
#include "database/modelos/categoria.h"
#include "database/modelos/cuenta.h"
#include "database/modelos/meta_ahorro.h"
#include "database/modelos/transaccion.h"
#include "utilidades/dinero.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// The transaction form's rules without widgets: what it loads and
// preselects, how a change of type, space or origin account moves the other
// choices, which fields show, what Save checks and the record it writes.
struct EstadoFormTransaccion {
    static constexpr int kMaxDescripcion = 200;
    static constexpr int kMaxNotas = 500;

    // The transaction given to edit or copy; none for a new one.
    std::optional<Transaccion> transaccion;
    bool duplicar = false;

    QString tipo = QString(TipoTransaccion::gasto);
    QDate fecha;
    QList<Ambito> ambitos;
    QList<Cuenta> cuentas;
    QList<Categoria> categorias;
    QList<MetaAhorro> metas;
    std::optional<qint64> ambitoId;
    std::optional<qint64> cuentaId; // the origin of a transfer
    std::optional<qint64> cuentaDestinoId;
    std::optional<qint64> categoriaId;
    std::optional<qint64> metaId;

    bool esEdicion() const { return transaccion.has_value() && !duplicar; }

    // Reads the active spaces and accounts, and the chosen space's categories
    // of the type and its goals, and makes the first choices. Throws what the
    // repositories throw.
    static EstadoFormTransaccion cargar(const std::optional<Transaccion> &transaccion, bool duplicar);

    // Each change empties what depends on it before reloading it, so a reload
    // that throws leaves empty lists, never another space's entries.
    void cambiarTipo(const QString &nuevo);
    void cambiarAmbito(std::optional<qint64> id);
    void cambiarCuentaOrigen(std::optional<qint64> id);
    // The space's categories of the type ("transferencia": of every type);
    // keeps the chosen one when it is still there, else takes the first.
    void cargarCategorias();
    // The space's goals; a goal is never chosen for the user.
    void cargarMetas();
    // Every account but the origin.
    QList<Cuenta> cuentasDestino() const;

    bool muestraAmbito() const { return !ambitos.isEmpty(); }
    bool muestraCuenta() const { return tipo != TipoTransaccion::transferencia; }
    bool muestraCategoria() const { return tipo != TipoTransaccion::transferencia && ambitoId && !categorias.isEmpty(); }
    bool muestraMeta() const { return tipo == TipoTransaccion::ingreso && !metas.isEmpty(); }
    bool muestraTransferencia() const { return tipo == TipoTransaccion::transferencia; }

    // What the user typed.
    struct Entrada {
        QString monto;
        QString descripcion;
        QString notas;
    };

    struct Validacion {
        std::optional<dinero::ErrorMonto> monto;
        bool descripcionVacia = false;
        bool descripcionLarga = false;
        bool notasLargas = false;
        bool sinCuenta = false;
        // A transfer without destination, or to its own origin.
        bool cuentasIguales = false;

        bool camposValidos() const { return !monto && !descripcionVacia && !descripcionLarga && !notasLargas; }
        bool valida() const { return camposValidos() && !sinCuenta && !cuentasIguales; }
    };
    Validacion validar(const Entrada &entrada) const;

    // The record Save writes, for an entry that passed `validar`: amount in
    // whole cents, texts trimmed, only the fields of its type.
    Transaccion construir(const Entrada &entrada) const;

    // The amount as the field shows it: 1500.0 -> "1500", 12.5 -> "12.50";
    // finer amounts of older rows round to cents (12.345 -> "12.35"), as every
    // screen shows them.
    static QString montoParaCampo(double monto);
    // One month after `hoy`, an overflowing day rolling into the next month.
    static QDate fechaMaxima(const QDate &hoy);
    static QDate fechaMinima() { return QDate(2000, 1, 1); }
};
