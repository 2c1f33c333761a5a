/*
 * Reusable pieces for the app's panels: a one-line label that elides itself, a month-over-month
 * percentage chip, the total-balance card background, a tinted icon circle, a progress bar, a
 * bottom navigation bar with a notch for a docked button, a side drawer that slides over its
 * parent, and the notifications content. Most pieces are custom-painted widgets that read colours
 * from `AppTheme::actual()` each time they paint. `CajonLateral` is driven by `abrir`, `cerrar`
 * and one animation; `colocar` keeps `_progreso` and the panel position in step.
 * `ContenidoNotificaciones` owns its pending-recurring and alert lists and throws its body away
 * and rebuilds it from them after every confirm or skip.
 */
#include "features/presupuesto/piezas_panel.h"

#include "database/repositorios/transaccion_recurrente_repositorio.h"
#include "database/repositorios/transaccion_repositorio.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/estilo_categoria.h"
#include "ui/theme/iconos.h"
#include "ui/widgets/botones.h"
#include "utilidades/formato_moneda.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Focus is marked only once the keyboard moved it, as Qt's own styles do.
bool focoVisible(const QWidget *w)
{
    // Both conditions must hold, so a widget focused by a mouse click gets no focus shade, only
    // the hover one.
    return w->hasFocus() && w->window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

QColor conAlfa(QColor c, qreal a)
{
    // Callers pass products of factors, so the alpha is kept in 0..1; with one glow layer of
    // weight 1 and colour alpha 0.6, 0.6 * 2 would be 1.2 and is drawn at 1.0.
    c.setAlphaF(std::clamp(a, 0.0, 1.0));
    return c;
}

// A glow as stacked rounded rectangles, as the cards draw their shadows.
void dibujarBrillo(QPainter &p, const QRectF &caja, qreal radio, const Sombra &s)
{
    // A transparent colour or a zero blur leaves nothing to draw.
    if (s.color.alphaF() <= 0 || s.difuminado <= 0)
        return;
    // One layer per 2 px of blur, and at least one: a blur of 12 gives 6 layers, a blur of 1 gives
    // int(0.5) = 0 and so 1.
    const int pasos = std::max(1, int(s.difuminado / 2));
    // The shadow's offset moves the box first, then its spread grows it equally on all four sides.
    const QRectF base = caja.translated(s.desplazamiento).adjusted(-s.extension, -s.extension, s.extension, s.extension);
    p.save();
    p.setPen(Qt::NoPen);
    // Layers go from the widest to the narrowest, so the inner ones stack on the outer ones and
    // the glow is densest at the box edge. The corner radius grows with each layer so the outlines
    // stay concentric.
    for (int i = pasos; i >= 1; --i) {
        const qreal crecer = s.difuminado * 0.5 * i / pasos;
        // The weight runs from 1/pasos for the outermost layer up to 1 for the innermost. With a
        // blur of 12 (6 layers), layer i=6 grows by 6 px at weight 1/6, and layer i=1 grows by 1
        // px at weight 1.
        const qreal peso = 1.0 - qreal(i - 1) / pasos;
        // Each layer's alpha is the colour's alpha times weight times 2/pasos; for alpha 0.3 and 6
        // layers the innermost layer is 0.3 * 1 * 2 / 6 = 0.1.
        p.setBrush(conAlfa(s.color, s.color.alphaF() * peso * 2.0 / pasos));
        p.drawRoundedRect(base.adjusted(-crecer, -crecer, crecer, crecer), radio + crecer, radio + crecer);
    }
    p.restore();
}

// The object name is set only when one is given, so unnamed labels keep Qt's empty default.
QLabel *etiqueta(const QString &texto, EstiloTexto estilo, const QString &nombre = QString())
{
    auto *l = new QLabel(texto);
    l->setFont(AppTheme::fuente(estilo));
    if (!nombre.isEmpty())
        l->setObjectName(nombre);
    return l;
}

QString colorCss(const QColor &c)
{
    // `HexArgb` keeps the alpha channel, so translucent colours built with `conAlfa` carry into
    // the style sheet strings.
    return c.name(QColor::HexArgb);
}

QFrame *divisor()
{
    auto *d = new QFrame;
    // The colour comes from the application style sheet through the "rol" property, unlike
    // `divisorSobre`, which sets its colour inline.
    d->setProperty("rol", QStringLiteral("divisor"));
    d->setFrameShape(QFrame::NoFrame);
    d->setFixedHeight(1);
    return d;
}

// A thin rule inside a tinted card, in the card's own text colour.
QFrame *divisorSobre(const QColor &texto)
{
    auto *d = new QFrame;
    d->setFrameShape(QFrame::NoFrame);
    d->setFixedHeight(1);
    // At 15% of the card's text colour the rule shows on any tint the card is drawn with.
    d->setStyleSheet(QStringLiteral("background: %1;").arg(colorCss(conAlfa(texto, 0.15))));
    return d;
}

// A rounded panel filled with one colour.
class Panel : public QWidget {
public:
    Panel(const QColor &fondo, qreal radio) : _fondo(fondo), _radio(radio) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(_fondo);
        // A radius of 0 gives a plain rectangle; the drawer panel is built that way.
        p.drawRoundedRect(QRectF(rect()), _radio, _radio);
    }

private:
    QColor _fondo;
    qreal _radio;
};

