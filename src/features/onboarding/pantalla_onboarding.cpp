/*
 * Runs the four-page first-start flow: a privacy notice, the first space's name, the first account
 * (name, type and optional balance), and the categories to start with. The pages sit in a stacked
 * widget. Back, Next, Enter, Escape and horizontal drags all go through _irPagina, which slides
 * the outgoing page off and the incoming one in. _actualizarNavegacion keeps the step bars and the
 * buttons in step with _pagina and the fields. Next on the last page runs _finalizar, which hands
 * the collected values to ServicioPrimerEspacio, marks onboarding complete in the preferences and
 * then calls the caller's callback.
 */
#include "features/onboarding/pantalla_onboarding.h"

#include "database/errores.h"
#include "preferencias/preferencias_onboarding.h"
#include "servicios/servicio_primer_espacio.h"
#include "ui/navegacion/aviso.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/iconos.h"
#include "ui/widgets/boton_progreso.h"
#include "ui/widgets/botones.h"
#include "ui/widgets/campo_texto.h"
#include "ui/widgets/cuerpo_centrado.h"
#include "ui/widgets/etiquetas.h"
#include "ui/widgets/flujo_chips.h"
#include "ui/widgets/limite_nombre.h"
#include "ui/navegacion/texto_error.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QParallelAnimationGroup>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Number of pages. The indicator, the last-page checks and the clamp in _irPagina all use it, so
// it must match the pages added in the constructor.
constexpr int kPaginas = 4;
// Length of each page slide, used for both the outgoing and the incoming animation.
constexpr int kDuracionMs = 300;
// A drag shorter than this is a click, not a swipe.
constexpr int kUmbralDeslizar = 60;

// An offered category: its untranslated name and, when it has one, the code of the seeded category
// it maps to.
struct Ofrecida {
    const char *nombre;
    // The seeded category it stands for, or null.
    const char *codigoSemilla;
};

// Expense chips, shown in this order. The first six map to seeded categories; the last four have
// no code.
const Ofrecida kGastos[] = {
    {QT_TRANSLATE_NOOP("PantallaOnboarding", "Food"), "seed_food"},
    {QT_TRANSLATE_NOOP("PantallaOnboarding", "Transportation"), "seed_transport"},
    {QT_TRANSLATE_NOOP("PantallaOnboarding", "Housing"), "seed_housing"},
    {QT_TRANSLATE_NOOP("PantallaOnboarding", "Health"), "seed_health"},
    {QT_TRANSLATE_NOOP("PantallaOnboarding", "Entertainment"), "seed_entertainment"},
    {QT_TRANSLATE_NOOP("PantallaOnboarding", "Clothing"), "seed_clothing"},
    {QT_TRANSLATE_NOOP("PantallaOnboarding", "Education"), nullptr},
    {QT_TRANSLATE_NOOP("PantallaOnboarding", "Utilities"), nullptr},
    {QT_TRANSLATE_NOOP("PantallaOnboarding", "Restaurants"), nullptr},
    {QT_TRANSLATE_NOOP("PantallaOnboarding", "Travel"), nullptr},
};

// Income chips. Salary and Other income map to seeded categories; the other two do not.
const Ofrecida kIngresos[] = {
    {QT_TRANSLATE_NOOP("PantallaOnboarding", "Salary"), "seed_salary"},
    {QT_TRANSLATE_NOOP("PantallaOnboarding", "Freelance"), nullptr},
    {QT_TRANSLATE_NOOP("PantallaOnboarding", "Investments"), nullptr},
    {QT_TRANSLATE_NOOP("PantallaOnboarding", "Other income"), "seed_other_income"},
};

// Translates in the PantallaOnboarding context, which the QT_TRANSLATE_NOOP marks in the tables
// use.
QString t(const char *texto) { return QCoreApplication::translate("PantallaOnboarding", texto); }

