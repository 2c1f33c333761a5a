#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <optional>

// Where the main window was left: its normal geometry and whether it was
// maximised. Kept beside the other preferences.
struct GeometriaVentana {
    QRect rect;
    bool maximizada = false;
};

class PreferenciasVentana {
public:
    static constexpr const char *kClaveRect = "ventana_geometria";
    static constexpr const char *kClaveMaximizada = "ventana_maximizada";

    std::optional<GeometriaVentana> obtener() const;
    // False when the preferences cannot be written; the window simply opens
    // at its default place next time.
    bool guardar(const GeometriaVentana &geometria) const;

    // The saved rectangle moved and shrunk onto the screens that exist now:
    // a monitor unplugged since must not leave the window out of reach. None
    // when no screen is known.
    static std::optional<QRect> ajustarAPantallas(const QRect &guardada, const QList<QRect> &pantallas, const QSize &minimo);
};
