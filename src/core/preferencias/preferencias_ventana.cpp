/*
 * Saves the main window's normal rectangle as "x,y,width,height" text and its maximised state as a
 * boolean under a second key. It reads them back only when the rectangle parses cleanly.
 * ajustarAPantallas is a separate pure helper that fits a restored rectangle onto the current
 * screens, without touching the store.
 */
#include "preferencias/preferencias_ventana.h"

#include "preferencias/almacen_preferencias.h"

#include <QDebug>
#include <algorithm>
#include <QStringList>

std::optional<GeometriaVentana> PreferenciasVentana::obtener() const
{
    const auto texto = AlmacenPreferencias::instancia().texto(QString::fromLatin1(kClaveRect));
    if (!texto)
        return std::nullopt;
    const QStringList partes = texto->split(QLatin1Char(','));
    // Exactly four comma-separated integers are required; spaces around each one are tolerated.
    if (partes.size() != 4)
        return std::nullopt;
    int n[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        n[i] = partes[i].trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    // A zero or negative size could not be shown, so nothing is restored.
    if (n[2] <= 0 || n[3] <= 0)
        return std::nullopt;
    GeometriaVentana g;
    g.rect = QRect(n[0], n[1], n[2], n[3]);
    g.maximizada = AlmacenPreferencias::instancia().booleano(QString::fromLatin1(kClaveMaximizada)).value_or(false);
    return g;
}

bool PreferenciasVentana::guardar(const GeometriaVentana &geometria) const
{
    const QRect &r = geometria.rect;
    // The rectangle is written before the flag, so if the second write throws, the new rectangle
    // stays stored beside the old flag.
    try {
        AlmacenPreferencias::instancia().guardarTexto(
            QString::fromLatin1(kClaveRect), QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()));
        AlmacenPreferencias::instancia().guardarBooleano(QString::fromLatin1(kClaveMaximizada), geometria.maximizada);
    } catch (const std::exception &e) {
        qDebug() << "[Ventana] No se pudo guardar la geometría:" << e.what();
        return false;
    }
    return true;
}

std::optional<QRect> PreferenciasVentana::ajustarAPantallas(const QRect &guardada, const QList<QRect> &pantallas, const QSize &minimo)
{
    if (pantallas.isEmpty())
        return std::nullopt;
    // The screen that shows most of the window, or the first one when it is
    // on none of them.
    QRect destino = pantallas.first();
    qint64 mejor = 0;
    for (const QRect &p : pantallas) {
        const QRect comun = p.intersected(guardada);
        const qint64 area = comun.isEmpty() ? 0 : qint64(comun.width()) * comun.height();
        if (area > mejor) {
            mejor = area;
            destino = p;
        }
    }
    // Each side is the saved one capped at the screen, but never below the minimum, which is
    // itself capped at the screen. For example, a 300-wide window with a minimum of 400 on a
    // 1920-wide screen becomes 400 wide.
    const int ancho = std::max(std::min(guardada.width(), destino.width()), std::min(minimo.width(), destino.width()));
    const int alto = std::max(std::min(guardada.height(), destino.height()), std::min(minimo.height(), destino.height()));
    // The window is kept wholly inside the screen: with the screen's left at 0 and a width of
    // 1920, a 400-wide window at x 1800 moves to 1520.
    const int x = std::clamp(guardada.x(), destino.left(), destino.left() + destino.width() - ancho);
    const int y = std::clamp(guardada.y(), destino.top(), destino.top() + destino.height() - alto);
    return QRect(x, y, ancho, alto);
}
