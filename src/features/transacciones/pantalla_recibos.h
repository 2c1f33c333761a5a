/*
 * Declares three Qt widgets for receipts: a page listing one transaction's receipt files, a
 * zoomable picture canvas, and a full-screen page that hosts that canvas. PantallaRecibos keeps
 * the loaded receipts with loading, attaching and error flags, and hands read access out through
 * recibos() and errorCarga(). LienzoImagen keeps a zoom factor and a pan offset, and turns wheel,
 * pinch, key and mouse events into changes of those two values. VistaImagenCompleta owns one
 * LienzoImagen and exposes it through lienzo().
 */
#pragma once

#include "database/modelos/recibo.h"
#include "ui/navegacion/pagina.h"
#include "ui/plataforma/plataforma.h"

#include <QImage>
#include <QList>
#include <optional>

class BotonFlotante;
class QScrollArea;

// The receipt files of one transaction: add from the camera, the gallery or
// a PDF; open; delete.
class PantallaRecibos : public Pagina {
    Q_OBJECT
public:
    PantallaRecibos(qint64 transaccionId, const QString &descripcion, QWidget *padre = nullptr);

    // The reference points into _recibos, so it is only good until that list is next replaced or
    // changed.
    const QList<Recibo> &recibos() const { return _recibos; }
    // Returns a copy, so a caller can hold it past the next reload.
    std::optional<QString> errorCarga() const { return _error; }

    // Static and public, so it can be called without a page instance.
    static QString _formatearTamano(qint64 bytes);

private:
    void _cargar();
    void _mostrarOpcionesAgregar();
    void _adjuntarImagen(FuenteImagen fuente);
    void _adjuntarPdf();
    void _adjuntar(const QString &ruta, const QString &tipo, const QString &nombre);
    void _abrirRecibo(const Recibo &recibo);
    void _confirmarEliminar(const Recibo &recibo);
    void _establecerAdjuntando(bool adjuntando);
    void _dibujar();

    const qint64 _transaccionId;
    const QString _descripcion;
    QList<Recibo> _recibos;
    QString _carpetaDocumentos;
    bool _cargando = true;
    bool _adjuntando = false;
    std::optional<QString> _error;

    QScrollArea *_desplazamiento;
    BotonFlotante *_botonAgregar;
};

// A picture on a black page: the wheel, a pinch or the +/- keys zoom (0
// fits it again), dragging pans.
class LienzoImagen : public QWidget {
    Q_OBJECT
public:
    // Zoom bounds. By zoom()'s own comment, 1.0 is the fit scale, so 8.0 is eight times the fitted
    // size.
    static constexpr qreal kZoomMinimo = 1.0;
    static constexpr qreal kZoomMaximo = 8.0;

    explicit LienzoImagen(const QString &ruta, QWidget *padre = nullptr);
    bool cargada() const { return !_imagen.isNull(); }
    // 1 = the whole picture fits the view.
    qreal zoom() const { return _zoom; }
    QPointF desplazamiento() const { return _desplazamiento; }
    void acercar(qreal factor, const QPointF &centro);
    void restablecer();

protected:
    bool event(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    qreal escalaAjuste() const;
    QRectF destino() const;
    void limitar();

    QImage _imagen;
    qreal _zoom = 1.0;
    QPointF _desplazamiento;
    // An optional, so it can hold no point at all as well as a position.
    std::optional<QPointF> _arrastre;
};

// The full-screen view of one receipt picture.
class VistaImagenCompleta : public Pagina {
    Q_OBJECT
public:
    VistaImagenCompleta(const QString &ruta, const QString &nombreArchivo, QWidget *padre = nullptr);
    LienzoImagen *lienzo() const { return _lienzo; }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    LienzoImagen *_lienzo;
};
