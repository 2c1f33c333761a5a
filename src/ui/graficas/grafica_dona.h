#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QWidget>

// A ring of slices sized by their values, from the top clockwise, with a
// constant gap between slices and two lines of text in the hole. The slice
// under the pointer grows outwards.
class GraficaDona : public QWidget {
    Q_OBJECT
public:
    struct Seccion {
        double valor = 0;
        QColor color;
        // What hovering the slice shows ("Food: $120.00"); also read aloud.
        QString descripcion = {};
    };

    explicit GraficaDona(QWidget *padre = nullptr);

    void establecerSecciones(const QList<Seccion> &secciones);
    QList<Seccion> secciones() const { return _secciones; }
    // Geometry in pixels: the hole's radius, the ring's thickness, the
    // thickness of the highlighted slice and the gap between slices.
    void establecerGeometria(qreal radioHueco, qreal grosor, qreal grosorResaltado, qreal separacion);
    qreal radioHueco() const { return _radioHueco; }
    qreal grosor() const { return _grosor; }
    qreal separacion() const { return _separacion; }
    // A ring of this width in the surface colour around the highlighted
    // slice; none by default.
    void establecerBordeResaltado(qreal ancho);
    // The hole's second line may wrap to this many lines (one by default),
    // within `ancho` pixels (the hole's width when 0), then is cut.
    void establecerLineasSecundario(int lineas, qreal ancho = 0);
    // The second line as drawn now, line by line.
    QStringList lineasSecundario() const;
    // The hole's two lines. A main text too wide for the hole shrinks a
    // little, then gives way to `principalCorto` ("$1.2T" for a long amount),
    // and only then is cut with an ellipsis. The whole text is the chart's
    // accessible name and tooltip.
    void establecerCentro(const QString &principal, const QString &secundario, const QColor &colorPrincipal = QColor(),
                          const QString &principalCorto = QString());
    QString textoPrincipal() const { return _principal; }
    // What the hole shows of the main text at the present size, and in which font.
    struct Ajuste {
        QString texto;
        QFont fuente;
    };
    Ajuste principalAjustado() const;
    // The width the hole leaves for text.
    qreal anchoCentro() const { return 2 * _radioHueco - 8; }
    QString textoSecundario() const { return _secundario; }

    int seccionResaltada() const { return _resaltada; }
    void establecerSeccionResaltada(int indice);
    // The slice at a point of the widget, or -1 outside every slice.
    int seccionEn(const QPointF &punto) const;
    // Start and sweep of a slice in degrees, Qt's convention (counter-
    // clockwise from three o'clock); the sweep is negative, clockwise.
    std::pair<qreal, qreal> angulos(int indice) const;

    QSize sizeHint() const override;

signals:
    void seccionResaltadaCambiada(int indice);

protected:
    bool event(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void leaveEvent(QEvent *e) override;

private:
    double total() const;

    QList<Seccion> _secciones;
    qreal _radioHueco = 38;
    qreal _grosor = 16;
    qreal _grosorResaltado = 20;
    qreal _separacion = 2;
    qreal _bordeResaltado = 0;
    int _lineasSecundario = 1;
    qreal _anchoSecundario = 0;
    QString _principal;
    QString _secundario;
    QString _principalCorto;
    QColor _colorPrincipal;
    int _resaltada = -1;
};