// Four equal bars; those up to the current page in the brand green.
class IndicadorPasos : public QWidget {
public:
    // Four pixels high and as wide as the layout allows.
    IndicadorPasos()
    {
        setObjectName(QStringLiteral("indicadorPasos"));
        setFixedHeight(4);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    // Stores the page index, sets an accessible name such as "Step 2 of 4" for index 1, then
    // repaints.
    void establecer(int pagina)
    {
        _pagina = pagina;
        setAccessibleName(QCoreApplication::translate("PantallaOnboarding", "Step %1 of %2").arg(pagina + 1).arg(kPaginas));
        update();
    }
    int pagina() const { return _pagina; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        constexpr qreal hueco = 3;
        // The bars split what is left after three 3 px gaps. At 409 px, each bar is (409 − 9) / 4
        // = 100 px, and bar i starts at i × 103. Bars up to and including the current page are
        // green, so index 1 fills two bars.
        const qreal ancho = (width() - hueco * (kPaginas - 1)) / kPaginas;
        for (int i = 0; i < kPaginas; ++i) {
            p.setBrush(i <= _pagina ? AppTheme::verdeMarca() : AppTheme::actual().outlineVariant);
            p.drawRoundedRect(QRectF(i * (ancho + hueco), 0, ancho, height()), 2, 2);
        }
    }

private:
    int _pagina = 0;
};

// One fact of the first page: a small green icon beside its text.
QWidget *datoOnboarding(const QString &icono, const QString &texto, const char *nombre)
{
    auto *w = new QWidget;
    w->setObjectName(QString::fromLatin1(nombre));
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    // The icon is top-aligned so it stays beside the first line of a wrapped text, which takes the
    // stretch.
    l->addWidget(iconos::etiqueta(icono, 22, AppTheme::verdeMarca()), 0, Qt::AlignTop);
    // The theme's secondary text: 4A5E52 in the light theme, and still
    // readable on the dark one.
    l->addWidget(etiquetas::parrafoEspaciado(texto, EstiloTexto::bodyMedium, 135, QStringLiteral("textoDato")), 1);
    return w;
}

QPushButton *chip(const QString &texto, const QColor &fondoMarcado, const QColor &textoMarcado)
{
    // Only the checked state is restyled here, with the caller's fill and text colour.
    auto *b = botones::chip(texto);
    b->setStyleSheet(QStringLiteral("QPushButton:checked { background: %1; color: %2; }")
                         .arg(fondoMarcado.name(), textoMarcado.name()));
    b->setMinimumHeight(36);
    return b;
}

// A page's content, centred, scrolling when the window is short.
QWidget *envolver(QWidget *columna)
{
    // The column is centred and scrolls; widgetResizable makes it follow the viewport's width.
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(new CuerpoCentrado(columna));
    return scroll;
}

// Every page column gets the same 24 px margins and no default spacing; the pages add their own
// gaps.
QVBoxLayout *columnaDePagina(QWidget *columna)
{
    auto *l = new QVBoxLayout(columna);
    l->setContentsMargins(24, 24, 24, 24);
    l->setSpacing(0);
    return l;
}

} // namespace

