/*
 * Shows a transaction search as a scrolling list grouped by month and day, with pages loaded in
 * the background and the totals computed alongside them. buscar clears all state and arms a short
 * timer. _lanzar then starts the totals job and the first page. Each page is cut to whole days and
 * flattened into _elementos, which _dibujarMas turns into widgets in batches and follows by asking
 * for the next page. A shared generation counter ties every background answer to the search that
 * asked for it: bumping it makes workers' cancel checks true and late answers get dropped.
 */
#include "features/transacciones/vista_busqueda.h"

#include "database/base_datos.h"
#include "features/transacciones/piezas_transacciones.h"
#include "features/transacciones/tarjeta_resumen_mes.h"
#include "features/transacciones/tarjeta_transaccion.h"
#include "ui/navegacion/segundo_plano.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/colores.h"
#include "ui/theme/iconos.h"
#include "ui/widgets/cuerpo_centrado.h"
#include "ui/widgets/estado_carga.h"
#include "ui/widgets/reemplazar_contenido.h"
#include "ui/widgets/tarjeta_app.h"
#include "utilidades/fechas.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Elements turned into widgets per call of _dibujarMas.
constexpr qsizetype kPorTanda = 60;
// Typing a word starts one search, not one per letter.
constexpr int kEsperaTecleoMs = 150;

QWidget *encabezadoMes(const QString &fechaTexto)
{
    const QDate fecha = fechas::desdeTexto(fechaTexto);
    auto *l = new QLabel(fechas::capitalizarPrimera(fechas::formatear(fecha, QStringLiteral("MMMM yyyy"))));
    l->setObjectName(QStringLiteral("encabezadoMes"));
    l->setFont(AppTheme::fuente(EstiloTexto::titleSmall));
    l->setContentsMargins(12, 20, 12, 0);
    return l;
}

} // namespace