// A drawer entry: icon and label, the whole row clickable.
class EntradaCajon : public QAbstractButton {
public:
    EntradaCajon(const QString &icono, const QString &texto) : _icono(icono)
    {
        setText(texto);
        setAccessibleName(texto);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_Hover);
        setFont(AppTheme::fuente(EstiloTexto::labelLarge));
    }
    QSize sizeHint() const override { return {240, 48}; }

protected:
    // Return and Enter click the entry as well; other keys, such as Space, go to
    // `QAbstractButton`'s own handling.
    void keyPressEvent(QKeyEvent *e) override
    {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            click();
            return;
        }
        QAbstractButton::keyPressEvent(e);
    }

    void paintEvent(QPaintEvent *) override
    {
        const Paleta &tema = AppTheme::actual();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The shade is drawn only while the entry is enabled. Keyboard focus draws it stronger
        // (0.10) than hover (0.06), and the pill is inset 8 px at the sides and 2 px at the top
        // and bottom.
        if (isEnabled() && (underMouse() || focoVisible(this))) {
            p.setPen(Qt::NoPen);
            p.setBrush(conAlfa(tema.texto, focoVisible(this) ? 0.10 : 0.06));
            p.drawRoundedRect(QRectF(rect()).adjusted(8, 2, -8, -2), 24, 24);
        }
        // Disabled entries, those added without an action, draw their icon and text at 38% of the
        // text colour.
        const QColor color = isEnabled() ? tema.texto : conAlfa(tema.texto, 0.38);
        const QColor colorIcono = isEnabled() ? tema.onSurfaceVariant : conAlfa(tema.texto, 0.38);
        p.setFont(iconos::fuente(24));
        p.setPen(colorIcono);
        // The icon sits in a 24 px column starting at x=24. The label starts at x=64 and is elided
        // to width-72, so at the 240 px size hint it gets 168 px.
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

// ---------------------------------------------------------------- EtiquetaLinea

EtiquetaLinea::EtiquetaLinea(const QString &texto, QWidget *padre) : QLabel(texto, padre), _completo(texto)
{
    // The Ignored horizontal policy lets layouts shrink the label below its text width;
    // `resizeEvent` then elides the text to fit.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setAccessibleName(texto);
}

QSize EtiquetaLinea::minimumSizeHint() const
{
    // A minimum width of 0 lets the label compress fully, while the height of one text line is
    // kept.
    return {0, QLabel::minimumSizeHint().height()};
}

void EtiquetaLinea::resizeEvent(QResizeEvent *e)
{
    // The text is elided from `_completo` and not from the text on show, so widening the label
    // brings back words an earlier, narrower width cut off.
    setText(fontMetrics().elidedText(_completo, Qt::ElideRight, width()));
    QLabel::resizeEvent(e);
}

// ---------------------------------------------------------------- ChipVariacion

ChipVariacion::ChipVariacion(std::optional<double> valor, std::optional<QColor> colorForzado, bool sobreVerde, QWidget *padre)
    : QWidget(padre), _valor(valor)
{
    setObjectName(QStringLiteral("chipVariacion"));
    // With no value the chip stays hidden and `texto()` returns an empty string; no colours are
    // set.
    if (!valor) {
        setVisible(false);
        return;
    }
    // A change of exactly 0 counts as a rise and gets the up arrow.
    const bool sube = *valor >= 0;
    // A forced colour replaces both the rise and the fall colours.
    _color = colorForzado.value_or(sube ? QColor(0x1F, 0xD7, 0x9B) : QColor(0xFF, 0x8A, 0x80));
    // With `sobreVerde` the arrow, figure and words all turn white on a 15% white capsule, instead
    // of the rise or fall colour on a 14% tint of it.
    const QColor principal = sobreVerde ? QColor(Qt::white) : _color;
    // Off green, the trailing words are drawn at 80% of the chip colour, a step below the figure.
    const QColor final = sobreVerde ? QColor(Qt::white) : conAlfa(_color, 0.8);
    _fondo = sobreVerde ? conAlfa(Qt::white, 0.15) : conAlfa(_color, 0.14);

    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(8, 4, 10, 4);
    l->setSpacing(4);
    l->addWidget(iconos::etiqueta(sube ? QStringLiteral("arrow_upward") : QStringLiteral("arrow_downward"), 14, principal));
    // The figure has no sign; the arrow shows the direction, so -3.456 shows as "3.5%" next to
    // arrow_downward.
    auto *cifra = etiqueta(textoPorcentaje(*valor), EstiloTexto::labelMedium, QStringLiteral("cifraVariacion"));
    QFont f = cifra->font();
    f.setWeight(QFont::Bold);
    cifra->setFont(f);
    cifra->setStyleSheet(QStringLiteral("color: %1;").arg(colorCss(principal)));
    l->addWidget(cifra);
    // The trailing words give way first in a narrow window.
    auto *resto = new EtiquetaLinea(tr("vs. last month"));
    resto->setObjectName(QStringLiteral("textoVariacion"));
    resto->setFont(AppTheme::fuente(EstiloTexto::labelSmall));
    resto->setStyleSheet(QStringLiteral("color: %1;").arg(colorCss(final)));
    // Preferred overrides `EtiquetaLinea`'s Ignored policy, so the words ask for their full width.
    // Their zero minimum width still lets them shrink and elide before the arrow or figure do.
    resto->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    l->addWidget(resto, 1);
    // The arrow is an icon glyph, so screen readers get the figure and words as one name instead.
    setAccessibleName(texto());
    // The Maximum policy keeps the chip from growing wider than its size hint, so it hugs its
    // content.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

QString ChipVariacion::textoPorcentaje(double valor)
{
    // One decimal on the absolute value: 12.34 gives "12.3%".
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
    // A radius of half the height gives a capsule whatever the chip's width.
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
}

// -------------------------------------------------------------- FondoSaldoTotal

FondoSaldoTotal::FondoSaldoTotal(QWidget *padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("tarjetaSaldoTotal"));
}

void FondoSaldoTotal::paintEvent(QPaintEvent *)
{
    const bool oscuro = AppTheme::actual().oscuro;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The card is inset by `kMargenBrillo` on every side, so the glow drawn around it stays inside
    // the widget's own area.
    const QRectF caja = QRectF(rect()).adjusted(kMargenBrillo, kMargenBrillo, -kMargenBrillo, -kMargenBrillo);
    // The emerald glow and the outline are drawn only in the dark theme; the light theme shows the
    // gradient alone.
    if (oscuro)
        for (const Sombra &s : AppTheme::brilloEsmeralda(0.5))
            dibujarBrillo(p, caja, 16, s);
    QLinearGradient g(caja.topLeft(), caja.bottomRight());
    g.setColorAt(0, oscuro ? QColor(0x10, 0x33, 0x28) : QColor(0x2D, 0x6A, 0x4F));
    g.setColorAt(1, oscuro ? QColor(0x0C, 0x18, 0x14) : QColor(0x1F, 0x4E, 0x3A));
    p.setBrush(g);
    if (oscuro)
        p.setPen(QPen(conAlfa(AppTheme::esmeralda(), 0.25), 1));
    else
        p.setPen(Qt::NoPen);
    // The 1 px outline is inset half a pixel, so the stroke falls inside the box on whole pixels.
    p.drawRoundedRect(oscuro ? caja.adjusted(0.5, 0.5, -0.5, -0.5) : caja, 16, 16);
}

// ----------------------------------------------------------------- CirculoIcono

CirculoIcono::CirculoIcono(const QString &icono, const QColor &color, int diametro, bool brillo, QWidget *padre)
    : QWidget(padre), _icono(icono), _color(color), _diametro(diametro), _brillo(brillo)
{
    // With a glow, a 10 px margin is reserved on every side: a 40 px circle with glow takes 60 x
    // 60.
    const int margen = brillo ? 10 : 0;
    setFixedSize(diametro + 2 * margen, diametro + 2 * margen);
}

void CirculoIcono::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The circle is centred in the widget, so it sits the same with or without the glow margin.
    const QRectF c = QRectF((width() - _diametro) / 2.0, (height() - _diametro) / 2.0, _diametro, _diametro);
    if (_brillo)
        for (const Sombra &s : AppTheme::brilloEsmeralda(0.4))
            dibujarBrillo(p, c, _diametro / 2.0, s);
    p.setPen(Qt::NoPen);
    p.setBrush(conAlfa(_color, 0.18));
    p.drawEllipse(c);
    // The icon glyph is half the circle's diameter and is drawn in the full colour over an 18%
    // fill of it.
    p.setFont(iconos::fuente(int(_diametro / 2)));
    p.setPen(_color);
    p.drawText(c, Qt::AlignCenter, _icono);
}

