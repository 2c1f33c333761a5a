#pragma once

#include "ui/navegacion/borrador.h"

#include <QWidget>
#include <exception>
#include <functional>
#include <optional>

class QHBoxLayout;
class EtiquetaLinea;
class QLabel;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

// A full-window screen pushed on the navigator: a title bar with a back
// arrow, and a body. It closes with a result (true after a save).
//
// Every screen that loads data shows one of four states in its body:
// loading, error (its own text and a retry), empty and content. A screen
// calls `cargarDatos` with a widget-free loader and a function that builds
// the content (or the empty panel) from what the loader returned:
//
//     cargarDatos<DatosMetas>(tr("Error loading goals"), [] { return DatosMetas::cargar(); },
//                             [this](const DatosMetas &d) { d.metas.isEmpty() ? mostrarVacio(...) : mostrarContenido(...); });
//
// Screens without a load (forms) set their body once with `establecerCuerpo`.
class Pagina : public QWidget {
    Q_OBJECT
public:
    enum class Estado { cargando, error, vacio, contenido };

    explicit Pagina(const QString &titulo, bool conVolver = true, QWidget *padre = nullptr);

    void establecerTitulo(const QString &titulo);
    void establecerCuerpo(QWidget *cuerpo);
    QWidget *cuerpo() const { return _cuerpo; }
    void agregarAccion(QWidget *accion);
    QWidget *barraTitulo() const { return _barra; }
    // Hides the title bar, for screens shown at the root.
    void ocultarBarra();
    // A bar fixed under the body whatever state the body is in (a command
    // bar that must stay usable while the content loads or fails).
    void establecerPie(QWidget *pie);

    // The four states of the body. Content and empty panels are owned by the
    // page from then on; the previous one is deleted later, so the click that
    // asked for a redraw may come from inside it.
    void mostrarCargando();
    void mostrarError(const QString &texto, std::function<void()> reintentar);
    void mostrarVacio(QWidget *panel);
    void mostrarContenido(QWidget *contenido);
    // Content in a vertical scroll area, centred and width-limited.
    void mostrarContenidoDesplazable(QWidget *columna);
    Estado estado() const { return _estado; }
    // The scroll area of `mostrarContenidoDesplazable`, or none.
    QScrollArea *desplazamiento() const { return _desplazamiento; }

    // When the application locks, open pages are closed; a page that holds
    // unsaved input returns it here (memory only) and gets it back in
    // `restaurarBorrador` on a page of the same destination after the unlock.
    virtual std::optional<Borrador> borrador() const { return std::nullopt; }
    virtual void restaurarBorrador(const QVariant &datos) { Q_UNUSED(datos); }

    // Runs `cargador` and hands its result to `mostrar`. A failure shows
    // `textoError` and the error's own text in the body, with a retry that
    // runs the same load again. Loads read a local file and answer in
    // milliseconds, so they run here; what takes long uses enSegundoPlano.
    template <typename Datos>
    void cargarDatos(const QString &textoError, std::function<Datos()> cargador, std::function<void(const Datos &)> mostrar)
    {
        mostrarCargando();
        try {
            const Datos datos = cargador();
            mostrar(datos);
        } catch (const std::exception &e) {
            mostrarError(textoError + QLatin1Char('\n') + textoExcepcion(e), [this, textoError, cargador, mostrar] {
                cargarDatos<Datos>(textoError, cargador, mostrar);
            });
        }
    }

    // A page whose work must not be left half done (a write on a worker) is
    // busy: Back, Escape, closing the window and re-locking wait, and a try
    // to leave shows `motivo` ("Importing… please wait").
    void ocupar(const QString &motivo);
    void liberar();
    bool ocupada() const { return !_motivoOcupada.isEmpty(); }
    QString motivoOcupada() const { return _motivoOcupada; }

public slots:
    // Refused, with the busy text, while the page is busy.
    void cerrar(bool resultado = false);

signals:
    void cerrada(bool resultado);
    void ocupacionCambiada(bool ocupada);
    void estadoCambiado(Pagina::Estado estado);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    static QString textoExcepcion(const std::exception &e);
    void _ponerEstado(Estado estado, QWidget *widget);

    QWidget *_barra;
    EtiquetaLinea *_titulo;
    QToolButton *_volver = nullptr;
    QHBoxLayout *_acciones;
    QVBoxLayout *_layout;
    QWidget *_cuerpo = nullptr;
    QWidget *_pie = nullptr;
    QScrollArea *_desplazamiento = nullptr;
    Estado _estado = Estado::contenido;
    bool _cerrada = false;
    QString _motivoOcupada;
};
