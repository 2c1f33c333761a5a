/*
 * Builds a pill-shaped chip from an optional monthly change. It holds an arrow icon, the unsigned
 * percentage and the trailing words, on a tinted rounded background painted by hand. With no value
 * the widget hides itself and builds no layout, so texto() returns an empty string and _color and
 * _fondo keep their default values.
 */
#include "features/presupuesto/chip_variacion.h"

#include "ui/theme/app_theme.h"
#include "ui/theme/colores.h"
#include "ui/theme/iconos.h"
#include "ui/widgets/etiqueta_linea.h"
#include "ui/widgets/etiquetas.h"

#include <QHBoxLayout>
#include <QPainter>

ChipVariacion::ChipVariacion(std::optional<double> valor, std::optional<QColor> colorForzado, bool sobreVerde, QWidget *padre)
    : QWidget(padre), _valor(valor)
{
    using colores::conAlfa;
    setObjectName(QStringLiteral("chipVariacion"));
    if (!valor) {
        setVisible(false);
        return;
    }
    // Zero counts as a rise, so a change of 0.0 gets the up arrow and the green colour.
    const bool sube = *valor >= 0;
    _color = colorForzado.value_or(sube ? QColor(0x1F, 0xD7, 0x9B) : QColor(0xFF, 0x8A, 0x80));
    // On a green background every part turns white and the fill is 15% white. Otherwise the figure
    // uses the sign colour, the trailing words use it at 80% opacity, and the fill uses it at 14%.
    const QColor principal = sobreVerde ? QColor(Qt::white) : _color;
    const QColor final = sobreVerde ? QColor(Qt::white) : conAlfa(_color, 0.8);
    _fondo = sobreVerde ? conAlfa(Qt::white, 0.15) : conAlfa(_color, 0.14);

    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(8, 4, 10, 4);
    l->setSpacing(4);
    l->addWidget(iconos::etiqueta(sube ? QStringLiteral("arrow_upward") : QStringLiteral("arrow_downward"), 14, principal));
    auto *cifra = etiquetas::texto(textoPorcentaje(*valor), EstiloTexto::labelMedium, QStringLiteral("cifraVariacion"), true);
    cifra->setStyleSheet(QStringLiteral("color: %1;").arg(colores::css(principal)));
    l->addWidget(cifra);
    auto *resto = new EtiquetaLinea(tr("vs. last month"));
    resto->setObjectName(QStringLiteral("textoVariacion"));
    resto->setFont(AppTheme::fuente(EstiloTexto::labelSmall));
    resto->setStyleSheet(QStringLiteral("color: %1;").arg(colores::css(final)));
    resto->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    l->addWidget(resto, 1);
    // The arrow carries the sign; the name says it in words.
    setAccessibleName((sube ? tr("Up %1") : tr("Down %1")).arg(texto()));
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

QString ChipVariacion::textoPorcentaje(double valor)
{
    return QString::number(std::abs(valor), 'f', 1) + QLatin1Char('%');
}

QString ChipVariacion::texto() const
{
    if (!_valor)
        return QString();
    return textoPorcentaje(*_valor) + QLatin1Char(' ') + tr("vs. last month");
}

void ChipVariacion::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(_fondo);
    const QRectF r = rect();
    // A corner radius of half the height makes both ends fully round at any width.
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
}