// ---------------------------------------------------------------- BarraProgreso

BarraProgreso::BarraProgreso(double fraccion, const QColor &color, int alto, QWidget *padre)
    : QWidget(padre), _fraccion(std::clamp(fraccion, 0.0, 1.0)), _color(color)
{
    setObjectName(QStringLiteral("barraProgreso"));
    setFixedHeight(alto);
    setMinimumWidth(40);
}

void BarraProgreso::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const qreal r = height() / 2.0;
    p.setBrush(conAlfa(_color, 0.16));
    p.drawRoundedRect(QRectF(rect()), r, r);
    // A fraction of 0 leaves only the track. Any other fraction fills at least one height's width,
    // so a tiny fraction still shows a round cap: at 200 px wide, 6 px high and 0.02, 4 px becomes
    // 6 px.
    if (_fraccion > 0) {
        p.setBrush(_color);
        p.drawRoundedRect(QRectF(0, 0, std::max<qreal>(height(), width() * _fraccion), height()), r, r);
    }
}

// -------------------------------------------------------------------- ItemBarra

ItemBarra::ItemBarra(const QString &icono, const QString &texto, bool resaltado, QWidget *padre)
    : QAbstractButton(padre), _icono(icono), _resaltado(resaltado)
{
    setText(texto);
    setAccessibleName(texto);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    QFont f = AppTheme::fuente(EstiloTexto::labelMedium);
    // The letter spacing is reset to 0 so short labels fit the item's width; a highlighted item
    // also gets a heavier weight.
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    f.setWeight(resaltado ? QFont::DemiBold : QFont::Normal);
    setFont(f);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ItemBarra::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

QSize ItemBarra::sizeHint() const
{
    // The height always matches the bar's, and the 72 px width is only the preferred share before
    // stretching.
    return {72, BarraInferior::kAlto};
}

void ItemBarra::paintEvent(QPaintEvent *)
{
    const Paleta &tema = AppTheme::actual();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A highlighted item draws its icon and label in the primary colour, the others in the variant
    // colour.
    const QColor color = _resaltado ? tema.primary : tema.onSurfaceVariant;
    if (underMouse() || focoVisible(this)) {
        p.setPen(Qt::NoPen);
        p.setBrush(conAlfa(tema.texto, focoVisible(this) ? 0.10 : 0.06));
        p.drawRoundedRect(QRectF(rect()).adjusted(6, 6, -6, -6), 12, 12);
    }
    p.setFont(iconos::fuente(24));
    p.setPen(color);
    // The icon fills y 10..36 and the label y 38..56, each centred horizontally. The label is
    // elided to the width less 4 px.
    p.drawText(QRect(0, 10, width(), 26), Qt::AlignCenter, _icono);
    p.setFont(font());
    p.drawText(QRect(2, 38, width() - 4, 18), Qt::AlignCenter, fontMetrics().elidedText(text(), Qt::ElideRight, width() - 4));
}

// ---------------------------------------------------------------- BarraInferior

BarraInferior::BarraInferior(QWidget *padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("barraInferior"));
    setFixedHeight(kAlto);
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(8, 0, 8, 0);
    l->setSpacing(0);
}

