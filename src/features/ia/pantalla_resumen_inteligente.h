#pragma once

#include "features/ia/comando_asistente.h"
#include "features/ia/datos_resumen.h"
#include "ui/navegacion/pagina.h"

#include <QTimer>
#include <optional>

class IndicadorProgreso;
namespace dialogos {
class DialogoApp;
}
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

// The quick assistant: a read-only summary of every space (this month, this
// year, the accounts) with its PDF export, and the command bar where the
// user types a question, a transaction or "delete the last one". Nothing is
// written without the user's confirmation.
class PantallaResumenInteligente : public Pagina {
    Q_OBJECT
public:
    explicit PantallaResumenInteligente(QWidget *padre = nullptr);

    const std::optional<DatosResumen> &datos() const { return _datos; }
    bool ocupado() const { return _ocupado; }
    QLineEdit *campoComando() const { return _campo; }
    // What the last command did, for the tests.
    std::optional<ResultadoComando> ultimoResultado() const { return _ultimoResultado; }

    // Runs the command bar's text, as the send button and Enter do.
    void ejecutarComando();

    // The two questions the command bar asks, built but not shown.
    dialogos::DialogoApp *crearDialogoPropuesta(const PropuestaTransaccion &propuesta);
    dialogos::DialogoApp *crearDialogoBorrado(const Transaccion &ultima);

    // How a category is shown: a seeded one by its name in the interface
    // language.
    static QString nombreMostrado(const Categoria &categoria);

private:
    void _cargar();
    void _recargar();
    void _dibujar(const DatosResumen &d);
    QWidget *_tarjetaMes(const DatosResumen &d);
    QWidget *_tarjetaAnio(const DatosResumen &d);
    QWidget *_tarjetaCuentas(const DatosResumen &d);
    QWidget *_construirBarra();
    void _exportar();
    bool _preguntar(dialogos::DialogoApp *dialogo);
    void _ponerOcupado(bool ocupado);
    void _aviso(const QString &texto);

    std::optional<DatosResumen> _datos;
    std::optional<ResultadoComando> _ultimoResultado;
    bool _ocupado = false;
    bool _exportando = false;

    QLineEdit *_campo = nullptr;
    QToolButton *_enviar = nullptr;
    IndicadorProgreso *_progreso = nullptr;
    QLabel *_mensaje = nullptr;
    QPushButton *_botonExportar = nullptr;
    QTimer _ocultarMensaje;
};
