/*
 * Defines the application's light and dark palettes, its type scale and the stylesheet built from
 * a palette. aplicar copies a palette into the current slot read by actual(), loads the embedded
 * fonts and sets the application's font, QPalette and stylesheet from it. hojaEstilo fills a
 * template whose %name% placeholders become colours derived from the palette, so every widget rule
 * follows the theme. light() and dark() are built once and never change, so switching themes means
 * passing one of them, or a modified copy, to aplicar.
 */
#include "ui/theme/app_theme.h"

#include "ui/theme/colores.h"

#include <QApplication>
#include <QFontDatabase>
#include <QWidget>

namespace {

// QColor::fromRgb(QRgb) ignores the alpha byte, so these six-digit literals give opaque colours.
// hex() relies on that to write them as "#rrggbb".
QColor c(QRgb rgb) { return QColor::fromRgb(rgb); }


// Sets every role of the light theme. Several component colours repeat role values: the title bar
// and the filled button use primary, and texto equals onSurface.
Paleta construirClaro()
{
    Paleta p;
    // The oscuro flag steers hojaEstilo: how much hover lightens a button, and which check icon is
    // used.
    p.oscuro = false;
    p.primary = c(0x2D6A4F);            p.onPrimary = c(0xFFFFFF);
    p.primaryContainer = c(0xB7DFCC);   p.onPrimaryContainer = c(0x1A2E22);
    p.secondary = c(0x6D5BD0);          p.onSecondary = c(0xFFFFFF);
    p.secondaryContainer = c(0xE7E0FB); p.onSecondaryContainer = c(0x2A1A66);
    p.tertiary = c(0xC5A028);           p.onTertiary = c(0xFFFFFF);
    p.tertiaryContainer = c(0xF3E5B0);  p.onTertiaryContainer = c(0x3B2A00);
    // The rest of the light scheme follows the tonal palette of the green seed.
    p.error = c(0xBA1A1A);              p.onError = c(0xFFFFFF);
    p.errorContainer = c(0xFFDAD6);     p.onErrorContainer = c(0x410002);
    p.surface = c(0xF2F4F3);            p.onSurface = c(0x1A2E22);
    p.onSurfaceVariant = c(0x4A5E52);
    p.outline = c(0xDFE5E2);            p.outlineVariant = c(0xD4CFC7);
    p.surfaceContainerLowest = c(0xFFFFFF);
    p.surfaceContainerLow = c(0xF0F5F1);
    p.surfaceContainer = c(0xEAEFEB);
    p.surfaceContainerHigh = c(0xE4EAE5);
    p.surfaceContainerHighest = c(0xDFE4DF);
    p.inverseSurface = c(0x2D312F);     p.onInverseSurface = c(0xEFF1EE);
    p.inversePrimary = c(0x95D4B3);

    p.fondo = c(0xF2F4F3);
    p.barraTitulo = c(0x2D6A4F);        p.barraTituloTexto = c(0xFFFFFF);
    p.botonRelleno = c(0x2D6A4F);       p.botonRellenoTexto = c(0xFFFFFF);
    p.tarjeta = c(0xFFFFFF);            p.tarjetaBorde = c(0xDFE5E2);
    p.campoRelleno = c(0xFFFFFF);       p.campoBorde = c(0xDFE5E2);   p.campoBordeError = c(0xBA1A1A);
    p.divisor = c(0xDFE5E2);
    p.chip = c(0xE8EEEB);               p.chipSeleccionado = c(0xB7DFCC);
    p.barraNavegacion = c(0xFFFFFF);    p.indicadorNavegacion = c(0xB7DFCC);
    p.cajon = c(0xFFFFFF);
    p.texto = c(0x1A2E22);
    return p;
}

// In the dark theme fondo, surface and barraTitulo share one value, so the title bar is the page
// colour rather than the primary colour it has in light.
Paleta construirOscuro()
{
    Paleta p;
    p.oscuro = true;
    p.primary = c(0x1FD79B);            p.onPrimary = c(0x00251A);
    p.primaryContainer = c(0x16352A);   p.onPrimaryContainer = c(0x7CE9C2);
    p.secondary = c(0xA78BFA);          p.onSecondary = c(0x23104D);
    p.secondaryContainer = c(0x2A2150); p.onSecondaryContainer = c(0xC9B8FF);
    p.tertiary = c(0xE6C46A);           p.onTertiary = c(0x3B2A00);
    p.tertiaryContainer = c(0x543D00);  p.onTertiaryContainer = c(0xF3E5B0);
    p.error = c(0xFF8A80);              p.onError = c(0x410002);
    p.errorContainer = c(0x93000A);     p.onErrorContainer = c(0xFFDAD6);
    p.surface = c(0x0A0E0C);            p.onSurface = c(0xEAF1EE);
    p.onSurfaceVariant = c(0x8FA39B);
    p.outline = c(0x253029);            p.outlineVariant = c(0x1A231E);
    p.surfaceContainerLowest = c(0x070A09);
    p.surfaceContainerLow = c(0x121A16);
    p.surfaceContainer = c(0x121A16);
    p.surfaceContainerHigh = c(0x1A241E);
    p.surfaceContainerHighest = c(0x202B24);
    p.inverseSurface = c(0xEAF1EE);     p.onInverseSurface = c(0x0A0E0C);
    p.inversePrimary = c(0x2D6A4F);

    p.fondo = c(0x0A0E0C);
    p.barraTitulo = c(0x0A0E0C);        p.barraTituloTexto = c(0xEAF1EE);
    p.botonRelleno = c(0x1FD79B);       p.botonRellenoTexto = c(0x00251A);
    p.tarjeta = c(0x121A16);            p.tarjetaBorde = c(0x253029);
    p.campoRelleno = c(0x121A16);       p.campoBorde = c(0x253029);   p.campoBordeError = c(0xFFB4AB);
    p.divisor = c(0x253029);
    p.chip = c(0x243028);               p.chipSeleccionado = c(0x16352A);
    p.barraNavegacion = c(0x121A16);    p.indicadorNavegacion = c(0x16352A);
    p.cajon = c(0x0E1512);
    p.texto = c(0xEAF1EE);
    return p;
}

Paleta &paletaActual()
{
    // A mutable copy that starts as the dark theme until aplicar overwrites it. Writing here never
    // changes the constants returned by light() and dark().
    static Paleta p = construirOscuro();
    return p;
}

// One step of the type scale. tamano is a pixel size, peso the weight, espaciado an absolute
// letter spacing in pixels and linea a line-height factor. A linea of 0 marks styles that set
// none.
struct Escala {
    int tamano;
    QFont::Weight peso;
    qreal espaciado;
    qreal linea;
};

Escala escala(EstiloTexto e)
{
    switch (e) {
    case EstiloTexto::displayLarge: return {48, QFont::Bold, -0.2, 1.1};
    case EstiloTexto::displayMedium: return {36, QFont::Bold, -0.2, 1.15};
    case EstiloTexto::displaySmall: return {28, QFont::DemiBold, -0.2, 0};
    case EstiloTexto::headlineLarge: return {28, QFont::DemiBold, -0.2, 0};
    case EstiloTexto::headlineMedium: return {24, QFont::DemiBold, -0.2, 0};
    case EstiloTexto::headlineSmall: return {20, QFont::DemiBold, -0.1, 0};
    case EstiloTexto::titleLarge: return {20, QFont::DemiBold, 0, 0};
    case EstiloTexto::titleMedium: return {18, QFont::DemiBold, 0, 0};
    case EstiloTexto::titleSmall: return {16, QFont::Medium, 0, 0};
    case EstiloTexto::bodyLarge: return {16, QFont::Normal, 0, 1.5};
    case EstiloTexto::bodyMedium: return {14, QFont::Normal, 0, 1.5};
    case EstiloTexto::bodySmall: return {12, QFont::Normal, 0, 1.4};
    case EstiloTexto::labelLarge: return {14, QFont::Medium, 0.1, 0};
    case EstiloTexto::labelMedium: return {12, QFont::Medium, 0.2, 0};
    case EstiloTexto::labelSmall: return {11, QFont::Medium, 0.3, 0};
    }
    // Reached only by a value outside the enumerators; it returns bodyMedium's step.
    return {14, QFont::Normal, 0, 1.5};
}

QString hex(const QColor &color)
{
    // Opaque colours become "#rrggbb". Anything translucent is written as rgba() with the alpha as
    // a whole number from 0 to 255.
    if (color.alpha() == 255)
        return color.name(QColor::HexRgb);
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(color.alpha());
}

} // namespace