// Builds the step bars, the four pages in a fixed order and the navigation row, then syncs the
// buttons with page 0.
PantallaOnboarding::PantallaOnboarding(std::function<void()> alCompletar, QWidget *padre)
    : QWidget(padre), _alCompletar(std::move(alCompletar))
{
    setObjectName(QStringLiteral("pantallaOnboarding"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);

    auto *indicador = new IndicadorPasos;
    _indicador = indicador;
    auto *barra = new QWidget;
    auto *lb = new QVBoxLayout(barra);
    lb->setContentsMargins(24, 20, 24, 4);
    lb->addWidget(indicador);
    l->addWidget(new CuerpoCentrado(barra));

    _paginas = new QStackedWidget;
    _paginas->setObjectName(QStringLiteral("paginasOnboarding"));
    _paginas->setAttribute(Qt::WA_AcceptTouchEvents);
    // Page indices follow this order: 0 privacy, 1 space, 2 account, 3 categories. _puedeAvanzar,
    // the focus choice in _irPagina and the jump back in _finalizar rely on it.
    _paginas->addWidget(_paginaPrivacidad());
    _paginas->addWidget(_paginaEspacio());
    _paginas->addWidget(_paginaCuenta());
    _paginas->addWidget(_paginaCategorias());
    // Names each page paginaOnboarding0 to paginaOnboarding3 by its index.
    for (int i = 0; i < _paginas->count(); ++i)
        _paginas->widget(i)->setObjectName(QStringLiteral("paginaOnboarding%1").arg(i));
    l->addWidget(_paginas, 1);

    auto *navegacion = new QWidget;
    navegacion->setObjectName(QStringLiteral("navegacionOnboarding"));
    auto *ln = new QHBoxLayout(navegacion);
    ln->setContentsMargins(24, 8, 24, 20);
    ln->setSpacing(12);
    _atras = botones::texto(QCoreApplication::translate("PantallaOnboarding", "Back"));
    _atras->setObjectName(QStringLiteral("botonAtras"));
    ln->addWidget(_atras);
    ln->addStretch();
    _siguienteBoton = new BotonProgreso(QCoreApplication::translate("PantallaOnboarding", "Next"));
    _siguienteBoton->setObjectName(QStringLiteral("botonSiguiente"));
    _siguienteBoton->setMinimumHeight(48);
    _siguienteBoton->setMinimumWidth(140);
    ln->addWidget(_siguienteBoton);
    l->addWidget(new CuerpoCentrado(navegacion));
    connect(_atras, &QPushButton::clicked, this, &PantallaOnboarding::_anterior);
    connect(_siguienteBoton, &QPushButton::clicked, this, &PantallaOnboarding::_siguiente);

    // Run only after the buttons exist, since it reads them. On page 0 it hides Back.
    _actualizarNavegacion();
    // Focusing the screen puts the keyboard on Next.
    setFocusProxy(_siguienteBoton);
}

PantallaOnboarding::~PantallaOnboarding() = default;

// Translated expense names in table order. These are the chip texts and also the values stored in
// _gastosElegidos.
QStringList PantallaOnboarding::gastosDisponibles()
{
    QStringList r;
    for (const Ofrecida &g : kGastos)
        r << t(g.nombre);
    return r;
}

QStringList PantallaOnboarding::ingresosDisponibles()
{
    QStringList r;
    for (const Ofrecida &i : kIngresos)
        r << t(i.nombre);
    return r;
}

// Maps each translated name to its seed code and skips offers without one; with these tables that
// gives eight entries. The keys are translated so they match the names in the chosen lists.
QHash<QString, QString> PantallaOnboarding::codigosSemilla()
{
    QHash<QString, QString> r;
    auto agregar = [&r](const auto &ofrecidas) {
        for (const Ofrecida &o : ofrecidas)
            if (o.codigoSemilla)
                r.insert(t(o.nombre), QString::fromLatin1(o.codigoSemilla));
    };
    agregar(kGastos);
    agregar(kIngresos);
    return r;
}

// Trims the text, turns any comma into a dot and parses, so "12,50" gives 12.5. Empty or
// unparseable text, and non-finite results, give 0.
double PantallaOnboarding::saldoDesdeTexto(const QString &texto)
{
    QString normalizado = texto.trimmed();
    normalizado.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double valor = normalizado.toDouble(&ok);
    return ok && std::isfinite(valor) ? valor : 0.0;
}

QWidget *PantallaOnboarding::_paginaPrivacidad()
{
    auto *columna = new QWidget;
    QVBoxLayout *l = columnaDePagina(columna);
    // The stretches above and below centre the content vertically when there is room.
    l->addStretch();
    l->addWidget(iconos::etiqueta(QStringLiteral("privacy_tip"), 52, AppTheme::verdeMarca()), 0, Qt::AlignLeft);
    l->addSpacing(20);
    l->addWidget(etiquetas::titulo(QCoreApplication::translate("PantallaOnboarding", "Free, private, and local"), EstiloTexto::headlineSmall, QStringLiteral("tituloPrivacidad")));
    l->addSpacing(12);
    l->addWidget(etiquetas::parrafo(QCoreApplication::translate("PantallaOnboarding", "Before you begin: Ordavi Finance is designed to help you organize money without sending your data to Brenvik Software owned servers."), EstiloTexto::bodyLarge, QStringLiteral("textoPrivacidad")));
    l->addSpacing(24);
    l->addWidget(datoOnboarding(QStringLiteral("folder"),
                                QCoreApplication::translate("PantallaOnboarding", "Your accounts, transactions, goals, receipts, and preferences live on this device, with backups under your control."),
                                "datoLocal"));
    l->addSpacing(16);
    l->addWidget(datoOnboarding(QStringLiteral("cloud_off"),
                                QCoreApplication::translate("PantallaOnboarding", "No email is required, no remote user is created, and you can use the app offline. Nothing is synced: your data stays on this computer."),
                                "datoSinCorreo"));
    l->addStretch();
    return envolver(columna);
}

QWidget *PantallaOnboarding::_paginaEspacio()
{
    auto *columna = new QWidget;
    QVBoxLayout *l = columnaDePagina(columna);
    l->addStretch();
    l->addWidget(iconos::etiqueta(QStringLiteral("folder"), 48, AppTheme::actual().primary), 0, Qt::AlignLeft);
    l->addSpacing(20);
    l->addWidget(etiquetas::titulo(QCoreApplication::translate("PantallaOnboarding", "Your personal space"), EstiloTexto::headlineSmall, QStringLiteral("tituloEspacio")));
    l->addSpacing(12);
    l->addWidget(etiquetas::parrafo(QCoreApplication::translate("PantallaOnboarding", "A space groups your accounts and categories. Start with a personal one."), EstiloTexto::bodyLarge, QStringLiteral("textoEspacio")));
    l->addSpacing(24);
    _nombreEspacio = new CampoTexto(QCoreApplication::translate("PantallaOnboarding", "Space name"));
    _nombreEspacio->setObjectName(QStringLiteral("campoNombreEspacio"));
    _nombreEspacio->establecerIcono(QStringLiteral("person"));
    // The same default in both languages.
    _nombreEspacio->establecerTexto(QStringLiteral("Personal"));
    // Each edit rechecks whether Next is allowed, since page 1 needs a name that is not blank.
    connect(_nombreEspacio, &CampoTexto::textoCambiado, this, [this] { _actualizarNavegacion(); });
    // Starting empty or short, the field never holds more than the limit.
    l->addWidget(limitarNombre(_nombreEspacio, QString()));
    l->addStretch();
    return envolver(columna);
}

QWidget *PantallaOnboarding::_paginaCuenta()
{
    const Paleta &tema = AppTheme::actual();
    auto *columna = new QWidget;
    QVBoxLayout *l = columnaDePagina(columna);
    l->addStretch();
    l->addWidget(iconos::etiqueta(QStringLiteral("account_balance_wallet"), 48, tema.primary), 0, Qt::AlignLeft);
    l->addSpacing(20);
    l->addWidget(etiquetas::titulo(QCoreApplication::translate("PantallaOnboarding", "Your first account"), EstiloTexto::headlineSmall, QStringLiteral("tituloCuenta")));
    l->addSpacing(12);
    l->addWidget(etiquetas::parrafo(QCoreApplication::translate("PantallaOnboarding", "Where do you keep your money? Add the account you use most."), EstiloTexto::bodyLarge, QStringLiteral("textoCuenta")));
    l->addSpacing(24);
    _nombreCuenta = new CampoTexto(QCoreApplication::translate("PantallaOnboarding", "Account name"));
    _nombreCuenta->setObjectName(QStringLiteral("campoNombreCuenta"));
    _nombreCuenta->establecerIcono(QStringLiteral("badge"));
    // Page 2 needs an account name that is not blank, so each edit rechecks Next.
    connect(_nombreCuenta, &CampoTexto::textoCambiado, this, [this] { _actualizarNavegacion(); });
    l->addWidget(limitarNombre(_nombreCuenta, QString()));
    l->addSpacing(16);

    struct Tipo {
        const char *texto;
        const char *codigo;
        const char *icono;
    };
    const Tipo tipos[] = {
        {QT_TRANSLATE_NOOP("PantallaOnboarding", "Bank"), "banco", "account_balance"},
        {QT_TRANSLATE_NOOP("PantallaOnboarding", "Cash"), "efectivo", "payments"},
        {QT_TRANSLATE_NOOP("PantallaOnboarding", "Debit"), "tarjeta_debito", "credit_card"},
        {QT_TRANSLATE_NOOP("PantallaOnboarding", "Credit"), "tarjeta_credito", "credit_score"},
    };
    auto *filaTipos = new QWidget;
    filaTipos->setObjectName(QStringLiteral("tiposCuenta"));
    auto *flujo = new FlujoChips(filaTipos);
    // Exclusive, so at most one type chip is ticked at a time.
    _tipos = new QButtonGroup(this);
    _tipos->setExclusive(true);
    const QColor verde = AppTheme::verdeMarca();
    for (const Tipo &tipo : tipos) {
        auto *b = chip(t(tipo.texto), verde, Qt::white);
        const QString codigo = QString::fromLatin1(tipo.codigo);
        b->setObjectName(QStringLiteral("chipTipo_") + codigo);
        b->setProperty("codigo", codigo);
        QIcon icono;
        // The icon is drawn twice: in the variant colour when unticked, and in white on the green
        // fill when ticked.
        icono.addPixmap(iconos::pixmap(QString::fromLatin1(tipo.icono), 18, tema.onSurfaceVariant), QIcon::Normal, QIcon::Off);
        icono.addPixmap(iconos::pixmap(QString::fromLatin1(tipo.icono), 18, Qt::white), QIcon::Normal, QIcon::On);
        b->setIcon(icono);
        // The chip whose code equals _tipoCuenta starts ticked, so the chips show the type held at
        // build time.
        b->setChecked(codigo == _tipoCuenta);
        _tipos->addButton(b);
        flujo->addWidget(b);
        // Only the newly ticked chip writes _tipoCuenta; the untick of the previous chip is
        // ignored.
        connect(b, &QPushButton::toggled, this, [this, codigo](bool marcado) {
            if (marcado)
                _tipoCuenta = codigo;
        });
    }
    l->addWidget(filaTipos);
    l->addSpacing(16);

    _saldo = new CampoTexto(QCoreApplication::translate("PantallaOnboarding", "Current balance (optional)"));
    _saldo->setObjectName(QStringLiteral("campoSaldo"));
    _saldo->establecerPrefijo(QStringLiteral("$ "));
    _saldo->establecerPista(QStringLiteral("0.00"));
    _saldo->editor()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // The validator takes only digits and dots. saldoDesdeTexto still accepts a comma, and returns
    // 0 for text such as "1.2.3" that does not parse.
    _saldo->editor()->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), _saldo));
    l->addWidget(_saldo);
    l->addStretch();
    return envolver(columna);
}

