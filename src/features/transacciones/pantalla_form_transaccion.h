#pragma once

#include "database/modelos/ambito.h"
#include "database/modelos/categoria.h"
#include "database/modelos/cuenta.h"
#include "database/modelos/meta_ahorro.h"
#include "database/modelos/transaccion.h"
#include "ui/navegacion/pagina.h"
#include "ui/plataforma/plataforma.h"

#include <QDate>
#include <QList>
#include <functional>
#include <optional>

class CampoTexto;
class IndicadorProgreso;
class QButtonGroup;
class QComboBox;
class QFileInfo;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;
class TarjetaApp;

// The form that records a new income, expense or transfer, edits one, or
// records a copy of one (`duplicar`). Closes with true after a save.
class PantallaFormTransaccion : public Pagina {
    Q_OBJECT
public:
    explicit PantallaFormTransaccion(std::optional<Transaccion> transaccion = std::nullopt, bool duplicar = false,
                                     QWidget *padre = nullptr);

    // A file chosen for a new transaction, stored only when it is saved.
    struct ReciboPendiente {
        QString ruta;
        QString tipo;   // "imagen" or "pdf"
        QString nombre; // the name it is stored under
        qint64 tamano = 0;
    };

    bool esEdicion() const { return _esEdicion; }
    QString tipo() const { return _tipo; }
    QDate fecha() const { return _fecha; }
    const QList<ReciboPendiente> &recibosPendientes() const { return _pendientes; }
    std::optional<QString> errorCarga() const { return _errorCarga; }

    // A new transaction's typed values survive a lock, in memory only.
    std::optional<Borrador> borrador() const override;
    void restaurarBorrador(const QVariant &datos) override;

    // 1500.0 -> "1500", 12.5 -> "12.50".
    static QString _montoParaCampo(double monto);
    static QString _formatearTamano(qint64 bytes);
    // The amount as typed, trimmed and without ","; none unless it is a
    // finite number greater than 0.
    static std::optional<double> _leerMonto(const QString &texto);
    // One month after `hoy`, an overflowing day rolling into the next month.
    static QDate _fechaMaxima(const QDate &hoy);
    static QDate fechaMinima() { return QDate(2000, 1, 1); }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    struct CampoLista {
        QWidget *contenedor = nullptr;
        QComboBox *combo = nullptr;
    };

    void _construir();
    CampoLista _campoLista(const QString &etiqueta, const char *nombreObjeto);
    void _cargarDatos();
    void _cargarCategorias();
    void _cargarMetas();
    void _cambiarTipo(const QString &tipo);
    void _cambiarAmbito(int indice);
    void _cambiarCuentaOrigen(int indice);
    QList<Cuenta> _cuentasDestino() const;
    void _elegirFecha();
    bool _validar();
    void _guardar();
    void _guardarRecibosPendientes(qint64 transaccionId);
    void _adjuntarImagenPendiente(FuenteImagen fuente);
    void _adjuntarPdfPendiente();
    // Chooses a file, checks it is there and adds it, named, to the pending receipts.
    void _agregarPendiente(const std::function<std::optional<QString>()> &elegir, const QString &tipo,
                           const std::function<QString(const QFileInfo &)> &nombrar);
    void _mostrarOpcionesAgregar();
    void _abrirRecibos();
    void _establecerGuardando(bool guardando);
    void _establecerAdjuntando(bool adjuntando);

    // Redraw the fields from the state.
    void _refrescar();
    void _refrescarListas();
    void _refrescarPendientes();

    const std::optional<Transaccion> _transaccion;
    const bool _duplicar;
    const bool _esEdicion;

    bool _cargando = true;
    bool _guardando = false;
    bool _adjuntando = false;
    bool _enfocado = false;
    std::optional<QString> _errorCarga;
    QList<ReciboPendiente> _pendientes;
    // A new row already written by a save whose receipts then failed: the
    // next save completes it instead of recording the transaction twice.
    std::optional<qint64> _idGuardado;
    QString _creadoGuardado;

    QString _tipo = QStringLiteral("gasto");
    QDate _fecha;
    QList<Ambito> _ambitos;
    QList<Cuenta> _cuentas;
    QList<Categoria> _categorias;
    QList<MetaAhorro> _metas;
    std::optional<qint64> _ambitoId;
    std::optional<qint64> _cuentaId;
    std::optional<qint64> _cuentaDestinoId;
    std::optional<qint64> _categoriaId;
    std::optional<qint64> _metaId;

    QPushButton *_botonCancelar = nullptr;
    QPushButton *_botonGuardar = nullptr;
    IndicadorProgreso *_indicadorGuardar = nullptr;
    QWidget *_formulario = nullptr;
    QButtonGroup *_segmentos = nullptr;
    CampoTexto *_monto = nullptr;
    CampoTexto *_campoFecha = nullptr;
    CampoLista _ambito;
    CampoLista _cuenta;
    CampoLista _categoria;
    CampoLista _meta;
    CampoLista _cuentaOrigen;
    CampoLista _cuentaDestino;
    QWidget *_filaTransferencia = nullptr;
    CampoTexto *_descripcion = nullptr;
    QPlainTextEdit *_notas = nullptr;
    TarjetaApp *_tarjetaAgregar = nullptr;
    QLabel *_iconoAgregar = nullptr;
    IndicadorProgreso *_indicadorAdjuntar = nullptr;
    QVBoxLayout *_listaPendientes = nullptr;
};
