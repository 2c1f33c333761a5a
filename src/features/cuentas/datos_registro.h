#pragma once

#include "database/modelos/cuenta.h"
#include "database/repositorios/cuenta_repositorio.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

// One row of an account's register: a movement and the balance after it.
struct FilaRegistro {
    Transaccion transaccion;
    // What the movement did to this account (a transfer out is negative).
    qint64 efectoCentavos = 0;
    qint64 saldoCentavos = 0;
};

// The register's arithmetic, without the database. Money is counted in whole
// cents, so a long history adds up exactly and the oldest row lands on the
// opening balance to the cent.
namespace reglas_registro {

qint64 centavos(double monto);
double dolares(qint64 centavos);

// The balances after each row of a newest-first list: the first is
// `saldoDespues` (the balance after the newest row), each following one the
// one above it less what the row above did.
QList<qint64> saldosCorridos(qint64 saldoDespues, const QList<qint64> &efectos);

// The balance at the end of a day: the current balance less what the
// movements dated after that day did.
qint64 saldoAlFinalDe(qint64 saldoActual, qint64 efectosDespues);

// "+$10.00" for money in, "−$10.00" (U+2212) for money out, "$0.00" for a
// transfer to the same account.
QString textoEfecto(qint64 efectoCentavos);

} // namespace reglas_registro

// An account's register: every movement that makes up its balance, newest
// day first and, within a day, the last recorded first, with the balance
// after each; read a page at a time so a long history opens at once. The
// balance after the newest row is the account's current balance as the
// accounts screen shows it (CuentaRepositorio::calcularSaldoActual).
class RegistroCuenta {
public:
    static constexpr int kPagina = 100;

    // Reads the account, its balance and the first page. Throws what the
    // repositories throw (an account that does not exist, a failed read).
    static RegistroCuenta cargar(qint64 cuentaId, int tamanoPagina = kPagina);

    const Cuenta &cuenta() const { return _cuenta; }
    qint64 cuentaId() const { return _cuenta.id.value_or(0); }
    // Exactly what the accounts screen shows.
    double saldoActual() const { return _saldoActual; }
    qint64 saldoActualCentavos() const { return reglas_registro::centavos(_saldoActual); }
    qint64 saldoInicialCentavos() const { return reglas_registro::centavos(_cuenta.saldoInicial); }

    const QList<FilaRegistro> &filas() const { return _filas; }
    // Another page may follow the rows read so far.
    bool hayMas() const { return _hayMas; }
    // Reads the next page and returns how many rows came. Throws.
    int cargarMas();
    // The same in two steps, for a list model that must announce the rows
    // before they are added: reading changes nothing (and throws), adding
    // cannot fail.
    struct PaginaMovimientos {
        QList<MovimientoCuenta> movimientos;
        bool hayMas = false;
    };
    PaginaMovimientos leerSiguiente() const;
    void agregar(const PaginaMovimientos &pagina);
    // The balance before the oldest row read so far: once every row is read,
    // the opening balance.
    qint64 saldoAntesDeLaUltima() const;

    // The balance at the end of the day. Throws.
    qint64 saldoEnFechaCentavos(const QDate &dia) const;

    // For the rows' second line: every account and category by id, archived
    // ones included.
    QString nombreCuenta(std::optional<qint64> id) const;
    QString nombreCategoria(std::optional<qint64> id) const;
    // The category ("Groceries"), or "Checking → Savings" for a transfer.
    QString subtitulo(const Transaccion &t) const;

private:

    Cuenta _cuenta;
    double _saldoActual = 0;
    int _tamanoPagina = kPagina;
    QList<FilaRegistro> _filas;
    bool _hayMas = false;
    QHash<qint64, QString> _cuentas;
    QHash<qint64, QString> _categorias;
};