QWidget *PantallaOnboarding::_paginaCategorias()
{
    const Paleta &tema = AppTheme::actual();
    auto *columna = new QWidget;
    QVBoxLayout *l = columnaDePagina(columna);
    l->addWidget(iconos::etiqueta(QStringLiteral("sell"), 48, tema.primary), 0, Qt::AlignLeft);
    l->addSpacing(20);
    l->addWidget(etiquetas::titulo(QCoreApplication::translate("PantallaOnboarding", "Expense categories"), EstiloTexto::headlineSmall, QStringLiteral("tituloCategorias")));
    l->addSpacing(12);
    l->addWidget(etiquetas::parrafo(QCoreApplication::translate("PantallaOnboarding", "Choose the ones you use often. You can add more later."), EstiloTexto::bodyLarge, QStringLiteral("textoCategorias")));
    l->addSpacing(20);

    auto *gastos = new QWidget;
    gastos->setObjectName(QStringLiteral("chipsGastos"));
    auto *fg = new FlujoChips(gastos);
    // A light fill on which dark text reads in either theme.
    const QColor fondoGasto(0xB7, 0xDF, 0xCC);
    const QColor textoGasto(0x1A, 0x2E, 0x22);
    // Chip i gets the object name chipGasto<i>, and each toggle adds or removes its name in
    // _gastosElegidos.
    const QStringList nombresGastos = gastosDisponibles();
    for (int i = 0; i < nombresGastos.size(); ++i) {
        const QString nombre = nombresGastos[i];
        auto *b = chip(nombre, fondoGasto, textoGasto);
        b->setObjectName(QStringLiteral("chipGasto%1").arg(i));
        fg->addWidget(b);
        connect(b, &QPushButton::toggled, this, [this, nombre](bool marcado) { _alternar(_gastosElegidos, nombre, marcado); });
    }
    l->addWidget(gastos);
    l->addSpacing(24);

    auto *encabezado = new QLabel(QCoreApplication::translate("PantallaOnboarding", "Income"));
    encabezado->setObjectName(QStringLiteral("tituloIngresos"));
    QFont fi = AppTheme::fuente(EstiloTexto::titleMedium);
    fi.setBold(true);
    encabezado->setFont(fi);
    l->addWidget(encabezado);
    l->addSpacing(12);
    auto *ingresos = new QWidget;
    ingresos->setObjectName(QStringLiteral("chipsIngresos"));
    auto *fin = new FlujoChips(ingresos);
    const QStringList nombresIngresos = ingresosDisponibles();
    for (int i = 0; i < nombresIngresos.size(); ++i) {
        const QString nombre = nombresIngresos[i];
        // Income chips use the theme's container colours instead of the fixed fill used by the
        // expense chips.
        auto *b = chip(nombre, tema.primaryContainer, tema.onPrimaryContainer);
        b->setObjectName(QStringLiteral("chipIngreso%1").arg(i));
        fin->addWidget(b);
        connect(b, &QPushButton::toggled, this, [this, nombre](bool marcado) { _alternar(_ingresosElegidos, nombre, marcado); });
    }
    l->addWidget(ingresos);
    l->addStretch();
    return envolver(columna);
}

