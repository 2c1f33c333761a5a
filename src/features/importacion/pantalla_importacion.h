#pragma once

#include "features/importacion/datos_importacion.h"
#include "features/importacion/modelo_importacion.h"
#include "importacion/lector_extracto.h"
#include "preferencias/preferencias_importacion.h"
#include "ui/navegacion/pagina.h"

#include <QPointer>
#include <optional>

class CampoLista;
class QCheckBox;
class QLabel;
class QPushButton;
class QTableView;

// Imports a bank statement into an account: choose a file, check every row
// in a preview (state, category, tick), write the ticked rows, undo.
//
// The file is read on a worker; the preview and the write are ledger work
// of a few milliseconds and run here. The page closes with true when rows
// were added and not undone, so the screen below reloads.
class PantallaImportacion : public Pagina {
    Q_OBJECT
public:
    enum class Paso { inicio, leyendo, vistaPrevia, resumen };

    explicit PantallaImportacion(std::optional<qint64> cuentaPedida = std::nullopt, QWidget *padre = nullptr);

    // Asks the platform for a file, then reads it.
    void elegirArchivo();
    // Reads the file on a worker and shows its preview, or why it cannot be imported.
    void leerArchivo(const QString &ruta);
    // Shows a file already read (the worker's result).
    void mostrarLectura(const LecturaExtracto &lectura);
    // A file with statements of several accounts shows one at a time.
    void elegirSeccion(int indice);
    int seccion() const { return _seccion; }
    // Writes the ticked rows on a worker, then shows the summary.
    void importar();
    void deshacer();

    Paso paso() const { return _paso; }
    ModeloImportacion *modelo() const { return _modelo; }
    const DatosImportacion &datos() const { return _datos; }
    std::optional<qint64> cuentaElegida() const;
    std::optional<qint64> ambitoElegido() const;
    const std::optional<ResultadoImportacion> &resultado() const { return _resultado; }
    // What the CSV columns are taken as, after the user's changes.
    const std::optional<MapeoCsv> &mapeo() const { return _mapeo; }
    void establecerMapeo(const MapeoCsv &mapeo);
    void establecerOrden(OrdenFecha orden);
    // Money out printed positive: every sign is turned round.
    bool invertirSignos() const { return _invertir; }
    void establecerInvertir(bool si);
    // Every date of the CSV reads both ways and the user has not chosen yet:
    // nothing is ticked until then.
    bool ordenPendiente() const { return _ordenPendiente; }

signals:
    // Each step shown, for whoever waits on the worker.
    void pasoCambiado(PantallaImportacion::Paso paso);

private:
    void _cargar();
    void _mostrarInicio();
    void _mostrarErrorArchivo(const QString &texto);
    void _mostrarParte(const LecturaExtracto &lectura);
    void _irA(Paso paso);
    QWidget *_tarjetaArchivo();
    QWidget *_tarjetaColumnas();
    void _recalcular();
    void _pintarRecuento();
    void _mostrarResumen();
    void _alCambiarCuenta();
    void _proponerInvertir();

    DatosImportacion _datos;
    std::optional<qint64> _cuentaPedida;
    Paso _paso = Paso::inicio;
    std::optional<LecturaExtracto> _lectura;
    // The whole file, when it holds several accounts' statements; `_lectura`
    // is then the chosen one's part.
    std::optional<LecturaExtracto> _lecturaCompleta;
    int _seccion = 0;
    std::optional<MapeoCsv> _mapeo;
    std::optional<OrdenFecha> _orden;
    Extracto _extracto;
    std::optional<ErrorImportacion::Motivo> _errorVista;
    int _filaError = 0;
    std::optional<ResultadoImportacion> _resultado;
    bool _deshecho = false;
    bool _escribiendo = false;
    int _lecturaEnCurso = 0;

    // The file's layout and what was remembered of it.
    QString _disposicion;
    std::optional<RecuerdoFormato> _recuerdo;
    bool _ordenPendiente = false;
    bool _invertir = false;
    bool _invertirElegido = false;

    ModeloImportacion *_modelo;
    QWidget *_pie = nullptr;
    QPushButton *_botonImportar = nullptr;
    // Parts of the preview body, which goes when another step is shown.
    QPointer<CampoLista> _secciones;
    QPointer<CampoLista> _cuenta;
    QPointer<CampoLista> _ambito;
    QPointer<CampoLista> _ordenFecha;
    QPointer<QLabel> _recuento;
    QPointer<QLabel> _errorColumnas;
    QPointer<QLabel> _omitidas;
    QPointer<QCheckBox> _casillaInvertir;
    QPointer<QTableView> _tabla;
    QList<qint64> _idsCuentas, _idsAmbitos;
};