void BarraInferior::agregar(ItemBarra *item)
{
    // The constructor installs a `QHBoxLayout`, so the cast holds. The gap goes in once, after
    // exactly two items, so four items lay out as item, item, gap, item, item around the notch.
    auto *l = static_cast<QHBoxLayout *>(layout());
    // The middle stays free for the docked button.
    if (_items.size() == 2)
        l->addSpacing(kHueco);
    _items << item;
    l->addWidget(item, 1);
}

void BarraInferior::paintEvent(QPaintEvent *)
{
    const Paleta &tema = AppTheme::actual();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath forma;
    forma.addRect(QRectF(rect()));
    QPainterPath muesca;
    // A circle centred on the middle of the top edge is cut out of the bar, leaving a semicircular
    // bite.
    muesca.addEllipse(QPointF(width() / 2.0, 0), kRadioMuesca, kRadioMuesca);
    forma = forma.subtracted(muesca);
    p.fillPath(forma, tema.barraNavegacion);
    // A hairline along the top edge and the notch separates the bar from the
    // content scrolling behind it.
    QPainterPath borde;
    const qreal c = width() / 2.0;
    // The 0.5 offset puts the 1 px line on a single pixel row instead of blurring it across two.
    borde.moveTo(0, 0.5);
    borde.lineTo(c - kRadioMuesca, 0.5);
    // Starting at 180 degrees and sweeping 180, the arc traces the lower half of the notch circle
    // from its left end to its right, following the cut edge.
    borde.arcTo(QRectF(c - kRadioMuesca, -kRadioMuesca, 2 * kRadioMuesca, 2 * kRadioMuesca), 180, 180);
    borde.lineTo(width(), 0.5);
    p.strokePath(borde, QPen(tema.divisor, 1));
}

// ----------------------------------------------------------------- CajonLateral

