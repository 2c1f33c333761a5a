/*
 * Builds the filter sheet from one month's transactions: it collects the account and category ids
 * that occur, names and sorts them, and makes a radio-button section per filter over the working
 * copy `_trabajo`. Each section's buttons write into `_trabajo` through a setter, and a marking
 * function kept in `_sincronizar` reads `_trabajo` back into the buttons; `limpiar` resets the
 * copy and replays those. Save emits the copy, and `abrir` puts the content in a bottom sheet that
 * closes after the callback.
 */
#include "features/transacciones/hoja_filtros.h"

#include "features/transacciones/textos_transaccion.h"
#include "ui/navegacion/hoja_inferior.h"
#include "ui/theme/app_theme.h"
#include "ui/widgets/botones.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Plain character-code order: upper case before lower case.
QList<QPair<QString, qint64>> ordenar(const QSet<qint64> &ids, const QHash<qint64, QString> &nombres)
{
    QList<QPair<QString, qint64>> r;
    for (qint64 id : ids)
        r.append({nombres.value(id, QStringLiteral("?")), id});
    // Ties on the name fall back to the id, so two entries with the same name keep the same order
    // every time the sheet opens; an id with no name sorts as "?".
    std::sort(r.begin(), r.end(), [](const auto &a, const auto &b) { return a.first < b.first || (a.first == b.first && a.second < b.second); });
    return r;
}

} // namespace

HojaFiltros::HojaFiltros(const FiltrosTransacciones &actuales, const DatosMes &datos, QWidget *padre)
    : QWidget(padre), _trabajo(actuales)
{
    setObjectName(QStringLiteral("hojaFiltros"));
    QSet<qint64> idsCuentas;
    QSet<qint64> idsCategorias;
    // Only ids that occur in the month become choices; a transaction without a category adds none.
    for (const Transaccion &t : datos.transacciones) {
        idsCuentas.insert(t.cuentaId);
        if (t.categoriaId)
            idsCategorias.insert(*t.categoriaId);
    }
    const auto cuentas = ordenar(idsCuentas, datos.nombresCuentas);
    const auto categorias = ordenar(idsCategorias, datos.nombresCategorias);

    _layout = new QVBoxLayout(this);
    _layout->setContentsMargins(24, 0, 24, 8);
    _layout->setSpacing(8);

    auto *cabecera = new QHBoxLayout;
    auto *titulo = new QLabel(tr("Filters"));
    titulo->setFont(AppTheme::fuente(EstiloTexto::titleLarge));
    cabecera->addWidget(titulo, 1);
    auto *limpiarBoton = botones::texto(tr("Clear filters"));
    limpiarBoton->setObjectName(QStringLiteral("botonLimpiarFiltrosHoja"));
    connect(limpiarBoton, &QPushButton::clicked, this, &HojaFiltros::limpiar);
    cabecera->addWidget(limpiarBoton);
    _layout->addLayout(cabecera);

    const QString ingreso = QStringLiteral("ingreso");
    const QString gasto = QStringLiteral("gasto");
    const QString transferencia = QStringLiteral("transferencia");
    // An empty value stands for "All": the reader maps an unset filter to it and the writer maps
    // it back to unset.
    seccion(tr("Type"), "filtroTipo",
            {{tr("All"), QString()},
             {textos_transaccion::tipo(ingreso), ingreso},
             {textos_transaccion::tipo(gasto), gasto},
             {textos_transaccion::tipo(transferencia), transferencia}},
            [this] { return _trabajo.tipo.value_or(QString()); },
            [this](const QString &v) { _trabajo.tipo = v.isEmpty() ? std::nullopt : std::optional<QString>(v); });
    // The section is left out when the month has no id to offer.
    if (!cuentas.isEmpty()) {
        QList<QPair<QString, QString>> opciones{{tr("All"), QString()}};
        for (const auto &[nombre, id] : cuentas)
            opciones.append({nombre, QString::number(id)});
        // Values come from `QString::number(id)`, so `toLongLong` in the writer recovers the same
        // id.
        seccion(tr("Account"), "filtroCuenta", opciones,
                [this] { return _trabajo.cuentaId ? QString::number(*_trabajo.cuentaId) : QString(); },
                [this](const QString &v) { _trabajo.cuentaId = v.isEmpty() ? std::nullopt : std::optional<qint64>(v.toLongLong()); });
    }
    if (!categorias.isEmpty()) {
        QList<QPair<QString, QString>> opciones{{tr("All"), QString()}};
        for (const auto &[nombre, id] : categorias)
            opciones.append({nombre, QString::number(id)});
        seccion(tr("Category"), "filtroCategoria", opciones,
                [this] { return _trabajo.categoriaId ? QString::number(*_trabajo.categoriaId) : QString(); },
                [this](const QString &v) { _trabajo.categoriaId = v.isEmpty() ? std::nullopt : std::optional<qint64>(v.toLongLong()); });
    }

    _layout->addSpacing(8);
    auto *guardar = botones::relleno(tr("Save"));
    guardar->setObjectName(QStringLiteral("botonGuardarFiltros"));
    // Save only hands out the copy; closing the sheet is done by the handler `abrir` connects.
    connect(guardar, &QPushButton::clicked, this, [this] { emit guardado(_trabajo); });
    _layout->addWidget(guardar);
}

