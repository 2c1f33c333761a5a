/*
 * Loads the spaces and categories the category screens use, and holds the category dialog's rules.
 * Those rules cover the type label, which spaces offer a Schedule C line, name checks against
 * already loaded categories, and the Categoria to save. The two cargar functions read through the
 * repositories. The reglas_categoria functions work only on their arguments, and construir returns
 * a value without saving it. For an edit, construir needs the name the dialog started from, which
 * nombreInicial gives.
 */
#include "features/presupuesto/datos_categorias.h"

#include "database/repositorios/ambito_repositorio.h"
#include "database/repositorios/categoria_repositorio.h"
#include "ui/theme/estilo_categoria.h"
#include "utilidades/nombres.h"

#include <QCoreApplication>

namespace {

} // namespace

// Picks the preferred space when its id is among those loaded, otherwise the first one. With no
// spaces at all, elegido stays empty.
AmbitosCategorias AmbitosCategorias::cargar(std::optional<qint64> preferido)
{
    AmbitosCategorias r;
    r.ambitos = AmbitoRepositorio().obtenerTodos();
    for (const Ambito &a : r.ambitos)
        if (preferido && a.id == preferido)
            r.elegido = a;
    if (!r.elegido && !r.ambitos.isEmpty())
        r.elegido = r.ambitos.first();
    return r;
}

DatosCategorias DatosCategorias::cargar(qint64 ambitoId)
{
    QList<Categoria> categorias = CategoriaRepositorio().obtenerPorAmbito(ambitoId);
    // Categories are sorted by EstiloCategoria::ordenar before they are returned.
    EstiloCategoria::ordenar(categorias);
    return {categorias};
}

namespace reglas_categoria {

QString etiquetaTipo(const QString &tipo)
{
    // Any type other than kIngreso is labelled Expense.
    return tipo == kIngreso ? QCoreApplication::translate("DialogoCategoria", "Income") : QCoreApplication::translate("DialogoCategoria", "Expense");
}

bool ofreceLineaFiscal(const Ambito &ambito)
{
    // Only spaces whose type is "negocio" offer a tax line.
    return ambito.tipo == QLatin1String("negocio");
}

QList<ScheduleCLinea> lineasOfrecidas()
{
    // The income line comes first, followed by the lines from ScheduleCLinea::soloGastos().
    QList<ScheduleCLinea> r{ScheduleCLinea::ingresos};
    r << ScheduleCLinea::soloGastos();
    return r;
}

std::optional<QString> etiquetaLinea(const std::optional<QString> &codigo)
{
    // An absent or unrecognised code gives no label.
    const std::optional<ScheduleCLinea> linea = ScheduleCLinea::desdeCadena(codigo);
    if (!linea)
        return std::nullopt;
    return linea->nombreLocalizado();
}

QString pedirAcortar()
{
    return QCoreApplication::translate("DialogoCategoria", "Shorten the name to %1 characters or fewer.").arg(nombres::kLongitudMaxima);
}

QString validarNombre(const QString &nombre, const QString &tipo, qint64 ambitoId, const QList<Categoria> &cargadas,
                      std::optional<qint64> editada)
{
    // Duplicates are checked only against active categories of the same space and type. The
    // category being edited is left out, so keeping its own name is not flagged as repeated. An
    // empty string means the name is valid.
    QStringList otras;
    for (const Categoria &c : cargadas)
        if (c.activa && c.ambitoId == ambitoId && c.tipo == tipo && c.id != editada)
            otras << c.nombre;
    switch (nombres::revisar(nombre, otras)) {
    case nombres::Problema::vacio:
        return QCoreApplication::translate("DialogoCategoria", "Name is required.");
    case nombres::Problema::corto:
        return QCoreApplication::translate("DialogoCategoria", "Name must be at least 2 characters.");
    case nombres::Problema::largo:
        return pedirAcortar();
    case nombres::Problema::repetido:
        return QCoreApplication::translate("DialogoCategoria", "A category with that name and type already exists in this space.");
    case nombres::Problema::ninguno:
        break;
    }
    return {};
}

QString nombreInicial(const std::optional<Categoria> &categoria)
{
    return categoria ? EstiloCategoria::nombreLocalizado(*categoria) : QString();
}

Categoria construir(const Entrada &entrada, qint64 ambitoId, const std::optional<Categoria> &editada,
                    const QString &nombreInicial, const QString &ahora)
{
    const QString nombre = entrada.nombre.trimmed();
    const std::optional<QString> codigoLinea =
        entrada.linea ? std::optional<QString>(entrada.linea->codigo()) : std::nullopt;
    if (editada) {
        Categoria c = *editada;
        c.nombre = nombre;
        c.tipo = entrada.tipo;
        if (entrada.lineaOfrecida)
            c.scheduleCLinea = codigoLinea;
        // The trimmed name is compared with the trimmed starting name, which is the localised one.
        // Only a real rename clears codigoSemilla; an untouched or whitespace-only change keeps
        // it.
        if (nombre != nombreInicial.trimmed())
            c.codigoSemilla = std::nullopt;
        return c;
    }
    // A new category is always active, with orden 0 and creadoEn set to ahora. Its tax line is set
    // only when the dialog offered one.
    Categoria c;
    c.ambitoId = ambitoId;
    c.nombre = nombre;
    c.tipo = entrada.tipo;
    c.activa = true;
    c.orden = 0;
    c.scheduleCLinea = entrada.lineaOfrecida ? codigoLinea : std::nullopt;
    c.creadoEn = ahora;
    return c;
}

} // namespace reglas_categoria
