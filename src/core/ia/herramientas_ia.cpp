/*
 * Validates a loosely typed argument map for a new income or expense and, once it is accepted,
 * writes it as a transaction. Validation goes field by field in a fixed order (type, amount, date,
 * category, account, description) and stops at the first problem. A problem is returned as a
 * compact JSON reason rather than thrown. Category and account names are matched
 * case-insensitively against live repository data, and the proposal carries both the stored and
 * the shown category name. ejecutarPropuesta does no checking of its own, so it expects a proposal
 * produced by validation.
 */
#include "ia/herramientas_ia.h"

#include "database/modelos/transaccion.h"
#include "database/repositorios/ambito_repositorio.h"
#include "database/repositorios/categoria_repositorio.h"
#include "database/repositorios/cuenta_repositorio.h"
#include "database/repositorios/transaccion_repositorio.h"
#include "ia/asistente_rapido.h"
#include "utilidades/dinero.h"
#include "utilidades/fechas.h"
#include "utilidades/reloj.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace {

constexpr qsizetype kLargoDescripcion = 200;

// Builds the {"error": …} object, optionally with a list of valid names under the given key, logs
// it, and returns a result with no proposal and no amount error. Callers set errorMonto
// themselves.
ResultadoValidacion rechazo(const QString &error, const char *lista = nullptr, const QStringList &valores = {})
{
    QJsonObject o{{QStringLiteral("error"), error}};
    if (lista)
        o.insert(QLatin1String(lista), QJsonArray::fromStringList(valores));
    const QString motivo = QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
    qDebug().noquote() << "[Asistente] Propuesta rechazada:" << motivo;
    return {std::nullopt, motivo, std::nullopt};
}

// Compiled once, on first use. It checks only the shape: four, two and two digits separated by
// hyphens.
const QRegularExpression &reFecha()
{
    static const QRegularExpression re(QStringLiteral(R"(^\d{4}-\d{2}-\d{2}$)"));
    return re;
}

// The rules of every amount the user gives: a number as it stands, a text as
// a typed amount is read.
dinero::LecturaMonto leerMonto(const QVariant &v)
{
    // Numeric variants are checked and then rounded by dinero, and a string goes through the
    // typed-amount parser. Anything else, a missing value included, is unreadable.
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: {
        const double d = v.toDouble();
        if (const std::optional<dinero::ErrorMonto> e = dinero::revisar(d))
            return {std::nullopt, e};
        return {dinero::redondear(d), std::nullopt};
    }
    case QMetaType::QString:
        return dinero::leerMonto(v.toString());
    default:
        return {std::nullopt, dinero::ErrorMonto::ilegible};
    }
}

QString motivoMonto(dinero::ErrorMonto e)
{
    // Three errors get a message of their own; the rest share the generic request for a number
    // above zero.
    switch (e) {
    case dinero::ErrorMonto::demasiadoGrande:
        return QStringLiteral("argumento \"monto\" mayor que el máximo de 999999999.99");
    case dinero::ErrorMonto::demasiadosDecimales:
        return QStringLiteral("argumento \"monto\" con más de dos decimales");
    case dinero::ErrorMonto::ambiguo:
        return QStringLiteral("argumento \"monto\" ambiguo: no se sabe si son miles o decimales");
    case dinero::ErrorMonto::malEscrito:
    case dinero::ErrorMonto::ilegible:
    case dinero::ErrorMonto::noPositivo:
        break;
    }
    return QStringLiteral("argumento \"monto\" requerido: número mayor que 0");
}

// The first 200 code units, one fewer when the cut would split a character
// written as a surrogate pair.
QString cortar(const QString &texto)
{
    // Example: a 201-unit text whose 200th unit is a high surrogate is cut to 199 units, keeping
    // the pair whole.
    if (texto.size() <= kLargoDescripcion)
        return texto;
    qsizetype n = kLargoDescripcion;
    if (texto.at(n - 1).isHighSurrogate())
        --n;
    return texto.left(n);
}

} // namespace

HerramientasIA::HerramientasIA(NombreMostrado nombreMostrado) : _nombreMostrado(std::move(nombreMostrado)) {}

// Feeds the categorias_validas list of a refusal; a name shared by several spaces appears once.
QStringList HerramientasIA::_nombresCategorias(const QString &tipo) const
{
    QStringList r;
    for (const Categoria &c : AsistenteRapido::_categoriasActivas())
        if (c.tipo == tipo && !r.contains(c.nombre))
            r << c.nombre;
    return r;
}

