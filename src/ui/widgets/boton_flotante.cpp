/*
 * A round action button built on BotonProgreso, painted entirely in paintEvent. The widget is the
 * circle plus a margin on each side. When anchored to the corner, it filters its parent's resize
 * events and moves itself so the circle keeps a fixed distance from the bottom-right corner. Hover
 * changes trigger a repaint so the tint follows the pointer. While busy, BotonProgreso's indicator
 * replaces the icon, and the button still paints as active even though it is disabled.
 */
#include "ui/widgets/boton_flotante.h"

#include "ui/theme/app_theme.h"
#include "ui/theme/colores.h"
#include "ui/theme/iconos.h"
#include "ui/widgets/indicador_progreso.h"

#include <QEvent>
#include <QPainter>

namespace {
// From the corner of the parent to the circle.
constexpr int kDistanciaEsquina = 20;
} // namespace

BotonFlotante::BotonFlotante(const QString &ligadura, const QString &descripcion, QWidget *padre, Anclaje anclaje)
    : BotonProgreso(QString(), QStringLiteral("flotante"), padre), _ligadura(ligadura), _anclaje(anclaje)
{
    setToolTip(descripcion);
    setAccessibleName(descripcion);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    // The margin on both sides makes a 64 px square: 56 + 2·4.
    setFixedSize(kDiametro + 2 * kMargen, kDiametro + 2 * kMargen);
    // The busy circle sits on the primary fill, so it takes the on-primary colour instead of the
    // variant's default.
    establecerColorIndicador(AppTheme::actual().onPrimary);
    if (_anclaje == Anclaje::esquina && padre) {
        padre->installEventFilter(this);
        colocar();
    }
    // Brought above the siblings already present so it floats over the page's content.
    raise();
}

bool BotonFlotante::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == parentWidget() && evento->type() == QEvent::Resize)
        colocar();
    return BotonProgreso::eventFilter(objeto, evento);
}

void BotonFlotante::colocar()
{
    if (QWidget *p = parentWidget())
        move(p->width() - width() - kDistanciaEsquina + kMargen, p->height() - height() - kDistanciaEsquina + kMargen);
}

void BotonFlotante::enterEvent(QEnterEvent *e)
{
    BotonProgreso::enterEvent(e);
    update();
}

void BotonFlotante::leaveEvent(QEvent *e)
{
    BotonProgreso::leaveEvent(e);
    update();
}

void BotonFlotante::paintEvent(QPaintEvent *)
{
    using colores::conAlfa;
    const Paleta &tema = AppTheme::actual();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF circulo(kMargen, kMargen, kDiametro, kDiametro);
    // A busy button is disabled, yet it is still drawn in the primary colour as active.
    const bool activo = isEnabled() || ocupado();
    if (activo) {
        // Elevation 2: a soft shadow a little below the circle.
        p.setPen(Qt::NoPen);
        // Three ellipses at alpha 16, each slightly larger, overlap most at the circle's edge and
        // fade outward.
        for (int i = 3; i >= 1; --i) {
            p.setBrush(QColor(0, 0, 0, 16));
            p.drawEllipse(circulo.translated(0, 1.5).adjusted(-i * 0.7, -i * 0.7, i * 0.7, i * 0.7));
        }
    }
    QColor fondo = activo ? tema.primary : conAlfa(tema.texto, 0.12);
    p.setPen(Qt::NoPen);
    p.setBrush(fondo);
    p.drawEllipse(circulo);
    if (activo && !ocupado() && (underMouse() || hasFocus())) {
        // The state layer: on-primary over the fill.
        p.setBrush(conAlfa(tema.onPrimary, hasFocus() ? 0.12 : 0.08));
        p.drawEllipse(circulo);
    }
    if (hasFocus() && activo) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(tema.oscuro ? tema.onSurface : tema.onPrimaryContainer, 2));
        p.drawEllipse(circulo.adjusted(-2, -2, 2, 2));
    }
    if (!ocupado()) {
        p.setFont(iconos::fuente(26));
        // Only the icon of a disabled, idle button fades to 38 % of the text colour.
        p.setPen(isEnabled() ? tema.onPrimary : conAlfa(tema.texto, 0.38));
        p.drawText(circulo, Qt::AlignCenter, _ligadura);
    }
}