// Removing first and appending only when ticked keeps each name once and in ticking order. Tick
// Food and Health, untick Food, tick Food again: the list is [Health, Food].
void PantallaOnboarding::_alternar(QStringList &elegidos, const QString &nombre, bool marcado)
{
    // The list keeps the order of ticking.
    elegidos.removeAll(nombre);
    if (marcado)
        elegidos << nombre;
}

// Only pages 1 and 2 have a requirement, a name that is not blank after trimming; the privacy and
// categories pages always allow Next.
bool PantallaOnboarding::_puedeAvanzar() const
{
    switch (_pagina) {
    case 1: return !_nombreEspacio->texto().trimmed().isEmpty();
    case 2: return !_nombreCuenta->texto().trimmed().isEmpty();
    default: return true;
    }
}

void PantallaOnboarding::_actualizarNavegacion()
{
    // _indicador is the IndicadorPasos made in the constructor.
    static_cast<IndicadorPasos *>(_indicador)->establecer(_pagina);
    _atras->setVisible(_pagina > 0);
    // Back stays visible on later pages but is inactive while saving.
    _atras->setEnabled(!_guardando);
    const QString texto = _pagina == kPaginas - 1 ? QCoreApplication::translate("PantallaOnboarding", "Go to Ordavi Finance") : QCoreApplication::translate("PantallaOnboarding", "Next");
    // The busy state applies only on the last page, where saving happens. While busy, the text,
    // width and enabled state are left as they are.
    const bool progreso = _guardando && _pagina == kPaginas - 1;
    _siguienteBoton->establecerOcupado(progreso);
    if (!progreso) {
        _siguienteBoton->setText(texto);
        // Room for the longer label and the focus border.
        _siguienteBoton->setMinimumWidth(std::max(140, _siguienteBoton->fontMetrics().horizontalAdvance(texto) + 64));
    }
    // The accessible name follows the label even while the button is busy.
    _siguienteBoton->setAccessibleName(texto);
    if (!progreso)
        _siguienteBoton->setEnabled(_puedeAvanzar() && !_guardando);
}