CajonLateral::CajonLateral(QWidget *sobre) : QWidget(sobre)
{
    setObjectName(QStringLiteral("cajonLateral"));
    setFocusPolicy(Qt::StrongFocus);
    hide();
    // The panel is a child of the drawer, not of a layout: `colocar` positions it by hand.
    _panel = new Panel(AppTheme::actual().cajon, 0);
    _panel->setParent(this);
    _panel->setObjectName(QStringLiteral("panelCajon"));
    auto *l = new QVBoxLayout(_panel);
    l->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *lista = new QWidget;
    _entradas = new QVBoxLayout(lista);
    // The entry list gets 24 px of space above the header and 16 px below the last item.
    _entradas->setContentsMargins(0, 24, 0, 16);
    _entradas->setSpacing(0);

    const Paleta &tema = AppTheme::actual();
    auto *cabecera = new QWidget;
    auto *lc = new QVBoxLayout(cabecera);
    lc->setContentsMargins(24, 8, 24, 16);
    lc->setSpacing(2);
    auto *nombre = etiqueta(QStringLiteral("Ordavi Finance"), EstiloTexto::titleLarge, QStringLiteral("nombreProductoCajon"));
    QFont fn = nombre->font();
    fn.setWeight(QFont::Bold);
    nombre->setFont(fn);
    nombre->setStyleSheet(QStringLiteral("color: %1;").arg(colorCss(tema.primary)));
    lc->addWidget(nombre);
    auto *marca = etiqueta(QStringLiteral("Brenvik Software"), EstiloTexto::bodySmall, QStringLiteral("marcaCajon"));
    marca->setProperty("rol", QStringLiteral("secundario"));
    lc->addWidget(marca);
    _entradas->addWidget(cabecera);
    // No stretch exists yet here, so this divider goes straight after the header; the stretch
    // added next then stays last for every later insertion.
    agregarDivisor();
    _entradas->addStretch();
    scroll->setWidget(lista);
    l->addWidget(scroll);

    // The drawer watches its parent's resizes to keep covering it.
    sobre->installEventFilter(this);
    _animacion.setDuration(220);
    _animacion.setEasingCurve(QEasingCurve::OutCubic);
    // Each animation frame moves the panel and repaints the scrim through `colocar`.
    connect(&_animacion, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { colocar(v.toReal()); });
    // The widget is hidden only at the end of a close. `stop()` does not emit `finished`, so an
    // open that interrupts a close is not hidden afterwards.
    connect(&_animacion, &QVariantAnimation::finished, this, [this] {
        if (!_abierto)
            hide();
    });
}

QAbstractButton *CajonLateral::agregarEntrada(const QString &nombreObjeto, const QString &icono, const QString &texto,
                                              std::function<void()> accion)
{
    auto *e = new EntradaCajon(icono, texto);
    e->setObjectName(nombreObjeto);
    // An entry without an action is disabled, and `EntradaCajon` draws it greyed.
    e->setEnabled(static_cast<bool>(accion));
    connect(e, &QAbstractButton::clicked, this, [this, accion] {
        // The drawer goes first, then the entry acts.
        _abierto = false;
        // The drawer closes at once, with no animation, so it is already hidden when the action
        // runs.
        _animacion.stop();
        colocar(0);
        hide();
        if (accion)
            accion();
    });
    // Inserting at count-1 keeps the trailing stretch last, so entries stack from the top in the
    // order they are added.
    _entradas->insertWidget(_entradas->count() - 1, e);
    return e;
}

void CajonLateral::agregarDivisor()
{
    auto *d = divisor();
    auto *envoltorio = new QWidget;
    auto *l = new QVBoxLayout(envoltorio);
    l->setContentsMargins(16, 8, 16, 8);
    l->addWidget(d);
    // Before the stretch, once it exists.
    const int al = _entradas->count() > 0 && _entradas->itemAt(_entradas->count() - 1)->spacerItem() ? _entradas->count() - 1
                                                                                                    : _entradas->count();
    // The divider goes before the stretch when the last item is a spacer, else at the end; the
    // check is what lets the constructor add one before the stretch exists.
    _entradas->insertWidget(al, envoltorio);
}

void CajonLateral::abrir()
{
    _abierto = true;
    // The drawer covers all of its parent, so the scrim catches every click outside the panel.
    setGeometry(parentWidget()->rect());
    show();
    raise();
    // Taking focus lets Escape reach `keyPressEvent`.
    setFocus();
    _animacion.stop();
    // The slide starts from the current progress, so reopening halfway through a close runs from,
    // say, 0.4 to 1 instead of jumping.
    _animacion.setStartValue(_progreso);
    _animacion.setEndValue(1.0);
    _animacion.start();
    // The start position is applied at once, before the first animation frame arrives.
    colocar(_progreso);
}

void CajonLateral::cerrar()
{
    // A close while already closing or closed is ignored, so the running animation is not
    // restarted.
    if (!_abierto)
        return;
    _abierto = false;
    _animacion.stop();
    _animacion.setStartValue(_progreso);
    _animacion.setEndValue(0.0);
    _animacion.start();
}

