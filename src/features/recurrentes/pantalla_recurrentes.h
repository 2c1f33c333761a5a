/*
 * Declares the recurring-templates page and the dialog that creates or edits one template. The
 * page keeps a DatosRecurrentes snapshot that datos() exposes, opens DialogoRecurrente through
 * abrirDialogo and acts on a single template in alternarActiva and eliminar. The dialog receives
 * the accounts, spaces and optional template once, at construction. It then holds the kind, date,
 * space and category chosen so far, and the categories it offers, behind read-only getters.
 */
#pragma once

#include "features/recurrentes/datos_recurrentes.h"
#include "ui/navegacion/dialogo_edicion.h"
#include "ui/navegacion/pagina.h"

#include <QDate>
#include <optional>

// Forward declarations are enough because the header stores these types only as pointers.
class BotonFlotante;
class QDialog;
class CampoLista;
class CampoNotas;
class CampoTexto;
class QLabel;
class SelectorSegmentado;
class SuscripcionLibro;

// Every recurring template of every space, soonest first: pause and resume,
// create, edit, delete. Confirming and skipping happen on the dashboard.
class PantallaRecurrentes : public Pagina {
    Q_OBJECT
public:
    explicit PantallaRecurrentes(QWidget *padre = nullptr);

    const DatosRecurrentes &datos() const { return _datos; }
    // The elaborated `class DialogoRecurrente` declares the dialog type here, since its full
    // definition comes later in this header.
    class DialogoRecurrente *abrirDialogo(const std::optional<TransaccionRecurrente> &plantilla = std::nullopt);
    void alternarActiva(const TransaccionRecurrente &plantilla);
    void eliminar(const TransaccionRecurrente &plantilla);
    // "Delete recurring?", not shown.
    QDialog *crearPreguntaEliminar();

private:
    void _cargar();
    void _mostrar(const DatosRecurrentes &datos);
    QWidget *_tarjeta(const TransaccionRecurrente &r);

    DatosRecurrentes _datos;
    BotonFlotante *_botonNueva;
    SuscripcionLibro *_suscripcion = nullptr;
};

// Creates or edits one recurring template.
class DialogoRecurrente : public DialogoEdicion {
    Q_OBJECT
public:
    DialogoRecurrente(const QList<Cuenta> &cuentas, const QList<Ambito> &ambitos,
                      const std::optional<TransaccionRecurrente> &plantilla, QWidget *padre = nullptr);

    QString tipo() const { return _tipo; }
    QDate fecha() const { return _fecha; }
    std::optional<qint64> categoriaId() const { return _categoriaId; }
    std::optional<qint64> ambitoId() const { return _ambitoId; }
    const QList<Categoria> &categoriasOfrecidas() const { return _categorias; }
    void cambiarTipo(const QString &tipo);
    void establecerFecha(const QDate &fecha);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void _cargarCategorias();
    void _elegirFecha();
    void _pintarCategorias();
    bool _validar();
    void _guardar();

    // These three are const, so the accounts, spaces and template the dialog was built with stay
    // fixed for its lifetime.
    const QList<Cuenta> _cuentas;
    const QList<Ambito> _ambitos;
    const std::optional<TransaccionRecurrente> _plantilla;
    QString _tipo;
    QDate _fecha;
    std::optional<qint64> _ambitoId;
    std::optional<qint64> _categoriaId;
    QList<Categoria> _categorias;

    SelectorSegmentado *_selectorTipo;
    CampoTexto *_descripcion;
    CampoTexto *_monto;
    CampoLista *_cuenta;
    QLabel *_errorCuenta;
    // Only this widget pointer and `_campoFecha` get a nullptr default; the other widget pointers
    // have no initializer in the declaration.
    CampoLista *_ambito = nullptr;
    CampoLista *_categoria;
    CampoLista *_frecuencia;
    CampoTexto *_campoFecha = nullptr;
    CampoNotas *_notas;
};
