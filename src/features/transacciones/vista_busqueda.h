#pragma once

#include "features/transacciones/busqueda_transacciones.h"

#include <QHash>
#include <QList>
#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>

class QScrollArea;
class QTimer;
class QVBoxLayout;

// The transaction list's search over more than one month: the totals of the
// whole result, then the rows grouped by month (newest first) and by day.
// Every query runs on a worker with a read-only connection of its own; the
// rows come a page at a time as the list scrolls, and a result that arrives
// after a newer search started is dropped.
class VistaBusqueda : public QWidget {
    Q_OBJECT
public:
    using AccionFila = std::function<void(const Transaccion &)>;
    // What the workers run; tests put their own in to hold a query back.
    using EjecutorPagina = std::function<PaginaBusqueda(const ConsultaBusqueda &, const std::optional<PosicionBusqueda> &,
                                                        const busqueda_transacciones::Cancelada &)>;
    using EjecutorTotales = std::function<TotalesBusqueda(const ConsultaBusqueda &, const busqueda_transacciones::Cancelada &)>;

    VistaBusqueda(AccionFila editar, AccionFila duplicar, AccionFila eliminar, QWidget *padre = nullptr);
    ~VistaBusqueda() override;

    // The names for the rows' second line.
    void establecerNombres(const QHash<qint64, QString> &cuentas, const QHash<qint64, QString> &categorias);
    // Starts a new search; whatever an older one still brings is dropped.
    void buscar(const ConsultaBusqueda &consulta);
    // Drops every search still running.
    void detener();

    void establecerEjecutores(EjecutorPagina pagina, EjecutorTotales totales);

    const QList<Transaccion> &recibidas() const { return _recibidas; }
    const std::optional<TotalesBusqueda> &totales() const { return _totales; }
    bool hayMas() const { return _hayMas; }
    // Results that came back after a newer search had started.
    int descartados() const { return _descartados; }

private:
    struct Elemento {
        enum class Tipo { mes, dia, fila } tipo = Tipo::fila;
        QString fecha;
        double neto = 0;
        Transaccion transaccion;
    };

    void _lanzar();
    void _pedirPagina();
    void _alRecibirPagina(const PaginaBusqueda &pagina);
    void _mostrarError(const QString &error);
    void _dibujarResumen();
    void _dibujarMas();
    bool _vigente(quint64 generacion);

    AccionFila _editar;
    AccionFila _duplicar;
    AccionFila _eliminar;
    EjecutorPagina _ejecutorPagina;
    EjecutorTotales _ejecutorTotales;
    QHash<qint64, QString> _cuentas;
    QHash<qint64, QString> _categorias;

    // The number of the newest search, shared with the workers so that a
    // stale query stops early instead of running to its end.
    std::shared_ptr<std::atomic<quint64>> _generacion;
    ConsultaBusqueda _consulta;
    QTimer *_espera;
    bool _pidiendo = false;
    bool _hayMas = false;
    int _descartados = 0;
    QList<Transaccion> _recibidas;
    // Rows of _recibidas already made into elements: whole days only, so a
    // day's net never shows part of a day that continues on the next page.
    qsizetype _agrupadas = 0;
    std::optional<TotalesBusqueda> _totales;
    QList<Elemento> _elementos;
    qsizetype _dibujados = 0;

    QScrollArea *_desplazamiento;
    QWidget *_resumen = nullptr;
    QVBoxLayout *_lista = nullptr;
    QWidget *_cargandoMas = nullptr;
};
