/*
 * Paints a legend entry and gives plain entries a static-text accessible interface. The first
 * constructor call installs an accessibility factory. That factory returns LeyendaFija only for
 * non-interactive entries and null for everything else, so other factories handle those objects.
 * sizeHint and paintEvent share the padding, gap and marker side, so the painted marker and text
 * fit inside the measured size.
 */
#include "ui/graficas/entrada_leyenda.h"

#include "ui/theme/app_theme.h"

#include <QAccessibleWidget>
#include <QPainter>

namespace {
constexpr int kRelleno = 4;
constexpr int kHueco = 6;

class LeyendaFija : public QAccessibleWidget {
public:
    explicit LeyendaFija(QWidget *w) : QAccessibleWidget(w, QAccessible::StaticText) {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return widget()->accessibleName().isEmpty() ? static_cast<EntradaLeyenda *>(widget())->text() : widget()->accessibleName();
        return QAccessibleWidget::text(t);
    }
    // No actions, so a screen reader offers nothing to press.
    QStringList actionNames() const override { return {}; }
};

QAccessibleInterface *fabricaLeyenda(const QString &, QObject *objeto)
{
    if (auto *e = qobject_cast<EntradaLeyenda *>(objeto); e && !e->interactiva())
        return new LeyendaFija(e);
    return nullptr;
}
} // namespace

EntradaLeyenda::EntradaLeyenda(const QString &texto, const QColor &color, Marca marca, bool interactiva, QWidget *padre)
    : BotonPintado(texto, AppTheme::fuente(EstiloTexto::bodySmall), padre), _color(color), _marca(marca), _interactiva(interactiva)
{
    // A function-local static runs the lambda only once, however many entries are built.
    static const bool instalada = [] {
        QAccessible::installFactory(&fabricaLeyenda);
        return true;
    }();
    Q_UNUSED(instalada);
    setCheckable(interactiva);
    if (!interactiva) {
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::ArrowCursor);
        // Clicks pass through to whatever lies underneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QFont EntradaLeyenda::fuenteActual() const
{
    QFont f = font();
    // Semi-bold from the start for plain entries, so nothing shifts.
    f.setWeight(isChecked() || !_interactiva ? QFont::DemiBold : QFont::Normal);
    return f;
}

QSize EntradaLeyenda::sizeHint() const
{
    // Measured in semi-bold, so checking an entry never moves its neighbours.
    QFont f = font();
    f.setWeight(QFont::DemiBold);
    const QFontMetrics fm(f);
    // Example: a circle mark and 60 px of text give 4+4 + 10 + 6 + 60 + 1 = 85 px wide; the height
    // never drops below 24.
    return {int(2 * kRelleno + ladoMarca() + kHueco + fm.horizontalAdvance(text()) + 1), std::max(24, fm.height() + 2 * kRelleno)};
}

void EntradaLeyenda::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Paleta &tema = AppTheme::actual();
    if (_interactiva)
        pintarResalte(p, QRectF(rect()), 6);
    const qreal lado = ladoMarca();
    // The marker is centred vertically.
    const QRectF marca(kRelleno, (height() - lado) / 2, lado, lado);
    p.setPen(Qt::NoPen);
    p.setBrush(_color);
    if (_marca == Marca::circulo)
        p.drawEllipse(marca);
    else
        p.drawRoundedRect(marca, 3, 3);
    p.setFont(fuenteActual());
    p.setPen(isChecked() || !_interactiva ? tema.texto : tema.onSurfaceVariant);
    const QRectF zonaTexto(marca.right() + kHueco, 0, width() - marca.right() - kHueco, height());
    p.drawText(zonaTexto, Qt::AlignLeft | Qt::AlignVCenter, text());
}
