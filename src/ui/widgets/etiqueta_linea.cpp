/*
 * Follows the same scheme as EtiquetaElidida, with two differences. Its sizeHint adds the contents
 * margins and one pixel to the whole text's advance, and the text stays whole until the widget has
 * been resized once.
 */
#include "ui/widgets/etiqueta_linea.h"

#include <QEvent>

EtiquetaLinea::EtiquetaLinea(const QString &texto, QWidget *padre) : QLabel(texto, padre)
{
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    establecerTexto(texto);
}

void EtiquetaLinea::establecerTexto(const QString &texto)
{
    _completo = texto;
    setAccessibleName(texto);
    recortar();
    updateGeometry();
}

QSize EtiquetaLinea::sizeHint() const
{
    const QMargins m = contentsMargins();
    return {fontMetrics().horizontalAdvance(_completo) + m.left() + m.right() + 1, QLabel::sizeHint().height()};
}

QSize EtiquetaLinea::minimumSizeHint() const
{
    return {0, QLabel::minimumSizeHint().height()};
}

void EtiquetaLinea::resizeEvent(QResizeEvent *e)
{
    QLabel::resizeEvent(e);
    recortar();
}

void EtiquetaLinea::changeEvent(QEvent *e)
{
    QLabel::changeEvent(e);
    // A stylesheet or font set after construction changes the widths.
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) {
        recortar();
        // The geometry is updated again because sizeHint depends on the font metrics that just
        // changed.
        updateGeometry();
    }
}

void EtiquetaLinea::recortar()
{
    // Whole until a layout gives it a width.
    if (!testAttribute(Qt::WA_Resized)) {
        setText(_completo);
        return;
    }
    const int ancho = contentsRect().width();
    const QString visible = fontMetrics().elidedText(_completo, Qt::ElideRight, std::max(0, ancho));
    if (visible != text())
        setText(visible);
    // The tooltip is cleared whenever the whole text fits.
    setToolTip(visible == _completo ? QString() : _completo);
}
