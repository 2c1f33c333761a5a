#pragma once

#include "database/modelos/cuenta.h"
#include "database/modelos/transaccion.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <optional>

// One movement of an account's register: the transaction and what it did to
// that account's balance, in cents (an income +, an expense or a transfer
// out −, a transfer in +; a transfer to the same account 0).
struct MovimientoCuenta {
    Transaccion transaccion;
    qint64 efectoCentavos = 0;
};

// Where a page of a register ended: its last row's day and id.
struct PosicionRegistro {
    QString fecha;
    qint64 id = 0;
};

// Accounts and their balances. Stateless: every call takes the shared connection.
class CuentaRepositorio {
public:
    QList<Cuenta> obtenerTodos(bool soloActivas = true) const;
    qint64 crear(const Cuenta &cuenta) const;
    void actualizar(const Cuenta &cuenta) const;
    void archivar(qint64 id) const;
    // Refused with ErrorOperacion while a transaction uses the account.
    void eliminar(qint64 id) const;

    // Opening balance plus every movement of the account, whatever its date.
    double calcularSaldoActual(qint64 id) const;
    // Every account's opening balance plus income minus expenses up to the
    // end of the given day; transfers only move money between accounts.
    double calcularSaldoTotalEnFecha(const QDateTime &fecha) const;
    double calcularSaldoTotalEnFecha(const QDate &fecha) const;

    // The movements calcularSaldoActual counts, newest day first and within
    // a day the last recorded first (by id); at most `limite` of them, those
    // after `despues` in that order when it is given.
    QList<MovimientoCuenta> obtenerMovimientos(qint64 id, int limite, const std::optional<PosicionRegistro> &despues = std::nullopt) const;
    // What the movements dated after the day did to the account, in cents.
    qint64 sumarEfectosDespuesDe(qint64 id, const QDate &dia) const;
};