ResultadoValidacion HerramientasIA::validarCrearTransaccion(const QVariantMap &argumentos) const
{
    // A missing tipo defaults to gasto. A present one is trimmed and lower-cased, so " Ingreso "
    // is accepted, while transfers and empty text are refused.
    const QString tipo = argumentos.contains(QStringLiteral("tipo"))
                             ? argumentos.value(QStringLiteral("tipo")).toString().trimmed().toLower()
                             : QStringLiteral("gasto");
    if (tipo != QLatin1String("gasto") && tipo != QLatin1String("ingreso"))
        return rechazo(QStringLiteral(
            "tipo debe ser \"gasto\" o \"ingreso\" (transferencias no están soportadas por el asistente)"));

    const dinero::LecturaMonto leido = leerMonto(argumentos.value(QStringLiteral("monto")));
    // The amount error travels with the refusal so the screen can word it; the JSON reason uses
    // motivoMonto's fixed Spanish texts.
    if (!leido.monto) {
        ResultadoValidacion r = rechazo(motivoMonto(*leido.error));
        r.errorMonto = leido.error;
        return r;
    }
    const double monto = *leido.monto;

    QString fecha = argumentos.value(QStringLiteral("fecha")).toString().trimmed();
    // No date means today by the clock; a date that is given must already be written as
    // YYYY-MM-DD.
    if (fecha.isEmpty())
        fecha = fechas::textoFecha(Reloj::hoy());
    else if (!reFecha().match(fecha).hasMatch())
        return rechazo(QStringLiteral("argumento \"fecha\" con formato YYYY-MM-DD"));

    const QString nombreCategoria = argumentos.value(QStringLiteral("categoria")).toString().trimmed();
    if (nombreCategoria.isEmpty())
        return rechazo(QStringLiteral("argumento \"categoria\" requerido (nombre exacto)"));

    const QString buscada = nombreCategoria.toLower();
    std::optional<Categoria> categoria;
    std::optional<Categoria> deOtroTipo;
    // The first same-named category of the requested type wins, in space-then-name order. A
    // same-named category of the other type is kept only to explain the refusal.
    for (const Categoria &c : AsistenteRapido::_categoriasActivas()) {
        if (c.nombre.toLower() != buscada)
            continue;
        if (c.tipo == tipo) {
            categoria = c;
            break;
        }
        if (!deOtroTipo)
            deOtroTipo = c;
    }
    if (!categoria) {
        if (deOtroTipo)
            return rechazo(QStringLiteral("la categoría \"%1\" es de tipo \"%2\", no \"%3\"")
                               .arg(nombreCategoria, deOtroTipo->tipo, tipo));
        // When no category has the name at all, the refusal lists the distinct names valid for
        // this type.
        return rechazo(QStringLiteral("categoría \"%1\" no existe").arg(nombreCategoria), "categorias_validas",
                       _nombresCategorias(tipo));
    }

    const QList<Cuenta> cuentas = CuentaRepositorio().obtenerTodos();
    // Without a named account the first one returned is used, so an empty account list is refused
    // even when no account was asked for.
    if (cuentas.isEmpty())
        return rechazo(QStringLiteral("no hay cuentas en la app"));
    Cuenta cuenta = cuentas.first();
    const QString nombreCuenta = argumentos.value(QStringLiteral("cuenta")).toString().trimmed();
    if (!nombreCuenta.isEmpty()) {
        const QString buscadaCuenta = nombreCuenta.toLower();
        // The name is matched exactly but case-insensitively. On failure, every account name is
        // listed.
        auto it = std::find_if(cuentas.cbegin(), cuentas.cend(),
                               [&](const Cuenta &c) { return c.nombre.toLower() == buscadaCuenta; });
        if (it == cuentas.cend()) {
            QStringList validas;
            for (const Cuenta &c : cuentas)
                validas << c.nombre;
            return rechazo(QStringLiteral("cuenta \"%1\" no existe").arg(nombreCuenta), "cuentas_validas", validas);
        }
        cuenta = *it;
    }

    QString descripcion = argumentos.value(QStringLiteral("descripcion")).toString().trimmed();
    // Computed before the description check, so the same shown name serves both the description
    // and categoriaMostrada.
    const QString mostrada = _nombreMostrado ? _nombreMostrado(*categoria) : categoria->nombre;
    // The category's own name, in whatever language it was typed, is
    // recorded as the user sees the category.
    if (descripcion.isEmpty() || descripcion.compare(categoria->nombre, Qt::CaseInsensitive) == 0)
        descripcion = mostrada;

    PropuestaTransaccion p;
    p.tipo = tipo;
    p.monto = monto;
    // The description is trimmed first and then cut to 200 code units.
    p.descripcion = cortar(descripcion);
    p.fecha = fecha;
    p.categoriaId = categoria->id.value_or(0);
    p.categoriaNombre = categoria->nombre;
    // The space comes from the category, not from the account.
    p.ambitoId = categoria->ambitoId;
    p.cuentaId = cuenta.id.value_or(0);
    p.cuentaNombre = cuenta.nombre;
    p.categoriaMostrada = mostrada;
    return {p, {}, std::nullopt};
}

// Copies the proposal field by field and stamps the creation time; the id returned is what the
// repository's crear returns.
qint64 HerramientasIA::ejecutarPropuesta(const PropuestaTransaccion &p) const
{
    Transaccion t;
    t.fecha = p.fecha;
    t.descripcion = p.descripcion;
    t.monto = p.monto;
    t.tipo = p.tipo;
    t.cuentaId = p.cuentaId;
    t.categoriaId = p.categoriaId;
    t.ambitoId = p.ambitoId;
    t.creadoEn = fechas::ahoraIso();
    return TransaccionRepositorio().crear(t);
}
