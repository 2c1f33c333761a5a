#pragma once

#include "servicios/servicio_transaccion.h"
#include "ui/plataforma/plataforma.h"

#include <QList>
#include <QWidget>

class IndicadorProgreso;
class QLabel;
class QVBoxLayout;
class TarjetaApp;

// The receipts of a transaction not saved yet: the "Add receipt" card and
// one row per chosen file, each with its size and a button that removes it
// from the list. Nothing is copied here; the form stores them when it saves.
// A chosen picture must decode and any file must be there, checked off the
// interface thread; what fails is said and left out.
class SeccionRecibosPendientes : public QWidget {
    Q_OBJECT
public:
    explicit SeccionRecibosPendientes(QWidget *padre = nullptr);

    const QList<ReciboPendiente> &pendientes() const { return _pendientes; }
    // The pending receipts of a draft kept over a lock.
    void establecerPendientes(const QList<ReciboPendiente> &pendientes)
    {
        _pendientes = pendientes;
        _refrescar();
    }
    bool adjuntando() const { return _adjuntando; }
    // A file chosen elsewhere (the list's "New from receipt…", a drop): a PDF
    // by its extension, a picture otherwise, checked as a chosen one is.
    void agregarArchivo(const QString &ruta);
    // While the form saves nothing can be added or removed.
    void establecerGuardando(bool guardando);

signals:
    // A chosen file passed its checks and joined the list.
    void reciboAgregado(const ReciboPendiente &recibo);

private:
    void _mostrarOpciones();
    void _adjuntarImagen(FuenteImagen fuente);
    void _adjuntarPdf();
    // Checks the chosen file in the background and adds it when it will do.
    void _comprobarYAgregar(const QString &ruta, const QString &tipo, const QString &nombre);
    void _establecerAdjuntando(bool adjuntando);
    void _refrescar();

    QList<ReciboPendiente> _pendientes;
    bool _adjuntando = false;
    bool _guardando = false;
    TarjetaApp *_tarjetaAgregar = nullptr;
    QLabel *_iconoAgregar = nullptr;
    IndicadorProgreso *_indicador = nullptr;
    QVBoxLayout *_lista = nullptr;
};