void CajonLateral::colocar(qreal progreso)
{
    _progreso = progreso;
    // The panel takes 85% of the drawer's width, capped at 304 px: 320 px wide gives 272, 800 px
    // wide gives 304.
    const int ancho = std::min(304, int(width() * 0.85));
    // The x position runs from -ancho, fully off the left edge, at progress 0 to 0 at progress 1;
    // at 0.5 with a 304 px panel it is -152.
    _panel->setGeometry(int(-ancho + ancho * progreso), 0, ancho, height());
    update();
}

void CajonLateral::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The scrim darkens with the slide, up to alpha 0.45 * 255 = 114 when fully open.
    p.fillRect(rect(), QColor(0, 0, 0, int(0.45 * 255 * _progreso)));
}

void CajonLateral::mousePressEvent(QMouseEvent *e)
{
    // Only clicks outside the panel reach this handler and close the drawer; clicks on the panel
    // go to its children.
    if (!_panel->geometry().contains(e->position().toPoint()))
        cerrar();
}

void CajonLateral::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        cerrar();
        return;
    }
    QWidget::keyPressEvent(e);
}

bool CajonLateral::eventFilter(QObject *objeto, QEvent *evento)
{
    // While the drawer is hidden, resizes are not followed; `abrir` sets the geometry again
    // anyway.
    if (objeto == parentWidget() && evento->type() == QEvent::Resize && isVisible()) {
        setGeometry(parentWidget()->rect());
        colocar(_progreso);
    }
    // The event is passed on, never consumed, so the parent still handles its own resize.
    return QWidget::eventFilter(objeto, evento);
}

// ------------------------------------------------------- ContenidoNotificaciones

ContenidoNotificaciones::ContenidoNotificaciones(QList<TransaccionRecurrente> pendientes, QList<AlertaPresupuesto> alertas,
                                                 QHash<qint64, QString> nombresCuentas, bool presupuestoDisponible,
                                                 QWidget *padre)
    : QWidget(padre), _pendientes(std::move(pendientes)), _alertas(std::move(alertas)),
      _nombresCuentas(std::move(nombresCuentas)), _presupuestoDisponible(presupuestoDisponible)
{
    // Taking keyboard focus lets the content be reached by the keyboard.
    setObjectName(QStringLiteral("contenidoNotificaciones"));
    setFocusPolicy(Qt::StrongFocus);
    _layout = new QVBoxLayout(this);
    _layout->setContentsMargins(20, 0, 20, 8);
    _layout->setSpacing(16);
    auto *titulo = etiqueta(tr("Notifications"), EstiloTexto::titleLarge, QStringLiteral("tituloNotificaciones"));
    _layout->addWidget(titulo);
    // The title stays in place for the widget's whole life; `construir` adds and replaces only the
    // body below it.
    construir();
}

// With 100 assigned, 99.9999995 spent already counts as over.
bool ContenidoNotificaciones::excedida(const AlertaPresupuesto &a)
{
    // The same tolerance the budget uses: an amount spent exactly as
    // assigned must not read as short of it because of rounding.
    return a.gastado >= a.asignado - 1e-6;
}

QString ContenidoNotificaciones::insignia(const AlertaPresupuesto &a)
{
    if (excedida(a))
        return tr("Over budget");
    // Alerts not over show the rounded share: a `porcentaje()` of 0.846 reads "At 85%".
    return tr("At %1%").arg(qRound(a.porcentaje() * 100));
}

void ContenidoNotificaciones::confirmar(int indice)
{
    // An index outside the list is ignored.
    if (indice < 0 || indice >= _pendientes.size())
        return;
    try {
        // If the repository throws, nothing in the widget changes, so the row can be confirmed
        // again.
        TransaccionRecurrenteRepositorio().confirmar(_pendientes.at(indice), TransaccionRepositorio());
    } catch (const std::exception &e) {
        // The item stays for another try.
        qDebug().noquote() << "[Panel] No se pudo confirmar la recurrente:" << e.what();
        return;
    }
    // `_cambiado` is set only after the repository call succeeded.
    _cambiado = true;
    // The item is removed before the rebuild, so the new buttons capture indices that match the
    // shortened list.
    _pendientes.removeAt(indice);
    construir();
}

void ContenidoNotificaciones::omitir(int indice)
{
    if (indice < 0 || indice >= _pendientes.size())
        return;
    try {
        TransaccionRecurrenteRepositorio().omitir(_pendientes.at(indice));
    } catch (const std::exception &e) {
        qDebug().noquote() << "[Panel] No se pudo omitir la recurrente:" << e.what();
        return;
    }
    _cambiado = true;
    _pendientes.removeAt(indice);
    construir();
}

