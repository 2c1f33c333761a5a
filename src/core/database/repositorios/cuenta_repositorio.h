#pragma once

#include "database/modelos/cuenta.h"

#include <QDate>
#include <QDateTime>
#include <QList>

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
};