void HojaFiltros::seccion(const QString &nombre, const char *prefijo, const QList<QPair<QString, QString>> &opciones,
                          std::function<QString()> leer, std::function<void(const QString &)> escribir)
{
    auto *t = new QLabel(nombre);
    t->setFont(AppTheme::fuente(EstiloTexto::titleSmall));
    t->setContentsMargins(0, 8, 0, 0);
    _layout->addWidget(t);
    auto *grupo = new QButtonGroup(this);
    QList<QPair<QRadioButton *, QString>> radios;
    for (const auto &[texto, valor] : opciones) {
        auto *r = new QRadioButton(texto);
        // Object names join the prefix with "Todas" for the empty value, else "_" and the value,
        // as in "filtroCuenta_12".
        r->setObjectName(QString::fromLatin1(prefijo) + (valor.isEmpty() ? QStringLiteral("Todas") : QStringLiteral("_") + valor));
        r->setAccessibleName(texto);
        r->setCursor(Qt::PointingHandCursor);
        r->setStyleSheet(QStringLiteral("QRadioButton { padding: 6px 4px; spacing: 12px; }"));
        grupo->addButton(r);
        _layout->addWidget(r);
        radios.append({r, valor});
        connect(r, &QRadioButton::toggled, r, [escribir, valor](bool marcado) {
            // Only the newly checked button writes; the one the exclusive group unchecks reports
            // false and is ignored.
            if (marcado)
                escribir(valor);
        });
    }
    auto marcar = [radios, leer] {
        const QString actual = leer();
        for (const auto &[r, valor] : radios)
            if (valor == actual) {
                // Signals are blocked so re-marking does not write the value back; if no option
                // matches, such as a filter on an id absent this month, no button changes and
                // `_trabajo` keeps its value.
                const QSignalBlocker b(r);
                r->setChecked(true);
            }
    };
    marcar();
    _sincronizar << marcar;
}

// Clears only type, account and category, leaving the search text, then re-marks every section so
// "All" is checked; nothing is emitted until Save.
void HojaFiltros::limpiar()
{
    _trabajo.tipo.reset();
    _trabajo.cuentaId.reset();
    _trabajo.categoriaId.reset();
    for (const auto &s : std::as_const(_sincronizar))
        s();
}

HojaInferior *HojaFiltros::abrir(QWidget *origen, const FiltrosTransacciones &actuales, const DatosMes &datos,
                                 std::function<void(const FiltrosTransacciones &)> alGuardar)
{
    auto *contenido = new HojaFiltros(actuales, datos);
    HojaInferior *hoja = HojaInferior::abrir(origen, contenido, {}, 0.6);
    // The sheet may be gone by the time Save fires; the guarded pointer skips closing it then.
    QPointer<HojaInferior> h(hoja);
    // The content is the connection context, so the handler goes away with it; an empty
    // `alGuardar` is skipped.
    connect(contenido, &HojaFiltros::guardado, contenido, [h, alGuardar](const FiltrosTransacciones &f) {
        if (alGuardar)
            alGuardar(f);
        if (h)
            h->cerrar();
    });
    return hoja;
}
