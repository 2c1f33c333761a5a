/*
 * Builds the start-up splash: a column of a large emoji, the product name and a progress
 * indicator, centred vertically between two stretches. The name and the indicator take the theme's
 * onPrimary colour, and paintEvent fills the whole widget with the primary colour beneath them, so
 * the text keeps its contrast in any theme.
 */
#include "features/configuracion/pantalla_carga.h"

#include "ui/theme/app_theme.h"
#include "ui/widgets/indicador_progreso.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

PantallaCarga::PantallaCarga(QWidget *padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("pantallaCarga"));
    const Paleta &tema = AppTheme::actual();
    auto *l = new QVBoxLayout(this);
    // This stretch and the one at the end share the spare height equally, which keeps the three
    // items centred however tall the window is.
    l->addStretch();
    auto *emoji = new QLabel(QStringLiteral("💰"));
    QFont fe(QStringLiteral("Noto Color Emoji"));
    // A pixel size rather than a point size keeps the emoji the same on screens with different DPI
    // settings.
    fe.setPixelSize(72);
    emoji->setFont(fe);
    emoji->setAlignment(Qt::AlignCenter);
    l->addWidget(emoji);
    l->addSpacing(16);
    auto *nombre = new QLabel(QStringLiteral("Ordavi Finance"));
    nombre->setObjectName(QStringLiteral("nombreProducto"));
    QFont f = AppTheme::fuente(EstiloTexto::headlineMedium);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    nombre->setFont(f);
    nombre->setAlignment(Qt::AlignCenter);
    nombre->setStyleSheet(QStringLiteral("color: %1;").arg(tema.onPrimary.name()));
    l->addWidget(nombre);
    l->addSpacing(48);
    auto *progreso = new IndicadorProgreso(36, 2.5);
    progreso->establecerColor(tema.onPrimary);
    l->addWidget(progreso, 0, Qt::AlignHCenter);
    l->addStretch();
}

void PantallaCarga::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The fill is repeated on every paint over the whole rect, so the primary colour covers any
    // resized area and follows AppTheme::actual() on each repaint.
    p.fillRect(rect(), AppTheme::actual().primary);
}
