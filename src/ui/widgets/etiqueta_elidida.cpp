/*
 * Keeps the whole text in `_texto` and shows a right-elided copy fitted to the contents width. The
 * copy is recomputed when the text, size, font or style changes, and the tooltip holds the whole
 * text only while it is cut.
 */
#include "ui/widgets/etiqueta_elidida.h"

#include <QEvent>
#include <QFontMetrics>

EtiquetaElidida::EtiquetaElidida(const QString &texto, QWidget *padre) : QLabel(padre)
{
    // The ignored horizontal policy lets a layout squeeze the label below its text width, and
    // minimumSizeHint reports width 0 for the same reason.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    establecerTexto(texto);
}

void EtiquetaElidida::establecerTexto(const QString &texto)
{
    _texto = texto;
    setAccessibleName(texto);
    recortar();
    updateGeometry();
}

QSize EtiquetaElidida::minimumSizeHint() const
{
    return {0, QLabel::minimumSizeHint().height()};
}

QSize EtiquetaElidida::sizeHint() const
{
    return {fontMetrics().horizontalAdvance(_texto), QLabel::sizeHint().height()};
}

void EtiquetaElidida::resizeEvent(QResizeEvent *e)
{
    QLabel::resizeEvent(e);
    recortar();
}

void EtiquetaElidida::changeEvent(QEvent *e)
{
    QLabel::changeEvent(e);
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange)
        recortar();
}

void EtiquetaElidida::recortar()
{
    const QString visible = fontMetrics().elidedText(_texto, Qt::ElideRight, std::max(0, contentsRect().width()));
    setText(visible);
    setToolTip(visible == _texto ? QString() : _texto);
}
