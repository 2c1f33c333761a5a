/*
 * Builds the side drawer on the overlay base: a rounded panel holds a scroll area whose vertical
 * list starts with a header and a divider and ends in a stretch. Entries and dividers go in just
 * before that stretch, so they stack in call order below the header and stay at the top. The
 * overlay's progress slides the panel in from the left.
 */
#include "ui/navegacion/cajon_lateral.h"

#include "ui/theme/app_theme.h"
#include "ui/theme/colores.h"
#include "ui/theme/iconos.h"
#include "ui/widgets/boton_pintado.h"
#include "ui/widgets/divisor.h"
#include "ui/widgets/etiquetas.h"
#include "ui/widgets/panel_redondeado.h"

#include <QAbstractButton>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// A drawer entry: icon and label, the whole row clickable.
class EntradaCajon : public BotonPintado {
public:
    EntradaCajon(const QString &icono, const QString &texto)
        : BotonPintado(texto, AppTheme::fuente(EstiloTexto::labelLarge)), _icono(icono)
    {
    }
    QSize sizeHint() const override { return {240, 48}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        using colores::conAlfa;
        const Paleta &tema = AppTheme::actual();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        pintarResalte(p, QRectF(rect()).adjusted(8, 2, -8, -2), 24);
        // Disabled rows draw their text and icon at 38% opacity.
        const QColor color = isEnabled() ? tema.texto : conAlfa(tema.texto, 0.38);
        const QColor colorIcono = isEnabled() ? tema.onSurfaceVariant : conAlfa(tema.texto, 0.38);
        p.setFont(iconos::fuente(24));
        p.setPen(colorIcono);
        // The icon sits in a 24-wide column at x 24; the label starts at x 64, keeps 8 free on the
        // right and is elided to fit.
        p.drawText(QRect(24, 0, 24, height()), Qt::AlignCenter, _icono);
        p.setFont(font());
        p.setPen(color);
        p.drawText(QRect(64, 0, width() - 72, height()), Qt::AlignVCenter | Qt::AlignLeft,
                   fontMetrics().elidedText(text(), Qt::ElideRight, width() - 72));
    }

private:
    QString _icono;
};

} // namespace

CajonLateral::CajonLateral(QWidget *sobre) : CapaSuperpuesta(sobre, 220, 220)
{
    setObjectName(QStringLiteral("cajonLateral"));
    const Paleta &tema = AppTheme::actual();
    auto *panel = new PanelRedondeado(tema.cajon, 0, this);
    panel->setObjectName(QStringLiteral("panelCajon"));
    establecerPanel(panel);
    auto *l = new QVBoxLayout(panel);
    l->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *lista = new QWidget;
    _entradas = new QVBoxLayout(lista);
    _entradas->setContentsMargins(0, 24, 0, 16);
    _entradas->setSpacing(0);

    auto *cabecera = new QWidget;
    auto *lc = new QVBoxLayout(cabecera);
    lc->setContentsMargins(24, 8, 24, 16);
    lc->setSpacing(2);
    auto *nombre = etiquetas::texto(QStringLiteral("Ordavi Finance"), EstiloTexto::titleLarge, QStringLiteral("nombreProductoCajon"), true);
    nombre->setStyleSheet(QStringLiteral("color: %1;").arg(colores::css(tema.primary)));
    lc->addWidget(nombre);
    lc->addWidget(etiquetas::secundaria(QStringLiteral("Brenvik Software"), EstiloTexto::bodySmall, QStringLiteral("marcaCajon")));
    _entradas->addWidget(cabecera);
    agregarDivisor();
    // The stretch stays last; agregarEntrada and agregarDivisor insert above it.
    _entradas->addStretch();
    scroll->setWidget(lista);
    l->addWidget(scroll);
}

QAbstractButton *CajonLateral::agregarEntrada(const QString &nombreObjeto, const QString &icono, const QString &texto,
                                              std::function<void()> accion)
{
    auto *e = new EntradaCajon(icono, texto);
    e->setObjectName(nombreObjeto);
    // Without an action the entry is disabled; the lambda still checks for one.
    e->setEnabled(static_cast<bool>(accion));
    connect(e, &QAbstractButton::clicked, this, [this, accion] {
        // The drawer goes first, then the entry acts.
        cerrarAlInstante();
        if (accion)
            accion();
    });
    // count() - 1 is the stretch's index, so the entry lands right above it.
    _entradas->insertWidget(_entradas->count() - 1, e);
    return e;
}

void CajonLateral::agregarDivisor()
{
    auto *envoltorio = new QWidget;
    auto *l = new QVBoxLayout(envoltorio);
    l->setContentsMargins(16, 8, 16, 8);
    l->addWidget(divisor::horizontal());
    // Before the stretch, once it exists.
    const int al = _entradas->count() > 0 && _entradas->itemAt(_entradas->count() - 1)->spacerItem() ? _entradas->count() - 1
                                                                                                    : _entradas->count();
    // During construction the stretch does not exist yet, so the first divider goes at the end,
    // after the header.
    _entradas->insertWidget(al, envoltorio);
}

void CajonLateral::colocar(qreal progreso)
{
    // A 300-wide overlay gives 255; from about 358 wide the panel stays at 304.
    const int ancho = std::min(304, int(width() * 0.85));
    // Progress 0 puts the panel fully past the left edge and 1 at x 0; at 0.5 a 304-wide panel
    // sits at x -152.
    panel()->setGeometry(int(-ancho + ancho * progreso), 0, ancho, height());
    update();
}
