#pragma once

#include <QColor>
#include <QFont>
#include <QLinearGradient>
#include <QList>
#include <QPalette>
#include <QPointF>
#include <QString>

class QApplication;
class QWidget;

// The colour roles of one theme, and the component colours derived from them.
struct Paleta {
    bool oscuro = false;

    QColor primary, onPrimary, primaryContainer, onPrimaryContainer;
    QColor secondary, onSecondary, secondaryContainer, onSecondaryContainer;
    QColor tertiary, onTertiary, tertiaryContainer, onTertiaryContainer;
    QColor error, onError, errorContainer, onErrorContainer;
    QColor surface, onSurface, onSurfaceVariant;
    QColor outline, outlineVariant;
    QColor surfaceContainerLowest, surfaceContainerLow, surfaceContainer, surfaceContainerHigh, surfaceContainerHighest;
    QColor inverseSurface, onInverseSurface, inversePrimary;

    // Components.
    QColor fondo;          // page background
    QColor barraTitulo, barraTituloTexto;
    QColor botonRelleno, botonRellenoTexto;
    QColor tarjeta, tarjetaBorde;
    QColor campoRelleno, campoBorde, campoBordeError;
    QColor divisor;
    QColor chip, chipSeleccionado;
    QColor barraNavegacion, indicadorNavegacion;
    QColor cajon;          // side drawer
    QColor texto;          // body and display text
};

// One shadow, as the cards and glows draw it.
struct Sombra {
    QColor color;
    QPointF desplazamiento;
    qreal difuminado = 0;
    qreal extension = 0;
};

enum class EstiloTexto {
    displayLarge, displayMedium, displaySmall,
    headlineLarge, headlineMedium, headlineSmall,
    titleLarge, titleMedium, titleSmall,
    bodyLarge, bodyMedium, bodySmall,
    labelLarge, labelMedium, labelSmall,
};

// The application's look: the light and dark themes, the type scale, the
// stylesheet every widget draws with, and the emerald effects.
class AppTheme {
public:
    static const Paleta &light();
    static const Paleta &dark();

    // The theme in force; screens read colours from it, never fixed values.
    static const Paleta &actual();
    static void aplicar(const Paleta &paleta);

    static QFont fuente(EstiloTexto estilo);
    static qreal alturaLinea(EstiloTexto estilo);
    static QString familiaTexto();
    static QString familiaIconos();
    // Loads the embedded fonts once; safe to call again.
    static void cargarFuentes();

    static QList<Sombra> brilloEsmeralda(qreal intensidad);
    static QLinearGradient gradienteEsmeralda(qreal alto);
    static QColor esmeralda() { return QColor(0x1F, 0xD7, 0x9B); }
    static QColor verdeMarca() { return QColor(0x2D, 0x6A, 0x4F); }

    static QString hojaEstilo(const Paleta &p);
    static QPalette paletaQt(const Paleta &p);
};