// On the last page Next saves instead of moving.
void PantallaOnboarding::_siguiente()
{
    if (_guardando || !_puedeAvanzar())
        return;
    if (_pagina == kPaginas - 1)
        _finalizar();
    else
        _irPagina(_pagina + 1);
}

void PantallaOnboarding::_anterior()
{
    // Nothing comes before page 0, and there is no going back while saving.
    if (_guardando || _pagina == 0)
        return;
    _irPagina(_pagina - 1);
}

void PantallaOnboarding::_irPagina(int pagina)
{
    // Out-of-range targets are clamped to the first or last page.
    pagina = std::clamp(pagina, 0, kPaginas - 1);
    // Finishing the running slide first leaves the stack on that slide's page before the new move
    // starts. _finAnimacion is cleared before it runs, so the group's finished handler, if it
    // fires, finds nothing to do.
    if (_finAnimacion) {
        // A new move finishes the running one at once.
        _animacion->stop();
        auto fin = std::move(_finAnimacion);
        _finAnimacion = nullptr;
        fin();
    }
    // Checked only after that, so a target equal to the current page still ends any running slide.
    if (pagina == _pagina)
        return;
    const int desde = _pagina;
    _pagina = pagina;
    // The buttons and bars change at once, before the slide ends.
    _actualizarNavegacion();

    // Arriving sets the stack's page and focuses that page's field, or Next on pages that have no
    // field.
    auto llegar = [this, pagina] {
        _paginas->setCurrentIndex(pagina);
        if (pagina == 1)
            _nombreEspacio->setFocus();
        else if (pagina == 2)
            _nombreCuenta->setFocus();
        else
            _siguienteBoton->setFocus();
    };
    QWidget *saliente = _paginas->widget(desde);
    QWidget *entrante = _paginas->widget(pagina);
    // A hidden screen or an unsized stack has nothing to animate, so the page changes at once.
    if (!isVisible() || _paginas->width() <= 0) {
        llegar();
        return;
    }
    const int ancho = _paginas->width();
    // Both pages move one width together. Going forward at 800 px, the incoming page goes from x
    // 800 to 0 and the outgoing one from 0 to −800; going back, the signs flip.
    const int sentido = pagina > desde ? 1 : -1;
    entrante->setGeometry(QRect(QPoint(sentido * ancho, 0), _paginas->size()));
    entrante->show();
    // Shown and raised so the incoming page paints over the outgoing one during the slide, while
    // the stack's current index still points at the outgoing page.
    entrante->raise();
    // A cubic curve that is slow at both ends and fastest in the middle.
    QEasingCurve curva(QEasingCurve::BezierSpline);
    curva.addCubicBezierSegment(QPointF(0.42, 0.0), QPointF(0.58, 1.0), QPointF(1.0, 1.0));
    // The group is parented to this screen and is removed with deleteLater once the finish runs.
    auto *grupo = new QParallelAnimationGroup(this);
    auto *sale = new QPropertyAnimation(saliente, "pos", grupo);
    sale->setDuration(kDuracionMs);
    sale->setEasingCurve(curva);
    sale->setStartValue(QPoint(0, 0));
    sale->setEndValue(QPoint(-sentido * ancho, 0));
    auto *entra = new QPropertyAnimation(entrante, "pos", grupo);
    entra->setDuration(kDuracionMs);
    entra->setEasingCurve(curva);
    entra->setStartValue(QPoint(sentido * ancho, 0));
    entra->setEndValue(QPoint(0, 0));
    _animacion = grupo;
    // The outgoing page is watched with a QPointer so the reset below skips it if it is gone.
    QPointer<QWidget> guardada(saliente);
    // The finish switches the stack, moves the outgoing page back to 0,0 so it is in place the
    // next time it shows, and drops the group.
    _finAnimacion = [this, guardada, llegar, grupo] {
        llegar();
        if (guardada)
            guardada->move(0, 0);
        grupo->deleteLater();
        _animacion = nullptr;
    };
    // The slide's normal end. Because the callback is moved out and cleared first, the finish runs
    // once, whether from here or from a new _irPagina.
    connect(grupo, &QAbstractAnimation::finished, this, [this] {
        if (!_finAnimacion)
            return;
        auto fin = std::move(_finAnimacion);
        _finAnimacion = nullptr;
        fin();
    });
    grupo->start();
}

