#pragma once

#include "database/modelos/ambito.h"
#include "features/fiscal/datos_centro_fiscal.h"
#include "ui/navegacion/pagina.h"

#include <QList>
#include <optional>

class CampoLista;
class QLabel;
class QToolButton;
class QVBoxLayout;

// The tax center: for one business space and one year, an estimate of the
// Schedule C result, every expense line, the mileage deduction with a way
// to the mileage log, and an export of the year for a tax preparer.
class PantallaCentroFiscal : public Pagina {
    Q_OBJECT
public:
    explicit PantallaCentroFiscal(QWidget *padre = nullptr);

    const QList<Ambito> &negocios() const { return _negocios; }
    std::optional<qint64> negocioElegido() const;
    int ano() const { return _ano; }
    // The figures on show, or none (loading, failed, no business).
    const std::optional<DatosCentroFiscal> &datos() const { return _datos; }

    void elegirNegocio(int indice);
    void irAnoAnterior();
    void irAnoSiguiente();
    void abrirRegistroMillas();
    // Asks CSV or PDF, then writes the year's summary and hands it over.
    void exportar();

private:
    void _cargarNegocios();
    void _cargarDatos();
    void _mostrarSinNegocios();
    void _construirContenido();
    void _dibujarInforme(QWidget *informe);
    void _actualizarCabecera();
    QWidget *_informe();

    QList<Ambito> _negocios;
    int _elegido = -1;
    int _ano;
    std::optional<DatosCentroFiscal> _datos;
    bool _exportando = false;

    QToolButton *_botonExportar;
    CampoLista *_selector = nullptr;
    QLabel *_anoTexto = nullptr;
    QToolButton *_anterior = nullptr;
    QToolButton *_siguiente = nullptr;
    QVBoxLayout *_zonaInforme = nullptr;
    QWidget *_contenidoInforme = nullptr;
};
