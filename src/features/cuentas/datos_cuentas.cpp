/*
 * Describes the account types and holds the rules the account dialog applies, without the dialog
 * itself. A table indexed by the enum value gives each type its stored code, translatable label
 * and icon name. DatosCuentas::cargar pairs each account from the repository with its current
 * balance. reglas_cuenta checks names and typed balances and builds the Cuenta to save.
 */
#include "features/cuentas/datos_cuentas.h"

#include "database/repositorios/cuenta_repositorio.h"
#include "utilidades/dinero.h"
#include "utilidades/nombres.h"
#include "utilidades/numero_campo.h"

#include <QCoreApplication>
#include <cmath>

namespace {

struct DescripcionTipo {
    TipoCuenta::Valor valor;
    const char *codigo;
    const char *etiqueta;
    const char *icono;
};

// The rows must follow the order of TipoCuenta::Valor, because descripcion indexes this array by
// the value. QT_TRANSLATE_NOOP only marks the labels for translation under the "TipoCuenta"
// context.
const DescripcionTipo kTipos[] = {
    {TipoCuenta::banco, "banco", QT_TRANSLATE_NOOP("TipoCuenta", "Bank"), "account_balance"},
    {TipoCuenta::efectivo, "efectivo", QT_TRANSLATE_NOOP("TipoCuenta", "Cash"), "payments"},
    {TipoCuenta::tarjetaCredito, "tarjeta_credito", QT_TRANSLATE_NOOP("TipoCuenta", "Credit Card"), "credit_score"},
    {TipoCuenta::tarjetaDebito, "tarjeta_debito", QT_TRANSLATE_NOOP("TipoCuenta", "Debit Card"), "credit_card"},
    {TipoCuenta::paypal, "paypal", QT_TRANSLATE_NOOP("TipoCuenta", "PayPal"), "account_balance_wallet"},
    {TipoCuenta::otro, "otro", QT_TRANSLATE_NOOP("TipoCuenta", "Other"), "wallet"},
};

const DescripcionTipo &descripcion(TipoCuenta::Valor v)
{
    return kTipos[static_cast<int>(v)];
}

} // namespace

QString TipoCuenta::codigo() const
{
    return QString::fromLatin1(descripcion(_valor).codigo);
}

QString TipoCuenta::etiqueta() const
{
    // The label is translated at each call, so it follows the interface language that is current
    // at that moment.
    return QCoreApplication::translate("TipoCuenta", descripcion(_valor).etiqueta);
}

QString TipoCuenta::icono() const
{
    return QString::fromLatin1(descripcion(_valor).icono);
}

TipoCuenta TipoCuenta::desdeCodigo(const QString &codigo)
{
    // Compares each stored code exactly, in table order; a code that matches no row falls through
    // to `otro`.
    for (const DescripcionTipo &d : kTipos)
        if (codigo == QLatin1String(d.codigo))
            return d.valor;
    return otro;
}

const QList<TipoCuenta> &TipoCuenta::valores()
{
    static const QList<TipoCuenta> v{banco, efectivo, tarjetaCredito, tarjetaDebito, paypal, otro};
    return v;
}

QList<Cuenta> DatosCuentas::soloCuentas() const
{
    QList<Cuenta> r;
    r.reserve(cuentas.size());
    for (const DatosCuenta &d : cuentas)
        r << d.cuenta;
    return r;
}

DatosCuentas DatosCuentas::cargar()
{
    const CuentaRepositorio repo;
    DatosCuentas d;
    const QList<Cuenta> activas = repo.obtenerTodos();
    d.cuentas.reserve(activas.size());
    for (const Cuenta &c : activas)
        d.cuentas << DatosCuenta{c, c.id ? repo.calcularSaldoActual(*c.id) : c.saldoInicial};
    return d;
}

namespace reglas_cuenta {

QString pedirAcortar()
{
    return QCoreApplication::translate("DialogoCuenta", "Shorten the name to %1 characters or fewer.").arg(nombres::kLongitudMaxima);
}

QString validarNombre(const QString &nombre, const QList<Cuenta> &cargadas, std::optional<qint64> editada)
{
    // Inactive accounts and the account being edited are left out of the comparison, so keeping an
    // account's own name does not count as a repeat. With no `editada`, every active account with
    // an id is compared.
    QStringList otras;
    for (const Cuenta &c : cargadas)
        if (c.activa && c.id != editada)
            otras << c.nombre;
    switch (nombres::revisar(nombre, otras)) {
    case nombres::Problema::vacio:
        return QCoreApplication::translate("DialogoCuenta", "Name is required.");
    case nombres::Problema::corto:
        return QCoreApplication::translate("DialogoCuenta", "Name must be at least 2 characters.");
    case nombres::Problema::largo:
        return pedirAcortar();
    case nombres::Problema::repetido:
        return QCoreApplication::translate("DialogoCuenta", "An account with that name already exists.");
    case nombres::Problema::ninguno:
        break;
    }
    return {};
}

std::optional<double> leerSaldo(const QString &texto)
{
    return dinero::leerMontoOCero(texto).monto;
}

QString validarSaldo(const QString &texto)
{
    const dinero::LecturaMonto l = dinero::leerMontoOCero(texto);
    if (!l.error)
        return QString();
    // Unreadable and non-positive input share one generic message; the other errors use dinero's
    // own text.
    if (*l.error == dinero::ErrorMonto::ilegible || *l.error == dinero::ErrorMonto::noPositivo)
        return QCoreApplication::translate("DialogoCuenta", "Enter a valid number.");
    return dinero::mensaje(*l.error);
}

QString saldoParaCampo(double monto)
{
    return numero_campo::escribir(monto);
}

CampoSaldo campoSaldo(const std::optional<Cuenta> &cuenta)
{
    // A new account opens with the positive sign and "0" in the field.
    if (!cuenta)
        return {false, QStringLiteral("0")};
    return {cuenta->saldoInicial < 0, saldoParaCampo(std::abs(cuenta->saldoInicial))};
}

Cuenta construir(const Entrada &entrada, const std::optional<Cuenta> &editada, const QString &ahora)
{
    const double valor = leerSaldo(entrada.saldo).value_or(0);
    // The sign applies only to a non-zero amount, so "0" with negative pressed stays 0 rather than
    // -0. Example: "250.75" with negative gives -250.75.
    const double saldo = entrada.negativo && valor != 0 ? -valor : valor;
    const QString notasLimpias = entrada.notas.trimmed();
    // Notes that are blank after trimming are stored as no notes.
    const std::optional<QString> notas = notasLimpias.isEmpty() ? std::nullopt : std::optional<QString>(notasLimpias);
    const QString nombre = entrada.nombre.trimmed();
    if (editada)
        return editada->copyWith(nombre, entrada.tipo, saldo, notas);
    Cuenta c;
    c.nombre = nombre;
    c.tipo = entrada.tipo;
    c.saldoInicial = saldo;
    // New accounts start in USD and active. When editing, copyWith keeps the record's other fields
    // instead.
    c.moneda = QStringLiteral("USD");
    c.activa = true;
    c.notas = notas;
    c.creadoEn = ahora;
    return c;
}

} // namespace reglas_cuenta