void PantallaOnboarding::_finalizar()
{
    if (_guardando)
        return;
    // The name is trimmed before it is checked and stored.
    const QString nombreEspacio = _nombreEspacio->texto().trimmed();
    if (nombreEspacio.isEmpty()) {
        // A swipe cannot carry an empty name this far, but a space without
        // a name is never written.
        _irPagina(1);
        return;
    }
    // The screen is marked busy first, so Next, Back, Enter, Escape and drags are all refused
    // until saving ends.
    _guardando = true;
    _actualizarNavegacion();
    try {
        // _datosGuardados stops a retry from creating the space a second time when the space was
        // written but marking onboarding complete then threw; the retry only repeats the
        // preference.
        if (!_datosGuardados) {
            PrimerEspacio datos;
            datos.nombreEspacio = nombreEspacio;
            datos.nombreCuenta = _nombreCuenta->texto();
            datos.tipoCuenta = _tipoCuenta;
            datos.saldoInicial = saldoDesdeTexto(_saldo->texto());
            datos.gastos = _gastosElegidos;
            datos.ingresos = _ingresosElegidos;
            // The service receives the chosen translated names together with the name-to-code map.
            datos.codigosSemilla = codigosSemilla();
            ServicioPrimerEspacio().crear(datos);
            _datosGuardados = true;
        }
        PreferenciasOnboarding().completar();
    } catch (const std::exception &e) {
        // A failure unlocks the buttons and shows the error; the user stays on the last page and
        // can try again.
        _guardando = false;
        _actualizarNavegacion();
        Aviso::mostrar(this, tr("Error saving: %1").arg(textoErrorPantalla(e)));
        return;
    }
    // After success _guardando stays true, so the buttons stay busy and further presses are
    // ignored.
    if (_alCompletar)
        _alCompletar();
}

