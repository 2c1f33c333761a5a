#pragma once

#include "features/reportes/datos_reportes.h"
#include "ui/graficas/entrada_leyenda.h"
#include "ui/graficas/grafica_barras.h"
#include "ui/graficas/grafica_dona.h"
#include "ui/graficas/grafica_linea.h"
#include "ui/navegacion/pagina.h"

#include <QDate>
#include <QList>
#include <QPicture>
#include <QPointer>
#include <optional>


// Reports: the chosen month's spending per expense category as a donut with
// its legend, and the months up to the current one as income-versus-expense
// bars and a line of the month-end balance. All spaces together.
class PantallaReportes : public Pagina {
    Q_OBJECT
public:
    explicit PantallaReportes(QWidget *padre = nullptr);

    QDate mes() const { return _mes; }
    const std::optional<DatosReportes> &datos() const { return _datos; }
    bool haySiguiente() const;
    void irMesAnterior();
    void irMesSiguiente();

    // The highlighted slice, -1 for none; a legend entry's press toggles it.
    int porcionResaltada() const { return _resaltada; }
    void resaltarPorcion(int indice);
    // As a press on legend entry `indice`: a second press on the same one
    // removes the highlight.
    void alternarPorcion(int indice);

    // The section cards as the PDF holds them: drawn with the light palette
    // whatever the theme, the legend without emoji. Recorded here, where the
    // widgets live.
    QList<QPicture> seccionesParaImprimir();

    // The trend charts' span, 6 or 12 months, remembered in the preferences.
    int mesesTendencia() const { return _mesesTendencia; }
    void elegirMesesTendencia(int meses);

    // Writes the page's three cards to a PDF and hands it to the share
    // facility, as the save button does.
    void guardarPdf();
    bool guardando() const { return _guardando; }

    GraficaDona *dona() const { return _dona; }
    GraficaBarras *barras() const { return _barras; }
    GraficaLinea *linea() const { return _linea; }

private:
    void _cargar();
    void _dibujar(const DatosReportes &d);
    QWidget *_tiraMes();
    QWidget *_tarjeta(const QString &titulo, const QString &nombre, QWidget *contenido);
    QWidget *_seccionDona(const DatosReportes &d);
    QWidget *_seccionBarras(const DatosReportes &d);
    QWidget *_seccionLinea(const DatosReportes &d);
    void _actualizarCentro();

    QDate _mes;
    std::optional<DatosReportes> _datos;
    QList<PorcionReporte> _porciones;
    int _resaltada = -1;
    bool _guardando = false;
    int _mesesTendencia = 6;
    QPointer<QWidget> _botonPdf;
    QList<QPointer<QWidget>> _tarjetas;
    QPointer<GraficaDona> _dona;
    QPointer<GraficaBarras> _barras;
    QPointer<GraficaLinea> _linea;
    QList<QPointer<EntradaLeyenda>> _leyenda;
};
