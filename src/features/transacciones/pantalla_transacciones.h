#pragma once

#include "features/transacciones/datos_mes.h"
#include "ui/navegacion/pagina.h"

#include <QDate>
#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class BotonFlotante;
class SelectorRangoBusqueda;
class VistaBusqueda;

// One calendar month of transactions, newest day first, with its summary,
// live search, filters, per-row actions and export.
class SuscripcionLibro;

class PantallaTransacciones : public Pagina {
    Q_OBJECT
public:
    explicit PantallaTransacciones(QWidget *padre = nullptr);

    // The month's data as the screen loads it, without the screen.
    static DatosMes cargarDatosMes(const QDate &mes) { return DatosMes::cargar(mes); }

    QDate mesActual() const { return _mesActual; }
    QDate limiteMax() const { return _limiteMax; }
    bool enLimiteMax() const;
    const FiltrosTransacciones &filtros() const { return _filtros; }
    const std::optional<DatosMes> &datos() const { return _datos; }
    std::optional<QString> errorCarga() const { return _errorCarga; }
    // The month's transactions after search and filters, as listed.
    QList<Transaccion> transaccionesVisibles() const;

    void irMesAnterior();
    void irMesSiguiente();
    void irMes(const QDate &mes);
    // A new expense with this receipt attached and read.
    void nuevaDesdeRecibo(const QString &ruta);

protected:
    void dragEnterEvent(QDragEnterEvent *e) override;
    void dropEvent(QDropEvent *e) override;

private:
    enum class Accion { editar, duplicar, eliminar };

    void _construirCabecera();
    void _cargar();
    void _dibujar();
    void _dibujarCabeceraMes();
    void _dibujarChips();
    void _dibujarLista(QVBoxLayout *columna, const QList<Transaccion> &visibles);
    void _dibujarMas();
    void _actualizarAcciones();
    void _abrirPicker();
    void _alternarBusqueda(bool mostrar);
    // A search wider than the month shows its own results in place of the month.
    bool _busquedaAmplia() const;
    void _actualizarBusquedaAmplia();
    void _limpiarFiltros();
    void _abrirFiltros();
    void _accion(const Transaccion &t, Accion accion);
    void _abrirFormulario(const std::optional<Transaccion> &t, bool duplicar);
    void _eliminar(const Transaccion &t);
    void _exportar();
    void _mostrarInfo();
    QString _tituloMes() const;

    QDate _mesActual;
    QDate _limiteMax;
    bool _cargando = true;
    bool _exportando = false;
    std::optional<DatosMes> _datos;
    std::optional<QString> _errorCarga;
    FiltrosTransacciones _filtros;

    QToolButton *_botonBuscar;
    QToolButton *_botonFiltros;
    QWidget *_puntoFiltros;
    QToolButton *_botonExportar;
    QToolButton *_anterior;
    QToolButton *_siguiente;
    QPushButton *_botonMes;
    QWidget *_barraBusqueda;
    QLineEdit *_busqueda;
    QToolButton *_limpiarBusqueda;
    SelectorRangoBusqueda *_rango;
    QWidget *_cabeceraMes;
    VistaBusqueda *_vistaBusqueda;
    QScrollArea *_chips;
    QScrollArea *_desplazamiento;
    BotonFlotante *_botonNueva;

    // The rows are drawn a page at a time as the list scrolls: a month of
    // thousands of rows opens at once.
    struct Elemento {
        bool esDia = false;
        QString fecha;
        double neto = 0;
        Transaccion transaccion;
    };
    QList<Elemento> _elementos;
    qsizetype _dibujados = 0;
    QVBoxLayout *_lista = nullptr;
    SuscripcionLibro *_suscripcion = nullptr;
};
