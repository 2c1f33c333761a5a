#pragma once

#include "database/modelos/transaccion.h"
#include "features/transacciones/estado_form_transaccion.h"
#include "features/transacciones/relleno_recibo.h"
#include "servicios/servicio_transaccion.h"
#include "ui/navegacion/pagina.h"

#include <QDate>
#include <QList>
#include <QPointer>
#include <atomic>
#include <memory>
#include <optional>

namespace recibos {
struct ResultadoLectura;
}

class CampoLista;
class CampoTexto;
class ContadorCaracteres;
class IndicadorProgreso;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class SeccionRecibosPendientes;
class SelectorSegmentado;

// The form that records a new income, expense or transfer, edits one, or
// records a copy of one (`duplicar`). Closes with true after a save. Its
// rules live in EstadoFormTransaccion; the receipts of a new transaction in
// SeccionRecibosPendientes.
class PantallaFormTransaccion : public Pagina {
    Q_OBJECT
public:
    explicit PantallaFormTransaccion(std::optional<Transaccion> transaccion = std::nullopt, bool duplicar = false,
                                     QWidget *padre = nullptr);
    ~PantallaFormTransaccion() override;

    bool esEdicion() const { return _estado.esEdicion(); }
    QString tipo() const { return _estado.tipo; }
    QDate fecha() const { return _estado.fecha; }
    QList<ReciboPendiente> recibosPendientes() const;
    // Reads an attached receipt picture or PDF off the interface thread and
    // fills the fields the user has not touched (unless reading is off).
    void leerRecibo(const ReciboPendiente &recibo);
    // A receipt file to attach as soon as the form is built (a new expense
    // opened from a receipt); it is checked and read like a chosen one.
    void adjuntarRecibo(const QString &ruta);
    bool leyendoRecibo() const { return _lecturaEnCurso != 0; }

    // A new transaction's typed values survive a lock, in memory only.
    std::optional<Borrador> borrador() const override;
    void restaurarBorrador(const QVariant &datos) override;

    static QString _montoParaCampo(double monto) { return EstadoFormTransaccion::montoParaCampo(monto); }
    static QString _formatearTamano(qint64 bytes);
    static QDate _fechaMaxima(const QDate &hoy) { return EstadoFormTransaccion::fechaMaxima(hoy); }
    static QDate fechaMinima() { return EstadoFormTransaccion::fechaMinima(); }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void keyPressEvent(QKeyEvent *e) override;
    void dragEnterEvent(QDragEnterEvent *e) override;
    void dropEvent(QDropEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void _construirCabecera();
    QWidget *_construir();
    CampoLista *_campoLista(const QString &etiqueta, const char *nombreObjeto);
    void _cargarDatos();
    // A partial reload that failed: said, and the form goes on without the list.
    void _avisarCarga(const QString &que, const std::exception &e);
    void _cambiarTipo(const QString &tipo);
    void _cambiarAmbito(int indice);
    void _cambiarCuentaOrigen(int indice);
    void _elegirFecha();
    EstadoFormTransaccion::Entrada _entrada() const;
    void _mostrarValidacion(const EstadoFormTransaccion::Validacion &v);
    void _guardar();
    void _abrirRecibos();
    void _establecerGuardando(bool guardando);
    void _aplicarLectura(const recibos::ResultadoLectura &lectura);
    // A reading with the category the merchant's earlier expenses used.
    struct LecturaConCategoria;
    void _proponerCategoria(const LecturaConCategoria &r);
    void _mostrarNota(QLabel *nota, const QString &texto);

    // Redraw the fields from the state.
    void _refrescar();
    void _refrescarListas();

    const std::optional<Transaccion> _transaccion;
    const bool _duplicar;
    EstadoFormTransaccion _estado;
    bool _guardando = false;
    QPointer<QWidget> _focoAntes;
    bool _enfocado = false;

    QPushButton *_botonCancelar = nullptr;
    QPushButton *_botonGuardar = nullptr;
    IndicadorProgreso *_indicadorGuardar = nullptr;
    QWidget *_formulario = nullptr;
    SelectorSegmentado *_segmentos = nullptr;
    CampoTexto *_monto = nullptr;
    QLabel *_notaMonto = nullptr;
    CampoTexto *_campoFecha = nullptr;
    CampoLista *_ambito = nullptr;
    CampoLista *_cuenta = nullptr;
    CampoLista *_categoria = nullptr;
    CampoLista *_meta = nullptr;
    CampoLista *_cuentaOrigen = nullptr;
    CampoLista *_cuentaDestino = nullptr;
    QWidget *_filaTransferencia = nullptr;
    CampoTexto *_descripcion = nullptr;
    QPlainTextEdit *_notas = nullptr;
    SeccionRecibosPendientes *_recibos = nullptr;

    // Reading a receipt: what the user touched since the form opened, the
    // notes under the fields it filled, and the flag that stops a reading
    // whose form is gone or whose receipt was replaced.
    RellenoRecibo::Tocados _tocados;
    QLabel *_estadoLectura = nullptr;
    QLabel *_notaReciboMonto = nullptr;
    QLabel *_notaReciboFecha = nullptr;
    QLabel *_notaReciboDescripcion = nullptr;
    QLabel *_notaReciboCategoria = nullptr;
    std::shared_ptr<std::atomic_bool> _cancelarLectura;
    int _lecturaEnCurso = 0;
    QString _reciboInicial;
};