void ContenidoNotificaciones::construir()
{
    // The old body is taken out of the layout and hidden before the new one is built.
    if (_cuerpo) {
        _layout->removeWidget(_cuerpo);
        _cuerpo->hide();
        // Out of the tree at once: nothing looks the old body up any more.
        _cuerpo->setParent(nullptr);
        // `deleteLater` instead of delete: `construir` runs from a click on a button inside this
        // body, and deleting it at once would destroy the sender during its own signal.
        _cuerpo->deleteLater();
    }
    _cuerpo = new QWidget;
    auto *l = new QVBoxLayout(_cuerpo);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    // The "caught up" message shows only when there are neither pending items nor alerts.
    if (_pendientes.isEmpty() && _alertas.isEmpty()) {
        const Paleta &tema = AppTheme::actual();
        auto *vacio = new QWidget;
        vacio->setObjectName(QStringLiteral("alDia"));
        auto *lv = new QVBoxLayout(vacio);
        lv->setContentsMargins(0, 24, 0, 24);
        lv->setSpacing(12);
        lv->addWidget(iconos::etiqueta(QStringLiteral("check_circle"), 48, tema.primary), 0, Qt::AlignHCenter);
        auto *t = etiqueta(tr("You're all caught up"), EstiloTexto::bodyLarge, QStringLiteral("textoAlDia"));
        t->setProperty("rol", QStringLiteral("secundario"));
        t->setAlignment(Qt::AlignCenter);
        lv->addWidget(t);
        l->addWidget(vacio);
    }
    // Pending recurring items always come before the alerts.
    if (!_pendientes.isEmpty())
        l->addWidget(tarjetaPendientes());
    if (!_alertas.isEmpty())
        l->addWidget(tarjetaAlertas());
    _layout->addWidget(_cuerpo);
    // The body's height changes with each rebuild, so the layout is asked to recompute this
    // widget's size.
    updateGeometry();
}

QWidget *ContenidoNotificaciones::tarjetaPendientes()
{
    const Paleta &tema = AppTheme::actual();
    // One style sheet rule colours every label in the card with the container's text colour, so
    // the rows need no colour of their own except the amount.
    auto *tarjeta = new Panel(tema.secondaryContainer, 16);
    tarjeta->setObjectName(QStringLiteral("tarjetaRecurrentesPendientes"));
    tarjeta->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(colorCss(tema.onSecondaryContainer)));
    auto *l = new QVBoxLayout(tarjeta);
    l->setContentsMargins(16, 14, 16, 14);
    l->setSpacing(10);
    auto *cabecera = new QHBoxLayout;
    cabecera->setSpacing(8);
    cabecera->addWidget(iconos::etiqueta(QStringLiteral("repeat"), 20, tema.onSecondaryContainer));
    auto *titulo = etiqueta(tr("Pending recurring"), EstiloTexto::titleSmall);
    cabecera->addWidget(titulo, 1);
    l->addLayout(cabecera);
    for (int i = 0; i < _pendientes.size(); ++i) {
        const TransaccionRecurrente &r = _pendientes.at(i);
        // Dividers go between rows, never above the first.
        if (i > 0)
            l->addWidget(divisorSobre(tema.onSecondaryContainer));
        auto *fila = new QWidget;
        fila->setObjectName(QStringLiteral("filaPendiente"));
        auto *lf = new QVBoxLayout(fila);
        lf->setContentsMargins(0, 0, 0, 0);
        lf->setSpacing(4);
        auto *desc = etiqueta(r.descripcion, EstiloTexto::bodyLarge, QStringLiteral("descripcionPendiente"));
        lf->addWidget(desc);
        const bool ingreso = r.tipo == TipoTransaccion::ingreso;
        // An account id missing from the names map shows "?".
        const QString cuenta = _nombresCuentas.value(r.cuentaId, QStringLiteral("?"));
        // The sign comes from the transaction type, not from the amount: income gets "+" and the
        // primary colour, anything else "-" and the error colour.
        auto *detalle = etiqueta(QStringLiteral("%1 · %2%3").arg(cuenta, ingreso ? QStringLiteral("+") : QStringLiteral("-"),
                                                                 formatearMoneda(r.monto)),
                                 EstiloTexto::bodyMedium, QStringLiteral("detallePendiente"));
        detalle->setStyleSheet(QStringLiteral("color: %1;").arg(colorCss(ingreso ? tema.primary : tema.error)));
        lf->addWidget(detalle);
        auto *botonesFila = new QHBoxLayout;
        botonesFila->setSpacing(8);
        botonesFila->addStretch();
        auto *omitirBoton = botones::contorno(tr("Skip this time"));
        omitirBoton->setObjectName(QStringLiteral("botonOmitir"));
        omitirBoton->setStyleSheet(QStringLiteral("padding: 8px 16px;"));
        auto *confirmarBoton = botones::relleno(tr("Confirm"));
        confirmarBoton->setObjectName(QStringLiteral("botonConfirmar"));
        confirmarBoton->setStyleSheet(QStringLiteral("padding: 8px 16px;"));
        // Each button captures its row index by value; the body is rebuilt after every change, so
        // the captured indices never go stale.
        connect(omitirBoton, &QPushButton::clicked, this, [this, i] { omitir(i); });
        connect(confirmarBoton, &QPushButton::clicked, this, [this, i] { confirmar(i); });
        botonesFila->addWidget(omitirBoton);
        botonesFila->addWidget(confirmarBoton);
        lf->addLayout(botonesFila);
        l->addWidget(fila);
    }
    return tarjeta;
}