void PantallaOnboarding::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter acts like pressing Next and does nothing while the button is disabled.
        if (_siguienteBoton->isEnabled())
            _siguiente();
        return;
    case Qt::Key_Escape:
        // Escape goes back, with the same limits as Back.
        _anterior();
        return;
    default:
        QWidget::keyPressEvent(e);
    }
}

// A drag across the pages turns them, as a swipe would; touches arrive as
// mouse events.
void PantallaOnboarding::mousePressEvent(QMouseEvent *e)
{
    // A left press inside the page stack's rectangle starts a drag. The start is kept in global
    // coordinates, like the release, so both are compared in one space.
    if (e->button() == Qt::LeftButton && _paginas->geometry().contains(e->position().toPoint())) {
        _arrastrando = true;
        _inicioArrastre = e->globalPosition().toPoint();
        e->accept();
        return;
    }
    QWidget::mousePressEvent(e);
}

void PantallaOnboarding::mouseReleaseEvent(QMouseEvent *e)
{
    // A release without a started left drag goes to the normal handling.
    if (!_arrastrando || e->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(e);
        return;
    }
    _arrastrando = false;
    const QPoint d = e->globalPosition().toPoint() - _inicioArrastre;
    // Nothing happens when the horizontal move is under 60 px, when the drag is at least as
    // vertical as it is horizontal, or while saving. So dx −80, dy 20 moves, while dx −80, dy 90
    // does not. A leftward drag goes forward only where Next would and never from the last page; a
    // rightward drag goes back through _anterior.
    if (std::abs(d.x()) < kUmbralDeslizar || std::abs(d.x()) <= std::abs(d.y()) || _guardando)
        return;
    // Forwards only as far as Next would go; the last page finishes only
    // by its button.
    if (d.x() < 0 && _pagina < kPaginas - 1 && _puedeAvanzar())
        _irPagina(_pagina + 1);
    else if (d.x() > 0)
        _anterior();
}
