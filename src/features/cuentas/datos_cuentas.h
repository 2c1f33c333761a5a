#pragma once

#include "database/modelos/cuenta.h"

#include <QList>
#include <QString>
#include <optional>

// The kinds of account, in the order the dialog lists them. The stored code
// is the `tipo` column.
class TipoCuenta {
public:
    enum Valor { banco, efectivo, tarjetaCredito, tarjetaDebito, paypal, otro };

    constexpr TipoCuenta(Valor valor = banco) : _valor(valor) {}
    constexpr Valor valor() const { return _valor; }
    constexpr operator Valor() const { return _valor; }

    QString codigo() const;
    // The label in the interface language.
    QString etiqueta() const;
    // The icon's ligature name.
    QString icono() const;

    // An unknown code reads as "other".
    static TipoCuenta desdeCodigo(const QString &codigo);
    static const QList<TipoCuenta> &valores();

private:
    Valor _valor;
};

// One active account and its balance, computed from every movement.
struct DatosCuenta {
    Cuenta cuenta;
    double saldo = 0;
};

// What the accounts screen shows: the active accounts by name, each with
// its current balance.
struct DatosCuentas {
    QList<DatosCuenta> cuentas;

    QList<Cuenta> soloCuentas() const;
    // Throws what the repository throws.
    static DatosCuentas cargar();
};

// What the account dialog checks and writes, without the dialog.
namespace reglas_cuenta {

// The message under the name field, or empty. `cargadas` are the active
// accounts the screen last loaded; `editada` is the account being edited.
QString validarNombre(const QString &nombre, const QList<Cuenta> &cargadas, std::optional<qint64> editada);
// Under a name longer than the limit, from the moment the dialog opens.
QString pedirAcortar();

// The opening balance as typed: 0 or an amount by the rules of every typed
// amount (dinero::leerMontoOCero); the sign comes from the sign button.
std::optional<double> leerSaldo(const QString &texto);
QString validarSaldo(const QString &texto);

// 150 -> "150", 150.5 -> "150.5", 0.1 -> "0.1": whole numbers without
// decimals, others in the shortest text that reads back the same.
QString saldoParaCampo(double monto);

// How the dialog opens the opening balance: the sign button's state and the
// field's text (-250.75 -> negative, "250.75").
struct CampoSaldo {
    bool negativo = false;
    QString texto;
};
CampoSaldo campoSaldo(const std::optional<Cuenta> &cuenta);

// What the dialog holds when Save is pressed.
struct Entrada {
    QString nombre;
    QString tipo;
    QString saldo; // as typed, already checked
    bool negativo = false;
    QString notas;
};

// The record to write: a new account, or the edited one with only its name,
// type, opening balance and notes replaced.
Cuenta construir(const Entrada &entrada, const std::optional<Cuenta> &editada, const QString &ahora);

} // namespace reglas_cuenta