VistaBusqueda::VistaBusqueda(AccionFila editar, AccionFila duplicar, AccionFila eliminar, QWidget *padre)
    : QWidget(padre), _editar(std::move(editar)), _duplicar(std::move(duplicar)), _eliminar(std::move(eliminar)),
      _generacion(std::make_shared<std::atomic<quint64>>(0))
{
    setObjectName(QStringLiteral("vistaBusqueda"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    // The list calls back into _dibujarMas to draw the next batch.
    _desplazamiento = piezas::listaPorTandas(this, QStringLiteral("listaBusqueda"), [this] { _dibujarMas(); });
    l->addWidget(_desplazamiento);

    _espera = new QTimer(this);
    _espera->setSingleShot(true);
    _espera->setInterval(kEsperaTecleoMs);
    // Each buscar restarts this single-shot timer, so only the last query within 150 ms reaches
    // _lanzar.
    connect(_espera, &QTimer::timeout, this, &VistaBusqueda::_lanzar);
}

VistaBusqueda::~VistaBusqueda()
{
    // Workers still running stop at their next look.
    _generacion->fetch_add(1);
}

void VistaBusqueda::establecerNombres(const QHash<qint64, QString> &cuentas, const QHash<qint64, QString> &categorias)
{
    _cuentas = cuentas;
    _categorias = categorias;
}

void VistaBusqueda::establecerEjecutores(EjecutorPagina pagina, EjecutorTotales totales)
{
    // An empty executor falls back to the database query at the moment of the request.
    _ejecutorPagina = std::move(pagina);
    _ejecutorTotales = std::move(totales);
}

void VistaBusqueda::detener()
{
    // Clearing _pidiendo lets the next search request pages even if an answer of this one never
    // arrives.
    _generacion->fetch_add(1);
    _espera->stop();
    _pidiendo = false;
}

void VistaBusqueda::buscar(const ConsultaBusqueda &consulta)
{
    // The widget pointers are nulled because reemplazarContenido swaps the whole content for a
    // spinner. Nothing is queried until the timer fires.
    detener();
    _consulta = consulta;
    _recibidas.clear();
    _agrupadas = 0;
    _hayMas = false;
    _totales.reset();
    _elementos.clear();
    _dibujados = 0;
    _lista = nullptr;
    _resumen = nullptr;
    _cargandoMas = nullptr;
    _desplazamiento->verticalScrollBar()->setValue(0);
    reemplazarContenido(_desplazamiento, estado_carga::cargando());
    _espera->start();
}

void VistaBusqueda::_lanzar()
{
    // This is the generation at launch. The cancel predicate turns true as soon as detener or a
    // new buscar bumps the counter.
    const quint64 mia = _generacion->load();
    const QString ruta = BaseDatos::instancia().rutaArchivo();
    const std::shared_ptr<std::atomic<quint64>> generacion = _generacion;
    const busqueda_transacciones::Cancelada cancelada = [generacion, mia] { return generacion->load() != mia; };
    const ConsultaBusqueda consulta = _consulta;
    EjecutorTotales ejecutor = _ejecutorTotales;
    if (!ejecutor)
        ejecutor = [ruta](const ConsultaBusqueda &c, const busqueda_transacciones::Cancelada &cancela) {
            return busqueda_transacciones::totalesEnLibro(ruta, c, cancela);
        };
    // Each answer first checks that the view still exists, then that it belongs to the current
    // search.
    QPointer<VistaBusqueda> yo(this);
    enSegundoPlano<TotalesBusqueda>(
        this, [ejecutor, consulta, cancelada] { return ejecutor(consulta, cancelada); },
        [yo, mia](TotalesBusqueda t) {
            if (!yo || !yo->_vigente(mia))
                return;
            yo->_totales = t;
            yo->_dibujarResumen();
        },
        [yo, mia](const QString &error) {
            if (!yo || !yo->_vigente(mia))
                return;
            yo->_mostrarError(error);
        });
    // Totals and the first page run side by side. If totals arrive first, _resumen is still null,
    // so _dibujarResumen returns and the first page draws them later from _totales.
    _pedirPagina();
}

bool VistaBusqueda::_vigente(quint64 generacion)
{
    // A newer search started since: this answer is dropped, and counted.
    if (_generacion->load() == generacion)
        return true;
    ++_descartados;
    return false;
}

void VistaBusqueda::_pedirPagina()
{
    const quint64 mia = _generacion->load();
    const std::shared_ptr<std::atomic<quint64>> generacion = _generacion;
    const busqueda_transacciones::Cancelada cancelada = [generacion, mia] { return generacion->load() != mia; };
    const ConsultaBusqueda consulta = _consulta;
    std::optional<PosicionBusqueda> despues;
    // Paging continues after the last received transaction's date and id. With nothing received
    // yet, or a last transaction without an id, despues stays empty and the query starts from the
    // first result.
    if (!_recibidas.isEmpty() && _recibidas.last().id)
        despues = PosicionBusqueda{_recibidas.last().fecha, *_recibidas.last().id};
    EjecutorPagina ejecutor = _ejecutorPagina;
    if (!ejecutor) {
        const QString ruta = BaseDatos::instancia().rutaArchivo();
        ejecutor = [ruta](const ConsultaBusqueda &c, const std::optional<PosicionBusqueda> &d, const busqueda_transacciones::Cancelada &cancela) {
            return busqueda_transacciones::paginaEnLibro(ruta, c, busqueda_transacciones::kPagina, d, cancela);
        };
    }
    // Set before the request so _dibujarMas does not ask for the same page twice.
    _pidiendo = true;
    // Later pages show a spinner at the end of the list; for the first page the whole content is
    // already a loading state.
    if (_lista) {
        _cargandoMas = estado_carga::cargando();
        _cargandoMas->setObjectName(QStringLiteral("cargandoMas"));
        _lista->addWidget(_cargandoMas);
    }
    QPointer<VistaBusqueda> yo(this);
    enSegundoPlano<PaginaBusqueda>(
        this, [ejecutor, consulta, despues, cancelada] { return ejecutor(consulta, despues, cancelada); },
        [yo, mia](PaginaBusqueda p) {
            if (!yo || !yo->_vigente(mia))
                return;
            yo->_alRecibirPagina(p);
        },
        [yo, mia](const QString &error) {
            if (!yo || !yo->_vigente(mia))
                return;
            yo->_mostrarError(error);
        });
}

void VistaBusqueda::_alRecibirPagina(const PaginaBusqueda &pagina)
{
    _pidiendo = false;
    if (_cargandoMas) {
        _cargandoMas->hide();
        _cargandoMas->deleteLater();
        _cargandoMas = nullptr;
    }
    const bool primera = !_lista;
    _recibidas << pagina.transacciones;
    _hayMas = pagina.hayMas;

    // Whole days only: the last day of a page may go on in the next.
    qsizetype hasta = _recibidas.size();
    // For example, with 100 received, more to come, and indices 97 to 99 sharing the last date,
    // hasta stops at 97. Those three wait in _recibidas until the next page completes their day.
    // hasta never drops below _agrupadas, and when no page follows everything is grouped.
    if (_hayMas)
        while (hasta > _agrupadas && _recibidas[hasta - 1].fecha == _recibidas.last().fecha)
            --hasta;
    // The month of the last grouped transaction is carried over so a month already headed is not
    // headed again. Months are compared by the first seven characters of the date text.
    QString ultimoMes = _agrupadas > 0 ? _recibidas[_agrupadas - 1].fecha.left(7) : QString();
    for (qsizetype i = _agrupadas; i < hasta;) {
        qsizetype fin = i;
        // [i, fin) is one run of adjacent transactions with the same date; only such a run shares
        // one day heading.
        while (fin < hasta && _recibidas[fin].fecha == _recibidas[i].fecha)
            ++fin;
        const QString &fecha = _recibidas[i].fecha;
        if (fecha.left(7) != ultimoMes) {
            ultimoMes = fecha.left(7);
            _elementos.append(Elemento{Elemento::Tipo::mes, fecha, 0, {}});
        }
        const QList<Transaccion> dia = _recibidas.mid(i, fin - i);
        // The day heading carries the net of just that day's transactions.
        _elementos.append(Elemento{Elemento::Tipo::dia, fecha, DatosMes::resumir(dia).neto(), {}});
        for (const Transaccion &t : dia)
            _elementos.append(Elemento{Elemento::Tipo::fila, fecha, 0, t});
        i = fin;
    }
    _agrupadas = hasta;

    // The first page builds the frame that later pages append to: title, totals slot, an
    // empty-state message when needed, and the list layout.
    if (primera) {
        auto *columna = new QWidget;
        columna->setObjectName(QStringLiteral("columnaBusqueda"));
        auto *l = new QVBoxLayout(columna);
        l->setContentsMargins(8, 4, 8, 96);
        l->setSpacing(0);
        auto *titulo = new QLabel(tr("Totals of every result"));
        titulo->setObjectName(QStringLiteral("tituloResumenBusqueda"));
        titulo->setProperty("rol", QStringLiteral("secundario"));
        titulo->setContentsMargins(12, 8, 12, 4);
        l->addWidget(titulo);
        _resumen = new QWidget;
        auto *lr = new QVBoxLayout(_resumen);
        lr->setContentsMargins(0, 0, 0, 0);
        l->addWidget(_resumen);
        // The empty state appears only when the first page is empty and no page follows. It quotes
        // the search text when there is one.
        if (_recibidas.isEmpty() && !_hayMas) {
            const Paleta &tema = AppTheme::actual();
            auto *vacio = new QWidget;
            vacio->setObjectName(QStringLiteral("sinResultados"));
            auto *lv = new QVBoxLayout(vacio);
            lv->setContentsMargins(32, 32, 32, 32);
            lv->setSpacing(12);
            lv->addWidget(iconos::etiqueta(QStringLiteral("search_off"), 56, colores::conAlfa(tema.onSurfaceVariant, 0.5)), 0, Qt::AlignHCenter);
            auto *texto = new QLabel(_consulta.filtros.busqueda.isEmpty() ? tr("No transactions in this period")
                                                                          : tr("No results for \"%1\"").arg(_consulta.filtros.busqueda));
            texto->setObjectName(QStringLiteral("textoSinResultados"));
            texto->setAlignment(Qt::AlignCenter);
            texto->setWordWrap(true);
            texto->setProperty("rol", QStringLiteral("secundario"));
            lv->addWidget(texto);
            l->addWidget(vacio);
        }
        auto *lista = new QWidget;
        lista->setObjectName(QStringLiteral("listaMeses"));
        _lista = new QVBoxLayout(lista);
        _lista->setContentsMargins(0, 0, 0, 0);
        _lista->setSpacing(0);
        l->addWidget(lista);
        l->addStretch();
        reemplazarContenido(_desplazamiento, new CuerpoCentrado(columna));
        // This draws totals that already arrived, or "Adding up…" until they do.
        _dibujarResumen();
    }
    _dibujarMas();
}

void VistaBusqueda::_dibujarResumen()
{
    if (!_resumen)
        return;
    QLayout *l = _resumen->layout();
    // Clears whatever the slot held, whether the previous card or the waiting label.
    while (QLayoutItem *item = l->takeAt(0)) {
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    if (_totales) {
        auto *tarjeta = new TarjetaApp(new TarjetaResumenMes(_totales->resumen));
        tarjeta->setObjectName(QStringLiteral("tarjetaResumenBusqueda"));
        l->addWidget(tarjeta);
    } else {
        auto *sumando = new QLabel(tr("Adding up…"));
        sumando->setObjectName(QStringLiteral("resumenSumando"));
        sumando->setAlignment(Qt::AlignCenter);
        sumando->setProperty("rol", QStringLiteral("secundario"));
        sumando->setContentsMargins(12, 16, 12, 16);
        l->addWidget(sumando);
    }
}

void VistaBusqueda::_mostrarError(const QString &error)
{
    // Whatever else of this search is still running has nothing left to show.
    detener();
    // The content is replaced by the error state, so the old widgets go away. Retrying runs the
    // same query again, copied here.
    _lista = nullptr;
    _resumen = nullptr;
    _cargandoMas = nullptr;
    const ConsultaBusqueda consulta = _consulta;
    reemplazarContenido(_desplazamiento, estado_carga::error(tr("Error loading transactions.\n%1").arg(error), [this, consulta] {
        buscar(consulta);
    }));
}

void VistaBusqueda::_dibujarMas()
{
    if (!_lista)
        return;
    // A batch draws at most 60 more elements: with 150 elements and 60 drawn, this call stops at
    // 120.
    const qsizetype hasta = std::min(_elementos.size(), _dibujados + kPorTanda);
    QPointer<VistaBusqueda> yo(this);
    // Rows go above the "loading more" spinner when it is there.
    const auto agregar = [this](QWidget *w) {
        // New widgets go just above the spinner, or at the end when there is none.
        const int posicion = _cargandoMas ? _lista->indexOf(_cargandoMas) : _lista->count();
        _lista->insertWidget(posicion, w);
    };
    for (; _dibujados < hasta; ++_dibujados) {
        const Elemento &e = _elementos[_dibujados];
        switch (e.tipo) {
        case Elemento::Tipo::mes:
            agregar(encabezadoMes(e.fecha));
            break;
        case Elemento::Tipo::dia:
            agregar(piezas::encabezadoDia(e.fecha, e.neto));
            break;
        case Elemento::Tipo::fila: {
            const Transaccion t = e.transaccion;
            // The callbacks hold a copy of the transaction and a guarded pointer, so a click after
            // the view is gone, or with no action set, does nothing.
            agregar(new TarjetaTransaccion(
                t, _cuentas, _categorias, [yo, t] { if (yo && yo->_editar) yo->_editar(t); },
                [yo, t] { if (yo && yo->_duplicar) yo->_duplicar(t); }, [yo, t] { if (yo && yo->_eliminar) yo->_eliminar(t); }));
            break;
        }
        }
    }
    // The next page is requested only once every grouped element is drawn, more results remain and
    // no request is running. This also applies when the last page added no whole day.
    if (_dibujados == _elementos.size() && _hayMas && !_pidiendo)
        _pedirPagina();
}