const Paleta &AppTheme::light()
{
    static const Paleta p = construirClaro();
    return p;
}

const Paleta &AppTheme::dark()
{
    static const Paleta p = construirOscuro();
    return p;
}

const Paleta &AppTheme::actual()
{
    return paletaActual();
}

void AppTheme::cargarFuentes()
{
    // The flag is set before loading, so any later call returns at once.
    static bool cargadas = false;
    if (cargadas)
        return;
    cargadas = true;
    for (const char *f : {":/fonts/Inter-Regular.otf", ":/fonts/Inter-Medium.otf", ":/fonts/Inter-SemiBold.otf",
                          ":/fonts/Inter-Bold.otf", ":/fonts/MaterialSymbolsRounded.ttf"})
        QFontDatabase::addApplicationFont(QString::fromLatin1(f));
}

QString AppTheme::familiaTexto() { return QStringLiteral("Inter"); }
QString AppTheme::familiaIconos() { return QStringLiteral("Material Symbols Rounded"); }

QFont AppTheme::fuente(EstiloTexto estilo)
{
    const Escala e = escala(estilo);
    QFont f(familiaTexto());
    // A pixel size, not a point size, so text keeps the scale's sizes whatever font point setting
    // is in effect.
    f.setPixelSize(e.tamano);
    f.setWeight(e.peso);
    // Letter spacing is set only for the steps that define one; the others keep the font's own.
    if (e.espaciado != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, e.espaciado);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

qreal AppTheme::alturaLinea(EstiloTexto estilo)
{
    return escala(estilo).linea;
}

QList<Sombra> AppTheme::brilloEsmeralda(qreal intensidad)
{
    // One centred shadow whose strength grows with intensidad. At 1 it is 35% emerald with a 24 px
    // blur; at 0.5 it is 17.5% with a 12 px blur.
    return {Sombra{colores::conAlfa(esmeralda(), 0.35 * intensidad), QPointF(0, 0), 24 * intensidad, 1}};
}

QLinearGradient AppTheme::gradienteEsmeralda(qreal alto)
{
    // A vertical gradient from the top down to alto, going from 45% emerald to fully transparent.
    QLinearGradient g(0, 0, 0, alto);
    g.setColorAt(0, colores::conAlfa(esmeralda(), 0.45));
    g.setColorAt(1, colores::conAlfa(esmeralda(), 0));
    return g;
}

QPalette AppTheme::paletaQt(const Paleta &p)
{
    QPalette q;
    q.setColor(QPalette::Window, p.fondo);
    q.setColor(QPalette::WindowText, p.texto);
    q.setColor(QPalette::Base, p.campoRelleno);
    q.setColor(QPalette::AlternateBase, p.surfaceContainerHigh);
    q.setColor(QPalette::Text, p.texto);
    q.setColor(QPalette::PlaceholderText, colores::conAlfa(p.onSurfaceVariant, 0.6));
    q.setColor(QPalette::Button, p.tarjeta);
    q.setColor(QPalette::ButtonText, p.texto);
    q.setColor(QPalette::Highlight, p.primary);
    q.setColor(QPalette::HighlightedText, p.onPrimary);
    q.setColor(QPalette::ToolTipBase, p.inverseSurface);
    q.setColor(QPalette::ToolTipText, p.onInverseSurface);
    q.setColor(QPalette::Link, p.primary);
    q.setColor(QPalette::Mid, p.outline);
    q.setColor(QPalette::Dark, p.outline);
    q.setColor(QPalette::Light, p.tarjeta);
    // Disabled text uses texto at 38%, the same value the stylesheet uses as %deshabTexto%, so
    // styled and unstyled widgets dim alike.
    for (auto rol : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        q.setColor(QPalette::Disabled, rol, colores::conAlfa(p.texto, 0.38));
    return q;
}

QString AppTheme::hojaEstilo(const Paleta &p)
{
    // Rules select widgets by dynamic properties such as rol, variante, chip, error, vacio and
    // ocupado. A filled button marked ocupado keeps its normal colours while disabled, so a busy
    // button does not look unavailable.
    const QString plantilla = QStringLiteral(R"(
QWidget { color: %texto%; }
QMainWindow, QDialog, QStackedWidget#raiz { background: %fondo%; }
QToolTip { background: %invSurf%; color: %onInvSurf%; border: none; padding: 6px 8px; border-radius: 6px; }
QLabel { background: transparent; }
QLabel[rol="secundario"] { color: %secundario%; }
QLabel[rol="error"] { color: %error%; }
QLabel[rol="icono"] { font-family: "Material Symbols Rounded"; }

QPushButton { border: none; border-radius: 12px; padding: 12px 20px; font-size: 15px; font-weight: 600; background: transparent; color: %primary%; }
QPushButton:focus { outline: none; }
QPushButton[variante="relleno"] { background: %boton%; color: %botonTexto%; }
QPushButton[variante="relleno"]:hover { background: %botonHover%; }
QPushButton[variante="relleno"]:pressed { background: %botonPress%; }
QPushButton[variante="relleno"]:focus { border: 2px solid %foco%; }
QPushButton[variante="relleno"]:disabled { background: %deshabFondo%; color: %deshabTexto%; }
QPushButton[variante="relleno"][ocupado="true"]:disabled { background: %boton%; color: %botonTexto%; }
QPushButton[variante="contorno"] { border: 1.5px solid %primary%; padding: 14px 24px; color: %primary%; }
QPushButton[variante="contorno"]:hover { background: %primaryHover%; }
QPushButton[variante="contorno"]:focus { border: 2px solid %primary%; }
QPushButton[variante="contorno"]:disabled { border-color: %deshabTexto%; color: %deshabTexto%; }
QPushButton[variante="pildora"] { border: 1.5px solid %primary%; border-radius: 26px; padding: 14px 24px; color: %primary%; }
QPushButton[variante="pildora"]:hover { background: %primaryHover%; }
QPushButton[variante="pildora"]:focus { border: 2px solid %primary%; }
QPushButton[variante="pildora"]:disabled { border-color: %deshabTexto%; color: %deshabTexto%; }
QPushButton[variante="texto"] { padding: 10px 16px; font-size: 14px; color: %primary%; }
QPushButton[variante="texto"]:hover { background: %primaryHover%; }
QPushButton[variante="texto"]:focus { background: %primaryHover%; }
QPushButton[variante="texto"]:disabled { color: %deshabTexto%; }
QPushButton[variante="peligro"] { background: %error%; color: %onError%; padding: 10px 20px; font-size: 14px; }
QPushButton[variante="peligro"]:hover { background: %errorHover%; }
QPushButton[variante="peligro"]:focus { border: 2px solid %foco%; }
QPushButton[chip="true"] { background: %chip%; color: %secundario%; border-radius: 8px; padding: 6px 12px; font-size: 13px; font-weight: 500; }
QPushButton[chip="true"]:checked { background: %chipSel%; color: %texto%; }
QPushButton[chip="true"]:focus { border: 1.5px solid %primary%; }
QToolButton { border: none; border-radius: 20px; padding: 8px; background: transparent; color: %texto%; font-family: "Material Symbols Rounded"; font-size: 24px; }
QToolButton:hover { background: %hoverSuave%; }
QToolButton:focus { background: %hoverSuave%; }
QToolButton:disabled { color: %deshabTexto%; }

QLineEdit, QPlainTextEdit, QTextEdit, QComboBox, QDateEdit, QSpinBox, QDoubleSpinBox {
  background: %campo%; border: 1px solid %campoBorde%; border-radius: 12px; padding: 14px 16px; selection-background-color: %primary%; selection-color: %onPrimary%; }
QLineEdit:focus, QPlainTextEdit:focus, QTextEdit:focus, QComboBox:focus { border: 2px solid %primary%; padding: 13px 15px; }
QLineEdit[error="true"] { border: 1px solid %campoError%; }
QLineEdit[error="true"]:focus { border: 2px solid %campoError%; }
QLineEdit:disabled { color: %deshabTexto%; }
QComboBox::drop-down { border: none; width: 32px; }
QComboBox[vacio="true"] { color: %secundario%; }
QComboBox QAbstractItemView { background: %tarjeta%; border: 1px solid %campoBorde%; selection-background-color: %chipSel%; selection-color: %texto%; padding: 4px; }

QCheckBox { spacing: 12px; background: transparent; }
QCheckBox::indicator { width: 18px; height: 18px; border: 2px solid %secundario%; border-radius: 4px; background: transparent; }
QCheckBox::indicator:checked { background: %primary%; border-color: %primary%; image: url(:/iconos/check_%modo%.svg); }
QCheckBox::indicator:disabled { border-color: %deshabTexto%; }
QCheckBox:focus { color: %primary%; }

QRadioButton { spacing: 12px; background: transparent; }
QRadioButton::indicator { width: 16px; height: 16px; border: 2px solid %secundario%; border-radius: 10px; background: transparent; }
QRadioButton::indicator:checked { border-color: %primary%; background: qradialgradient(cx:0.5, cy:0.5, radius:0.5, fx:0.5, fy:0.5, stop:0 %primary%, stop:0.55 %primary%, stop:0.6 transparent); }
QRadioButton::indicator:disabled { border-color: %deshabTexto%; }
QRadioButton:focus { color: %primary%; }

QScrollArea { background: transparent; border: none; }
QScrollArea > QWidget > QWidget { background: transparent; }
QScrollBar:vertical { background: transparent; width: 10px; margin: 2px; }
QScrollBar::handle:vertical { background: %scroll%; border-radius: 3px; min-height: 32px; }
QScrollBar::add-line, QScrollBar::sub-line { height: 0; width: 0; }
QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }
QScrollBar:horizontal { background: transparent; height: 10px; margin: 2px; }
QScrollBar::handle:horizontal { background: %scroll%; border-radius: 3px; min-width: 32px; }

QFrame[rol="divisor"] { background: %divisor%; border: none; max-height: 1px; min-height: 1px; }
QWidget[rol="barraTitulo"] { background: %barra%; }
QWidget[rol="barraTitulo"] QLabel { color: %barraTexto%; }
QWidget[rol="barraTitulo"] QToolButton { color: %barraTexto%; }
QMenu { background: %tarjeta%; border: 1px solid %campoBorde%; border-radius: 12px; padding: 6px; }
QMenu::item { padding: 8px 20px; border-radius: 8px; }
QMenu::item:selected { background: %chip%; }
QCalendarWidget QWidget { alternate-background-color: %tarjeta%; }
QCalendarWidget QAbstractItemView { background: %tarjeta%; selection-background-color: %primary%; selection-color: %onPrimary%; }
QCalendarWidget QAbstractItemView:disabled { color: %deshabTexto%; }
QCalendarWidget QToolButton { color: %texto%; font-family: "Inter"; font-size: 15px; font-weight: 600; border-radius: 8px; padding: 6px 10px; }
QCalendarWidget QWidget#qt_calendar_navigationbar { background: %tarjeta%; }
)");
    // Each key is closed by percent signs on both sides, so one key never matches inside another:
    // %primary% leaves %primaryHover% untouched.
    const QList<std::pair<const char *, QColor>> valores{
        {"%texto%", p.texto},
        {"%fondo%", p.fondo},
        {"%secundario%", p.onSurfaceVariant},
        {"%error%", p.error},
        {"%onError%", p.onError},
        {"%errorHover%", p.error.lighter(110)},
        {"%primary%", p.primary},
        {"%onPrimary%", p.onPrimary},
        {"%primaryHover%", colores::conAlfa(p.primary, 0.08)},
        {"%boton%", p.botonRelleno},
        {"%botonTexto%", p.botonRellenoTexto},
        {"%botonHover%", p.oscuro ? p.botonRelleno.lighter(112) : p.botonRelleno.lighter(120)},
        {"%botonPress%", p.botonRelleno.darker(115)},
        {"%foco%", p.oscuro ? p.onPrimaryContainer : p.onPrimaryContainer},
        {"%deshabFondo%", colores::conAlfa(p.texto, 0.12)},
        {"%deshabTexto%", colores::conAlfa(p.texto, 0.38)},
        {"%chip%", p.chip},
        {"%chipSel%", p.chipSeleccionado},
        {"%hoverSuave%", colores::conAlfa(p.texto, 0.08)},
        {"%campo%", p.campoRelleno},
        {"%campoBorde%", p.campoBorde},
        {"%campoError%", p.campoBordeError},
        {"%tarjeta%", p.tarjeta},
        {"%scroll%", colores::conAlfa(p.onSurfaceVariant, 0.45)},
        {"%divisor%", p.divisor},
        {"%barra%", p.barraTitulo},
        {"%barraTexto%", p.barraTituloTexto},
        {"%invSurf%", p.inverseSurface},
        {"%onInvSurf%", p.onInverseSurface},
    };
    QString s = plantilla;
    for (const auto &[clave, color] : valores)
        s.replace(QString::fromLatin1(clave), hex(color));
    // Picks the checkbox icon variant, check_oscuro.svg or check_claro.svg, from the theme's
    // oscuro flag.
    s.replace(QStringLiteral("%modo%"), p.oscuro ? QStringLiteral("oscuro") : QStringLiteral("claro"));
    return s;
}

void AppTheme::aplicar(const Paleta &paleta)
{
    // Stored first, so code reading AppTheme::actual() while the new stylesheet is applied already
    // gets the new theme.
    paletaActual() = paleta;
    // Fonts are registered before fuente() asks for the Inter family.
    cargarFuentes();
    // Without a QApplication, as in a console-only run, only the stored palette changes.
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance())) {
        QFont base = fuente(EstiloTexto::bodyMedium);
        QApplication::setFont(base);
        QApplication::setPalette(paletaQt(paleta));
        app->setStyleSheet(hojaEstilo(paleta));
    }
}