QWidget *ContenidoNotificaciones::tarjetaAlertas()
{
    const Paleta &tema = AppTheme::actual();
    // One exceeded alert turns the whole card, its icon and its divider colours to the error
    // palette.
    const bool algunaExcedida = std::any_of(_alertas.begin(), _alertas.end(), &ContenidoNotificaciones::excedida);
    const QColor fondo = algunaExcedida ? tema.errorContainer : tema.tertiaryContainer;
    const QColor texto = algunaExcedida ? tema.onErrorContainer : tema.onTertiaryContainer;
    auto *tarjeta = new Panel(fondo, 16);
    tarjeta->setObjectName(QStringLiteral("tarjetaAlertasPresupuesto"));
    // The "excedida" property exposes the card's state to style sheets and to anything that looks
    // the card up by name.
    tarjeta->setProperty("excedida", algunaExcedida);
    tarjeta->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(colorCss(texto)));
    auto *l = new QVBoxLayout(tarjeta);
    l->setContentsMargins(16, 10, 8, 14);
    l->setSpacing(10);
    auto *cabecera = new QHBoxLayout;
    cabecera->setSpacing(8);
    auto *icono = iconos::etiqueta(algunaExcedida ? QStringLiteral("warning") : QStringLiteral("notifications_active"), 20, texto);
    icono->setObjectName(QStringLiteral("iconoAlertas"));
    cabecera->addWidget(icono);
    cabecera->addWidget(etiqueta(tr("Budget alerts"), EstiloTexto::titleSmall), 1);
    auto *ver = botones::texto(tr("View budget"));
    ver->setObjectName(QStringLiteral("botonVerPresupuesto"));
    ver->setStyleSheet(QStringLiteral("QPushButton { padding: 6px 10px; color: %1; } QPushButton:disabled { color: %2; }")
                           .arg(colorCss(texto), colorCss(conAlfa(texto, 0.38))));
    // The button is built in every case but is disabled when no budget is available, and drawn at
    // 38% of the text colour then.
    ver->setEnabled(_presupuestoDisponible);
    // The click is forwarded as `verPresupuesto`; this widget does not navigate itself.
    connect(ver, &QPushButton::clicked, this, &ContenidoNotificaciones::verPresupuesto);
    cabecera->addWidget(ver);
    l->addLayout(cabecera);
    for (int i = 0; i < _alertas.size(); ++i) {
        const AlertaPresupuesto &a = _alertas.at(i);
        if (i > 0)
            l->addWidget(divisorSobre(texto));
        const bool excede = excedida(a);
        auto *fila = new QWidget;
        fila->setObjectName(QStringLiteral("filaAlerta"));
        auto *lf = new QHBoxLayout(fila);
        lf->setContentsMargins(0, 0, 8, 0);
        lf->setSpacing(12);
        auto *nombres = new QVBoxLayout;
        nombres->setSpacing(2);
        auto *cat = etiqueta(EstiloCategoria::nombreLocalizado(a.nombreCategoria, a.codigoSemilla), EstiloTexto::bodyLarge,
                             QStringLiteral("categoriaAlerta"));
        nombres->addWidget(cat);
        auto *amb = etiqueta(a.nombreAmbito, EstiloTexto::bodySmall, QStringLiteral("ambitoAlerta"));
        amb->setStyleSheet(QStringLiteral("color: %1;").arg(colorCss(conAlfa(texto, 0.7))));
        nombres->addWidget(amb);
        lf->addLayout(nombres, 1);
        // Overspent alerts are capped at a full bar and drawn in the error colour.
        auto *barra = new BarraProgreso(std::min(a.porcentaje(), 1.0), excede ? tema.error : tema.tertiary, 6);
        barra->setFixedWidth(80);
        lf->addWidget(barra, 0, Qt::AlignVCenter);
        const QColor colorInsignia = excede ? tema.error : tema.tertiary;
        // The badge is filled with the bar's colour and its text uses the matching on-colour.
        auto *insigniaEtiqueta = etiqueta(insignia(a), EstiloTexto::labelSmall, QStringLiteral("insigniaAlerta"));
        insigniaEtiqueta->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 8px; padding: 3px 8px; }")
                                            .arg(colorCss(excede ? tema.onError : tema.onTertiary), colorCss(colorInsignia)));
        lf->addWidget(insigniaEtiqueta, 0, Qt::AlignVCenter);
        l->addWidget(fila);
    }
    return tarjeta;
}
