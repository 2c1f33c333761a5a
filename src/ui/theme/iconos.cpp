/*
 * Renders glyphs of the icon font as a font, as a pixmap, or as a QIcon with a faded disabled
 * state. fuente asks AppTheme to load its fonts before naming the family, so every path can be
 * used first.
 */
#include "ui/theme/iconos.h"

#include "ui/theme/app_theme.h"

#include <QGuiApplication>
#include <QPainter>

namespace iconos {

QFont fuente(int tamano)
{
    AppTheme::cargarFuentes();
    QFont f(AppTheme::familiaIconos());
    f.setPixelSize(tamano);
    f.setWeight(QFont::Normal);
    return f;
}

QPixmap pixmap(const QString &nombre, int tamano, const QColor &color)
{
    // Without a GUI application the ratio is 1. At ratio 2, a 24 px icon is painted into a 48×48
    // pixmap tagged with ratio 2, so it shows at 24 logical pixels.
    const qreal dpr = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    QPixmap pm(QSize(tamano, tamano) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(fuente(tamano));
    p.setPen(color);
    p.drawText(QRect(0, 0, tamano, tamano), Qt::AlignCenter, nombre);
    return pm;
}

QIcon icono(const QString &nombre, int tamano, const QColor &color)
{
    QIcon i;
    i.addPixmap(pixmap(nombre, tamano, color), QIcon::Normal);
    QColor apagado = color;
    // The disabled form uses 38 % opacity, replacing any alpha the given colour had.
    apagado.setAlphaF(0.38);
    i.addPixmap(pixmap(nombre, tamano, apagado), QIcon::Disabled);
    return i;
}

EtiquetaIcono *etiqueta(const QString &nombre, int tamano, const QColor &color, QWidget *padre)
{
    return new EtiquetaIcono(nombre, tamano, color, padre);
}

} // namespace iconos
