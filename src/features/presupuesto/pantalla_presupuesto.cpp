/*
 * Shows one month's budget for one space, loaded as a DatosPresupuesto and rebuilt from scratch on
 * every load: an income card, a bar of total assigned against income, and one card per category
 * row. Each change goes through the same path. The income card, the mode dialog or a category's
 * assignment dialog hands values to a private save method, which writes through
 * PresupuestoRepositorio and then calls cargar again. Since every reload replaces all widgets,
 * callbacks reach the screen and its children through QPointer guards. Deferred timers restore the
 * scroll position and the focus on the space drop-down once the new widgets exist.
 */
#include "features/presupuesto/pantalla_presupuesto.h"

#include "database/errores.h"
#include "features/presupuesto/filtro_ambito.h"
#include "features/presupuesto/reglas_presupuesto.h"
#include "preferencias/preferencias_presupuesto.h"
#include "ui/navegacion/aviso.h"
#include "ui/navegacion/dialogos.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/colores.h"
#include "ui/theme/estilo_categoria.h"
#include "ui/theme/iconos.h"
#include "ui/widgets/barra_progreso.h"
#include "ui/widgets/boton_progreso.h"
#include "ui/widgets/botones.h"
#include "ui/widgets/campo_texto.h"
#include "ui/widgets/cuerpo_centrado.h"
#include "ui/widgets/etiqueta_linea.h"
#include "ui/widgets/etiquetas.h"
#include "ui/widgets/tarjeta_app.h"
#include "ui/widgets/validador_importe.h"
#include "utilidades/fechas.h"
#include "utilidades/formato_moneda.h"
#include "ui/navegacion/texto_error.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

namespace {

// The two mode values compared against the view's modo; kManual is also what the mode dialog marks
// when no view is loaded.
const QString kManual = QStringLiteral("manual");
const QString kPorcentaje = QStringLiteral("porcentaje");

// Colours that carry the same meaning in both themes.
QColor verde() { return AppTheme::verdeMarca(); }
// Used only for the middle colour of a category's spending bar, between green and the theme's
// error colour.
QColor ambar() { return QColor(0xC5, 0xA0, 0x28); }

using colores::css;
using etiquetas::secundaria;

// Forwards to etiquetas::texto with an empty object name and normal weight by default, so the many
// labels below stay one line each.
QLabel *etiqueta(const QString &texto, EstiloTexto estilo, const QString &nombre = {}, bool negrita = false)
{
    return etiquetas::texto(texto, estilo, nombre, negrita);
}

// Replaces the label's whole style sheet with a single colour rule, so it must not be used on a
// label that needs other style rules.
void colorear(QLabel *l, const QColor &c)
{
    l->setStyleSheet(QStringLiteral("color: %1;").arg(css(c)));
}

// A 1-pixel line at least 32 pixels tall between two metric cells, coloured with the theme's
// divider as it stands when the card is built.
QFrame *separadorVertical()
{
    auto *s = new QFrame;
    s->setObjectName(QStringLiteral("separador"));
    s->setFixedWidth(1);
    s->setMinimumHeight(32);
    s->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(css(AppTheme::actual().divisor)));
    return s;
}

// One labelled figure of a category card: a small label over a bold value.
QWidget *celdaMetrica(const QString &nombre, const QString &titulo, const QString &valor, const QColor &color)
{
    // The cell is named as a whole for screen readers by joining title and value with ": ", so the
    // two labels inside need no names of their own.
    auto *w = new QWidget;
    w->setObjectName(nombre);
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    l->addWidget(secundaria(titulo, EstiloTexto::labelSmall), 0, Qt::AlignHCenter);
    auto *v = etiqueta(valor, EstiloTexto::titleSmall, QStringLiteral("valorMetrica"), true);
    colorear(v, color);
    l->addWidget(v, 0, Qt::AlignHCenter);
    w->setAccessibleName(titulo + QStringLiteral(": ") + valor);
    return w;
}

// One choice of the mode dialog: an icon, a title and a line that explains
// it. The month's mode is drawn with a thicker green border and a check.
class OpcionModo : public QAbstractButton {
public:
    // Checkable and auto-exclusive, so within one parent checking one option unchecks the other.
    // The initial setChecked runs before any signal is connected, so it never triggers a mode
    // change.
    OpcionModo(const QString &icono, const QString &titulo, const QString &descripcion, bool elegida)
        : _icono(icono), _descripcion(descripcion), _elegida(elegida)
    {
        setText(titulo);
        setAccessibleName(titulo);
        setAccessibleDescription(descripcion);
        setCheckable(true);
        setAutoExclusive(true);
        setChecked(elegida);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_Hover);
        setMinimumWidth(300);
    }
    // Reports the mode that was current when the option was built, not whether the button is
    // checked now.
    bool elegida() const { return _elegida; }
    QSize sizeHint() const override { return {380, 76}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Paleta &tema = AppTheme::actual();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The chosen option gets a 2-pixel border. The box is inset by half the pen plus one pixel
        // so the stroke stays inside the widget, e.g. 2/2+1 = 2 pixels on each side.
        const qreal grosor = _elegida ? 2 : 1;
        const QRectF caja = QRectF(rect()).adjusted(grosor / 2 + 1, grosor / 2 + 1, -grosor / 2 - 1, -grosor / 2 - 1);
        QColor fondo = Qt::transparent;
        // Green tint, more opaque on the dark theme (alpha 46) than on the light one (20).
        if (_elegida)
            fondo = QColor(verde().red(), verde().green(), verde().blue(), tema.oscuro ? 46 : 20);
        // Hover or focus makes a tinted background lighter on dark (130) and slightly darker on
        // light (97); an untinted one takes the chip colour instead.
        if (underMouse() || hasFocus())
            fondo = fondo.alpha() ? fondo.lighter(tema.oscuro ? 130 : 97) : tema.chip;
        p.setBrush(fondo);
        p.setPen(QPen(_elegida ? verde() : tema.outlineVariant, grosor));
        p.drawRoundedRect(caja, 12, 12);
        // The focus ring is drawn one pixel outside the box with a radius one larger, so it stays
        // concentric with the border.
        if (hasFocus()) {
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(tema.primary, 2));
            p.drawRoundedRect(caja.adjusted(-1, -1, 1, 1), 13, 13);
        }

        const QColor colorIcono = _elegida ? (tema.oscuro ? verde().lighter(170) : verde()) : tema.onSurfaceVariant;
        p.drawPixmap(QPointF(16, height() / 2.0 - 12), iconos::pixmap(_icono, 24, colorIcono));
        // Text starts at 56 pixels, past the 24-pixel icon placed at x = 16. The right margin is
        // 44 when the check icon is drawn at width − 36, and 16 otherwise.
        const int izquierda = 56;
        const int derecha = _elegida ? 44 : 16;
        QFont titulo = AppTheme::fuente(EstiloTexto::titleSmall);
        titulo.setWeight(QFont::DemiBold);
        p.setFont(titulo);
        p.setPen(tema.texto);
        const QFontMetrics mt(titulo);
        const QFont descripcion = AppTheme::fuente(EstiloTexto::bodySmall);
        const QFontMetrics md(descripcion);
        // Title and description are centred as one block: title height, a 2-pixel gap, then
        // description height, with the top offset at half of what remains.
        const int alto = mt.height() + 2 + md.height();
        const int arriba = (height() - alto) / 2;
        // Both lines are elided to the same width between the margins, so long translations end in
        // an ellipsis instead of overlapping the check.
        p.drawText(QRect(izquierda, arriba, width() - izquierda - derecha, mt.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   mt.elidedText(text(), Qt::ElideRight, width() - izquierda - derecha));
        p.setFont(descripcion);
        p.setPen(tema.onSurfaceVariant);
        p.drawText(QRect(izquierda, arriba + mt.height() + 2, width() - izquierda - derecha, md.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   md.elidedText(_descripcion, Qt::ElideRight, width() - izquierda - derecha));
        if (_elegida)
            p.drawPixmap(QPointF(width() - 36, height() / 2.0 - 10), iconos::pixmap(QStringLiteral("check_circle"), 20, colorIcono));
    }

private:
    QString _icono;
    QString _descripcion;
    bool _elegida;
};

// The income card. It keeps its own editing state: the manual amount is
// typed in place, and the figure computed from the transactions stays in
// sight for comparison.
class TarjetaIngresos : public TarjetaApp {
    // Translations use the screen's context, so these strings share the screen's translation
    // entries.
    Q_DECLARE_TR_FUNCTIONS(PantallaPresupuesto)

public:
    // `alGuardar` gets the new manual income (none: back to the computed
    // one) and answers whether it was saved.
    TarjetaIngresos(const VistaPresupuestoMes &vista, std::function<bool(const std::optional<double> &)> alGuardar)
        : _vista(vista), _alGuardar(std::move(alGuardar))
    {
        // All pieces live in one content widget whose layout dibujar empties and refills; the card
        // frame itself is never rebuilt.
        setObjectName(QStringLiteral("tarjetaIngresos"));
        auto *contenido = new QWidget;
        _layout = new QVBoxLayout(contenido);
        _layout->setContentsMargins(0, 0, 0, 0);
        _layout->setSpacing(8);
        establecerContenido(contenido);
        dibujar();
    }

    // Redraws first, because the field only exists while editing; then the focus goes into the new
    // editor.
    void empezarEdicion()
    {
        _editando = true;
        dibujar();
        if (_campo)
            _campo->editor()->setFocus(Qt::OtherFocusReason);
    }

    void cancelarEdicion()
    {
        _editando = false;
        dibujar();
    }

    // Three outcomes. Unreadable text keeps editing and shows the error under the field. An empty
    // field leaves editing without saving. A readable amount is passed to the save callback.
    void confirmar()
    {
        if (!_campo)
            return;
        // leerMonto decides between valid, empty and unreadable; only a valid reading carries a
        // value to save.
        const LecturaCampo l = ReglasPresupuesto::leerMonto(_campo->texto());
        if (l.estado == LecturaCampo::Estado::ilegible) {
            _campo->establecerError(ReglasPresupuesto::mensaje(l));
            return;
        }
        _editando = false;
        if (l.estado == LecturaCampo::Estado::vacio) {
            dibujar();
            return;
        }
        // A save reloads the screen and with it this card; a failed one
        // leaves the figures as they were.
        QPointer<TarjetaIngresos> yo(this);
        const bool guardado = _alGuardar(l.valor);
        if (yo && !guardado)
            dibujar();
    }

protected:
    // Installed only on the manual income editor; consuming the key returns true so the screen
    // never sees this Escape.
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        // Escape leaves the editor, not the screen.
        if (_campo && objeto == _campo->editor() && evento->type() == QEvent::KeyPress
            && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Escape) {
            cancelarEdicion();
            return true;
        }
        return TarjetaApp::eventFilter(objeto, evento);
    }

private:
    void dibujar()
    {
        _dibujarPiezas();
        // Shown now, not on the layout's next turn, so the card never shows
        // a frame without its button or field.
        for (int i = 0; i < _layout->count(); ++i)
            if (QWidget *w = _layout->itemAt(i)->widget())
                w->show();
    }

    void _dibujarPiezas()
    {
        // Widgets are hidden and deleted later rather than at once, because dibujar can run from
        // the click handler of a button being removed here, e.g. the check or cancel button.
        while (QLayoutItem *item = _layout->takeAt(0)) {
            if (QWidget *w = item->widget()) {
                w->hide();
                w->deleteLater();
            }
            delete item;
        }
        // The old field is going away; confirmar and the textoCambiado handler test this pointer
        // before touching it.
        _campo = nullptr;
        const Paleta &tema = AppTheme::actual();

        auto *cabecera = new QWidget;
        auto *lc = new QHBoxLayout(cabecera);
        lc->setContentsMargins(0, 0, 0, 0);
        lc->setSpacing(8);
        lc->addWidget(iconos::etiqueta(QStringLiteral("account_balance_wallet"), 22, tema.primary));
        lc->addWidget(etiqueta(tr("Monthly Income"), EstiloTexto::titleSmall, QStringLiteral("tituloIngresos"), true), 1);
        // With a manual override, the header offers a return to the computed income, saved as no
        // value. Without one and outside editing, it offers manual entry. While editing, it shows
        // neither button.
        if (_vista.ingresosOverride) {
            auto *b = botones::texto(tr("Calculated from your transactions"));
            b->setObjectName(QStringLiteral("botonIngresoCalculado"));
            b->setIcon(iconos::icono(QStringLiteral("sync"), 18, tema.primary));
            // The save result is ignored here: a successful save reloads the screen and replaces
            // this card anyway.
            connect(b, &QPushButton::clicked, this, [this] { _alGuardar(std::nullopt); });
            lc->addWidget(b);
        } else if (!_editando) {
            auto *b = botones::texto(tr("Manual amount"));
            b->setObjectName(QStringLiteral("botonIngresoManual"));
            b->setIcon(iconos::icono(QStringLiteral("edit"), 18, tema.primary));
            connect(b, &QPushButton::clicked, this, [this] { empezarEdicion(); });
            lc->addWidget(b);
        }
        _layout->addWidget(cabecera);

        // The editing row replaces the amount and note; the early return keeps them out of the
        // card while typing.
        if (_editando) {
            auto *fila = new QWidget;
            auto *lf = new QHBoxLayout(fila);
            lf->setContentsMargins(0, 0, 0, 0);
            lf->setSpacing(8);
            _campo = new CampoTexto(tr("Monthly Income"));
            _campo->setObjectName(QStringLiteral("campoIngresoManual"));
            _campo->establecerPrefijo(QStringLiteral("$ "));
            _campo->editor()->setPlaceholderText(QStringLiteral("0.00"));
            _campo->editor()->setValidator(new ValidadorImporte(ValidadorImporte::Tipo::monto, _campo));
            _campo->editor()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
            // The same 18-character limit and amount validator as the assignment dialog's amount
            // fields.
            _campo->editor()->setMaxLength(18);
            _campo->editor()->installEventFilter(this);
            connect(_campo, &CampoTexto::confirmado, this, [this] { confirmar(); });
            connect(_campo, &CampoTexto::textoCambiado, this, [this] {
                if (_campo)
                    _campo->establecerError(QString());
            });
            lf->addWidget(_campo, 1);
            auto *ok = botones::icono(QStringLiteral("check"), tr("Save"));
            ok->setObjectName(QStringLiteral("botonConfirmarIngreso"));
            ok->setStyleSheet(QStringLiteral("color: %1;").arg(css(tema.oscuro ? verde().lighter(170) : verde())));
            connect(ok, &QToolButton::clicked, this, [this] { confirmar(); });
            lf->addWidget(ok, 0, Qt::AlignTop);
            auto *cerrar = botones::icono(QStringLiteral("close"), tr("Cancel"));
            cerrar->setObjectName(QStringLiteral("botonCancelarIngreso"));
            connect(cerrar, &QToolButton::clicked, this, [this] { cancelarEdicion(); });
            lf->addWidget(cerrar, 0, Qt::AlignTop);
            _layout->addWidget(fila);
            return;
        }

        // ingresosEfectivos is the figure shown large. With an override, the note also shows the
        // transaction-based total for comparison.
        auto *monto = etiqueta(formatearMoneda(_vista.ingresosEfectivos()), EstiloTexto::headlineMedium, QStringLiteral("ingresoEfectivo"), true);
        colorear(monto, tema.oscuro ? verde().lighter(170) : verde());
        _layout->addWidget(monto);
        QString nota = tr("Calculated from your transactions");
        if (_vista.ingresosOverride)
            nota += QStringLiteral(": ") + formatearMoneda(_vista.ingresosTransacciones);
        auto *n = secundaria(nota, EstiloTexto::bodySmall, QStringLiteral("notaIngresos"));
        n->setWordWrap(true);
        _layout->addWidget(n);
    }

    // A copy of the view at construction; the card never sees later data, since each reload builds
    // a new card.
    VistaPresupuestoMes _vista;
    std::function<bool(const std::optional<double> &)> _alGuardar;
    QVBoxLayout *_layout;
    CampoTexto *_campo = nullptr;
    bool _editando = false;
};

// The edit dialog of one category's month: the amount, the percentage of
// the income in percentage mode, and the opening balance in the category's
// first month.
class DialogoAsignacion : public dialogos::DialogoApp {
    Q_DECLARE_TR_FUNCTIONS(PantallaPresupuesto)

public:
    // Everything the dialog needs, filled by mostrarDialogoEdicion. saldoInicial is only
    // meaningful when primerMes is set, and ingresos is the effective income used for percentages.
    struct Valores {
        FilaPresupuesto fila;
        QString nombre;
        QString mes;
        QString modo;
        bool primerMes = false;
        double saldoInicial = 0;
        double ingresos = 0;
    };

    DialogoAsignacion(const Valores &v, std::function<void(const PresupuestoCategoria &)> alGuardar, QWidget *padre)
        : DialogoApp(v.nombre, padre), _v(v), _alGuardar(std::move(alGuardar))
    {
        setObjectName(QStringLiteral("dialogoAsignacion"));
        const Paleta &tema = AppTheme::actual();
        // The mode is fixed for the dialog's life; it decides whether a percentage field exists
        // and whether the amount is read-only.
        const bool porcentaje = ReglasPresupuesto::enPorcentaje(v.modo);
        auto *contenido = new QWidget;
        auto *l = new QVBoxLayout(contenido);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(12);
        auto *subtitulo = secundaria(tr("Assign budget"), EstiloTexto::bodySmall, QStringLiteral("subtituloDialogo"));
        l->addWidget(subtitulo);

        if (v.primerMes) {
            auto *fila = new QWidget;
            auto *lf = new QHBoxLayout(fila);
            lf->setContentsMargins(0, 0, 0, 0);
            lf->setSpacing(8);
            // The sign starts from the stored opening balance and is kept apart from the typed
            // magnitude; accept passes it on as saldoNegativo.
            _negativo = v.saldoInicial < 0;
            _signo = new QToolButton;
            _signo->setObjectName(QStringLiteral("botonSigno"));
            _signo->setCursor(Qt::PointingHandCursor);
            _signo->setFocusPolicy(Qt::StrongFocus);
            _signo->setAutoRaise(true);
            // 44 pixels wide, which with the row's 8-pixel spacing is the 52-pixel indent given to
            // the hint below, so the hint lines up with the field.
            _signo->setFixedSize(44, 52);
            QFont f = AppTheme::fuente(EstiloTexto::headlineSmall);
            f.setFamily(AppTheme::familiaTexto());
            f.setWeight(QFont::Bold);
            _signo->setFont(f);
            connect(_signo, &QToolButton::clicked, this, [this] {
                _negativo = !_negativo;
                pintarSigno();
            });
            lf->addWidget(_signo, 0, Qt::AlignTop);
            _saldo = new CampoTexto(tr("Initial balance"));
            _saldo->setObjectName(QStringLiteral("campoSaldoInicial"));
            prepararCampo(_saldo, ValidadorImporte::Tipo::monto);
            _saldo->establecerTexto(ReglasPresupuesto::textoInicialSaldo(v.saldoInicial));
            lf->addWidget(_saldo, 1);
            l->addWidget(fila);
            auto *pista = secundaria(tr("How much did you have in this category before you started?"), EstiloTexto::bodySmall,
                                     QStringLiteral("pistaSaldoInicial"));
            pista->setWordWrap(true);
            pista->setContentsMargins(52, 0, 0, 0);
            l->addWidget(pista);
            pintarSigno();
        }

        if (porcentaje) {
            _porcentaje = new CampoTexto(tr("Percentage of income (%)"));
            _porcentaje->setObjectName(QStringLiteral("campoPorcentaje"));
            prepararCampo(_porcentaje, ValidadorImporte::Tipo::porcentaje);
            _porcentaje->editor()->addAction(iconos::icono(QStringLiteral("percent"), 18, tema.onSurfaceVariant), QLineEdit::TrailingPosition);
            _porcentaje->establecerTexto(ReglasPresupuesto::textoInicialPorcentaje(v.fila.porcentaje));
            l->addWidget(_porcentaje);
            _equivalente = secundaria(QString(), EstiloTexto::bodyMedium, QStringLiteral("lineaEquivalente"));
            _equivalente->setContentsMargins(16, 0, 0, 0);
            // The line with the amount equivalent is hidden when income is zero or negative.
            _equivalente->setVisible(v.ingresos > 0);
            l->addWidget(_equivalente);
        }

        _monto = new CampoTexto(tr("Amount to assign this month"));
        _monto->setObjectName(QStringLiteral("campoMonto"));
        prepararCampo(_monto, ValidadorImporte::Tipo::monto);
        _monto->establecerTexto(ReglasPresupuesto::textoInicialMonto(v.fila.asignado));
        if (porcentaje) {
            // The amount follows the percentage.
            _monto->editor()->setReadOnly(true);
            _monto->editor()->setFocusPolicy(Qt::NoFocus);
            _monto->editor()->setStyleSheet(QStringLiteral("QLineEdit { background: %1; }").arg(css(tema.campoRelleno)));
            // Every change of the percentage recomputes the read-only amount and the equivalent
            // line.
            connect(_porcentaje, &CampoTexto::textoCambiado, this, [this] { actualizarDesdePorcentaje(); });
        }
        l->addWidget(_monto);
        // Fills the equivalent line from the starting amount; it does nothing outside percentage
        // mode, where the line does not exist.
        actualizarEquivalente();
        establecerContenido(contenido);

        auto *cancelar = agregarBoton(botones::texto(tr("Cancel")), false);
        cancelar->setObjectName(QStringLiteral("botonCancelar"));
        _guardar = new BotonProgreso(tr("Save"));
        agregarBoton(_guardar, true, true);
        _guardar->setObjectName(QStringLiteral("botonGuardar"));
        // The buttons ponerGuardando disables while a save runs.
        _botones = {cancelar, _guardar};

        // What a user types at once is this month's assignment; the opening
        // balance above is reached by Shift+Tab or a click.
        QWidget *primero = porcentaje ? _porcentaje->editor() : _monto->editor();
        primero->setFocus(Qt::OtherFocusReason);
    }

    bool negativo() const { return _negativo; }

    // Validation is done entirely by ReglasPresupuesto on the raw field texts; the dialog only
    // routes an error to its field or passes a finished assignment on.
    void accept() override
    {
        // A second accept while a save is under way, e.g. a double Enter, is ignored.
        if (_guardando)
            return;
        EntradaAsignacion e;
        // A row without an id becomes category 0 rather than leaving the entry unset.
        e.categoriaId = _v.fila.categoria.id.value_or(0);
        e.mes = _v.mes;
        e.modo = _v.modo;
        e.primerMes = _v.primerMes;
        e.monto = _monto->texto();
        // Fields that do not exist in this mode or month are passed as empty strings.
        e.saldoInicial = _saldo ? _saldo->texto() : QString();
        e.saldoNegativo = _negativo;
        e.porcentaje = _porcentaje ? _porcentaje->texto() : QString();
        const ResultadoAsignacion r = ReglasPresupuesto::construirAsignacion(e);
        if (!r.asignacion) {
            // The message goes under the field that holds what cannot be read.
            CampoTexto *conError = r.campo == CampoAsignacion::saldoInicial ? _saldo : r.campo == CampoAsignacion::porcentaje ? _porcentaje : _monto;
            conError->establecerError(r.error);
            conError->editor()->setFocus(Qt::OtherFocusReason);
            return;
        }
        ponerGuardando(true);
        // The save callback reloads the screen and may end this dialog's life; the dialog is only
        // closed if it still exists.
        QPointer<DialogoAsignacion> yo(this);
        _alGuardar(*r.asignacion);
        if (yo)
            DialogoApp::accept();
    }

private:
    void prepararCampo(CampoTexto *c, ValidadorImporte::Tipo tipo)
    {
        // Only amount fields get the "$ " prefix; the percentage field shows a trailing percent
        // icon instead.
        c->establecerPrefijo(tipo == ValidadorImporte::Tipo::monto ? QStringLiteral("$ ") : QString());
        c->editor()->setValidator(new ValidadorImporte(tipo, c));
        c->editor()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        c->editor()->setMaxLength(18);
        // The connection's context is the field itself, so it goes away with the field.
        connect(c, &CampoTexto::textoCambiado, c, [c] { c->establecerError(QString()); });
    }

    void pintarSigno()
    {
        const Paleta &tema = AppTheme::actual();
        // U+2212, the typographic minus, is shown rather than a hyphen, in the error colour when
        // negative.
        _signo->setText(_negativo ? QStringLiteral("\u2212") : QStringLiteral("+"));
        _signo->setStyleSheet(QStringLiteral("QToolButton { color: %1; font-family: \"%2\"; }")
                                  .arg(css(_negativo ? tema.error : tema.primary), AppTheme::familiaTexto()));
        // The same two words in both languages.
        const QString ayuda = _negativo ? QStringLiteral("Negativo (deuda)") : QStringLiteral("Positivo");
        _signo->setToolTip(ayuda);
        _signo->setAccessibleName(ayuda);
    }

    void actualizarDesdePorcentaje()
    {
        // When montoDesdePorcentaje gives no amount, e.g. for unreadable percentage text, the
        // amount keeps its last text; the equivalent line is refreshed either way.
        if (const std::optional<QString> monto = ReglasPresupuesto::montoDesdePorcentaje(_porcentaje->texto(), _v.ingresos))
            _monto->establecerTexto(*monto);
        actualizarEquivalente();
    }

    void actualizarEquivalente()
    {
        if (!_equivalente)
            return;
        const LecturaCampo l = ReglasPresupuesto::leerMonto(_monto->texto());
        // An empty or unreadable amount shows "= " followed by zero formatted as money.
        _equivalente->setText(QStringLiteral("= ") + formatearMoneda(l.estado == LecturaCampo::Estado::valido ? l.valor : 0.0));
    }

    void ponerGuardando(bool guardando)
    {
        _guardando = guardando;
        for (QPushButton *b : _botones)
            b->setEnabled(!guardando);
        _guardar->establecerOcupado(guardando);
        if (_signo)
            _signo->setEnabled(!guardando);
    }

    Valores _v;
    std::function<void(const PresupuestoCategoria &)> _alGuardar;
    CampoTexto *_monto = nullptr;
    CampoTexto *_saldo = nullptr;
    CampoTexto *_porcentaje = nullptr;
    QLabel *_equivalente = nullptr;
    QToolButton *_signo = nullptr;
    BotonProgreso *_guardar = nullptr;
    QList<QPushButton *> _botones;
    bool _negativo = false;
    bool _guardando = false;
};

} // namespace

// Starts on the current month and the space saved in preferences. The mode button stays hidden
// until a month view loads, the platform's refresh key reloads, and the first load runs at once.
PantallaPresupuesto::PantallaPresupuesto(QWidget *padre) : Pagina(tr("Monthly Budget"), true, padre)
{
    setObjectName(QStringLiteral("pantallaPresupuesto"));
    _mes = PresupuestoRepositorio::mesActual();
    _ambitoElegido = PreferenciasPresupuesto().ambito();
    _botonModo = botones::icono(QStringLiteral("tune"), tr("Assignment mode"));
    _botonModo->setObjectName(QStringLiteral("botonModo"));
    _botonModo->hide();
    connect(_botonModo, &QToolButton::clicked, this, [this] { mostrarDialogoModo(); });
    agregarAccion(_botonModo);
    auto *recargar = new QShortcut(QKeySequence::Refresh, this);
    connect(recargar, &QShortcut::activated, this, &PantallaPresupuesto::cargar);
    cargar();
}

// The month arrives as yyyy-MM; "-01" is appended so it parses as the first day of that month and
// only month and year are formatted. Text in another form gives an invalid date.
QString PantallaPresupuesto::nombreMes(const QString &mes)
{
    const QDate primero = QDate::fromString(mes + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
    return fechas::formatear(primero, QStringLiteral("MMMM yyyy"));
}

void PantallaPresupuesto::cambiarAmbito(qint64 ambitoId)
{
    _ambitoElegido = ambitoId;
    // Unsaved, the choice still holds while the screen is open.
    PreferenciasPresupuesto().guardarAmbito(ambitoId);
    _desplazamientoPrevio = -1;
    cargar();
}

// A month change sets the saved position to -1, and cargar records a new one only when the shown
// month equals _mes, so the new month opens at the top.
void PantallaPresupuesto::irMesAnterior()
{
    _mes = PresupuestoRepositorio::mesAnteriorDe(_mes);
    _desplazamientoPrevio = -1;
    cargar();
}

void PantallaPresupuesto::irMesSiguiente()
{
    _mes = PresupuestoRepositorio::mesSiguiente(_mes);
    _desplazamientoPrevio = -1;
    cargar();
}

// Records the scroll position only when the shown data is of the month about to load, i.e. a
// reload after a save or refresh.
void PantallaPresupuesto::cargar()
{
    if (desplazamiento() && _datos && _datos->mes == _mes)
        _desplazamientoPrevio = desplazamiento()->verticalScrollBar()->value();
    // The loader gets copies of month and space, so it does not read members that may change
    // before it runs.
    const QString mes = _mes;
    const std::optional<qint64> ambito = _ambitoElegido;
    cargarDatos<DatosPresupuesto>(
        tr("Error loading:"), [mes, ambito] { return DatosPresupuesto::cargar(mes, ambito); },
        [this](const DatosPresupuesto &d) { _mostrar(d); });
}

// There are three layouts. Without a personal space, there is a message, with the space filter
// when any spaces exist. Without expense categories, there are the filter, month strip and a
// message. Otherwise there is the full scrollable column.
void PantallaPresupuesto::_mostrar(const DatosPresupuesto &d)
{
    _datos = d;
    // The mode button is only useful with a month view, so it follows whether this load produced
    // one.
    _botonModo->setVisible(d.vista.has_value());
    if (d.sinAmbito()) {
        auto *panel = secundaria(tr("You have no active personal space.\nCreate one in Spaces first."), EstiloTexto::bodyLarge,
                                 QStringLiteral("sinAmbitoPersonal"));
        panel->setAlignment(Qt::AlignCenter);
        panel->setWordWrap(true);
        panel->setContentsMargins(32, 32, 32, 32);
        if (d.ambitos.isEmpty()) {
            mostrarVacio(panel);
            return;
        }
        // A business space can still be budgeted: the selector offers it.
        auto *conFiltro = new QWidget;
        conFiltro->setObjectName(QStringLiteral("panelSinAmbitoPersonal"));
        auto *l = new QVBoxLayout(conFiltro);
        l->setContentsMargins(16, 8, 16, 32);
        l->addLayout(_filaFiltro(d));
        l->addStretch();
        l->addWidget(panel);
        l->addStretch(2);
        mostrarVacio(conFiltro);
        return;
    }
    if (d.sinCategorias()) {
        auto *panel = new QWidget;
        panel->setObjectName(QStringLiteral("panelSinCategorias"));
        auto *l = new QVBoxLayout(panel);
        l->setContentsMargins(16, 8, 16, 32);
        l->addLayout(_filaFiltro(d));
        l->addWidget(_franjaMes(), 0, Qt::AlignHCenter);
        l->addStretch();
        auto *m = secundaria(tr("No expense categories in this space.\nCreate one in Categories."), EstiloTexto::bodyLarge,
                             QStringLiteral("sinCategorias"));
        m->setAlignment(Qt::AlignCenter);
        m->setWordWrap(true);
        l->addWidget(m);
        l->addStretch(2);
        mostrarVacio(panel);
        return;
    }

    const VistaPresupuestoMes &vista = *d.vista;
    auto *columna = new QWidget;
    columna->setObjectName(QStringLiteral("columnaPresupuesto"));
    auto *l = new QVBoxLayout(columna);
    l->setContentsMargins(16, 8, 16, 24);
    l->setSpacing(8);
    l->addWidget(_filtroAmbito(d));
    l->addWidget(_franjaMes(), 0, Qt::AlignHCenter);
    QPointer<PantallaPresupuesto> yo(this);
    // The income card reaches the screen through a guard; once the screen is gone, a save reports
    // failure.
    l->addWidget(new TarjetaIngresos(vista, [yo](const std::optional<double> &monto) { return yo && yo->_guardarOverride(monto); }));
    l->addWidget(_barraAsignacion(vista));
    for (const FilaPresupuesto &f : vista.filas)
        l->addWidget(_tarjetaCategoria(f, vista.modo));
    l->addStretch();
    mostrarContenidoDesplazable(columna);

    // The saved position is used once and cleared. It is applied on the next event-loop turn, when
    // the new column has given the scroll bar its range; setting it now could be clamped to the
    // old or empty range.
    if (_desplazamientoPrevio >= 0) {
        const int valor = _desplazamientoPrevio;
        _desplazamientoPrevio = -1;
        QPointer<QScrollArea> area(desplazamiento());
        QTimer::singleShot(0, this, [area, valor] {
            if (area)
                area->verticalScrollBar()->setValue(valor);
        });
    }
}

// Builds the space drop-down card with the current space's id, or 0 when none is chosen. Picking a
// space sets _enfocarSelector so the drop-down built after the reload takes the focus.
QWidget *PantallaPresupuesto::_filtroAmbito(const DatosPresupuesto &datos)
{
    QPointer<PantallaPresupuesto> yo(this);
    QComboBox *selector = nullptr;
    TarjetaApp *tarjeta = crearFiltroAmbito(datos.ambitos, datos.ambito ? datos.ambito->id.value_or(0) : 0, [yo](qint64 id) {
        if (!yo)
            return;
        yo->_enfocarSelector = true;
        yo->cambiarAmbito(id);
    }, &selector);
    // With no chosen space the drop-down shows a prompt instead of a selection.
    if (!datos.ambito)
        selector->setPlaceholderText(tr("Choose a space"));
    // The reload replaced the drop-down the keyboard was on: the new one
    // takes the focus back.
    if (_enfocarSelector) {
        _enfocarSelector = false;
        QPointer<QComboBox> nuevo(selector);
        // Deferred and checked for visibility, since the new drop-down is not on screen until
        // _mostrar has placed it.
        QTimer::singleShot(0, this, [nuevo] {
            if (nuevo && nuevo->isVisible())
                nuevo->setFocus(Qt::OtherFocusReason);
        });
    }
    return tarjeta;
}

QLayout *PantallaPresupuesto::_filaFiltro(const DatosPresupuesto &datos)
{
    // As wide as the list's cards, which live in a narrower column.
    QWidget *filtro = _filtroAmbito(datos);
    // The 32 pixels taken off match the column's 16-pixel side margins; the 1:100:1 stretches
    // centre the filter and let it shrink on narrow windows.
    filtro->setMaximumWidth(CuerpoCentrado::kAnchoMaximo - 32);
    auto *fila = new QHBoxLayout;
    fila->addStretch(1);
    fila->addWidget(filtro, 100);
    fila->addStretch(1);
    return fila;
}

QWidget *PantallaPresupuesto::_franjaMes()
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("franjaMes"));
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(8);
    auto *anterior = botones::icono(QStringLiteral("chevron_left"), tr("Previous month"));
    anterior->setObjectName(QStringLiteral("botonMesAnterior"));
    connect(anterior, &QToolButton::clicked, this, &PantallaPresupuesto::irMesAnterior);
    l->addWidget(anterior);
    auto *nombre = etiqueta(nombreMes(_mes), EstiloTexto::titleMedium, QStringLiteral("nombreMes"), true);
    nombre->setAlignment(Qt::AlignCenter);
    nombre->setMinimumWidth(180);
    l->addWidget(nombre);
    auto *siguiente = botones::icono(QStringLiteral("chevron_right"), tr("Next month"));
    siguiente->setObjectName(QStringLiteral("botonMesSiguiente"));
    connect(siguiente, &QToolButton::clicked, this, &PantallaPresupuesto::irMesSiguiente);
    l->addWidget(siguiente);
    return w;
}

// Total assigned on the left. On the right is what remains unassigned, retitled and coloured as an
// error when sobrePasado says the assignments exceed the income.
QWidget *PantallaPresupuesto::_barraAsignacion(const VistaPresupuestoMes &vista)
{
    const Paleta &tema = AppTheme::actual();
    const bool excedido = vista.sobrePasado();
    auto *contenido = new QWidget;
    auto *l = new QVBoxLayout(contenido);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(8);

    auto *cifras = new QHBoxLayout;
    auto *izquierda = new QVBoxLayout;
    izquierda->setSpacing(2);
    izquierda->addWidget(secundaria(tr("Total assigned"), EstiloTexto::labelMedium));
    izquierda->addWidget(etiqueta(formatearMoneda(vista.totalAsignado()), EstiloTexto::titleMedium, QStringLiteral("totalAsignado"), true));
    cifras->addLayout(izquierda, 1);
    auto *derecha = new QVBoxLayout;
    derecha->setSpacing(2);
    auto *titulo = secundaria(excedido ? tr("Over budget") : tr("Unassigned"), EstiloTexto::labelMedium, QStringLiteral("tituloSinAsignar"));
    titulo->setAlignment(Qt::AlignRight);
    if (excedido)
        colorear(titulo, tema.error);
    derecha->addWidget(titulo);
    auto *valor = etiqueta(ReglasPresupuesto::textoSinAsignar(vista), EstiloTexto::titleMedium, QStringLiteral("sinAsignar"), true);
    valor->setAlignment(Qt::AlignRight);
    colorear(valor, excedido ? tema.error : (tema.oscuro ? verde().lighter(170) : verde()));
    derecha->addWidget(valor);
    cifras->addLayout(derecha, 1);
    l->addLayout(cifras);

    // The bar uses the same error or green colour as the figure above it; its fraction comes from
    // porcentajeAsignado.
    auto *barra = new BarraProgreso(vista.porcentajeAsignado(), excedido ? tema.error : verde(), 10);
    barra->setObjectName(QStringLiteral("barraAsignacion"));
    l->addWidget(barra);
    l->addWidget(secundaria(ReglasPresupuesto::textoPorcentajeAsignado(vista), EstiloTexto::bodySmall, QStringLiteral("porcentajeAsignado")));

    auto *tarjeta = new TarjetaApp(contenido);
    tarjeta->setObjectName(QStringLiteral("barraAsignacionTarjeta"));
    // The excedido property lets style sheets and tests tell the over-budget state apart without
    // reading colours.
    tarjeta->setProperty("excedido", excedido);
    return tarjeta;
}

// One card per row: name with an optional percentage chip, three metrics, the balance, and a
// spending bar when there is a fraction to show. A click opens the edit dialog for that category.
QWidget *PantallaPresupuesto::_tarjetaCategoria(const FilaPresupuesto &fila, const QString &modo)
{
    const Paleta &tema = AppTheme::actual();
    const QColor verdeTexto = tema.oscuro ? verde().lighter(170) : verde();
    auto *contenido = new QWidget;
    auto *l = new QVBoxLayout(contenido);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(10);

    const QString nombre = EstiloCategoria::nombreLocalizado(fila.categoria);
    auto *cabecera = new QHBoxLayout;
    cabecera->setSpacing(8);
    auto *titulo = new EtiquetaLinea(nombre);
    titulo->setObjectName(QStringLiteral("nombreCategoria"));
    QFont f = AppTheme::fuente(EstiloTexto::titleSmall);
    f.setWeight(QFont::Bold);
    titulo->setFont(f);
    cabecera->addWidget(titulo, 1);
    // The chip only appears in percentage mode for rows that have a percentage, rounded to no
    // decimals, e.g. 12.4 shows as "12%".
    if (ReglasPresupuesto::enPorcentaje(modo) && fila.porcentaje) {
        auto *chip = etiqueta(QString::number(*fila.porcentaje, 'f', 0) + QLatin1Char('%'), EstiloTexto::labelSmall, QStringLiteral("chipPorcentaje"), true);
        chip->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 8px; padding: 2px 8px;")
                                .arg(css(tema.primaryContainer), css(tema.onPrimaryContainer)));
        cabecera->addWidget(chip);
    }
    cabecera->addWidget(iconos::etiqueta(QStringLiteral("edit"), 16, tema.onSurfaceVariant));
    l->addLayout(cabecera);

    auto *cifras = new QHBoxLayout;
    cifras->setSpacing(8);
    // The previous balance is red only when negative; spent is red when above zero, and grey
    // otherwise.
    cifras->addWidget(celdaMetrica(QStringLiteral("celdaAnterior"), tr("Previous"), formatearMoneda(fila.saldoAnterior),
                                   fila.saldoAnterior < 0 ? tema.error : tema.onSurfaceVariant),
                      1);
    cifras->addWidget(separadorVertical());
    cifras->addWidget(celdaMetrica(QStringLiteral("celdaAsignado"), tr("Assigned"), ReglasPresupuesto::textoAsignado(fila.asignado), verdeTexto), 1);
    cifras->addWidget(separadorVertical());
    cifras->addWidget(celdaMetrica(QStringLiteral("celdaGastado"), tr("Spent"), ReglasPresupuesto::textoGastado(fila.gastado),
                                   fila.gastado > 0 ? tema.error : tema.onSurfaceVariant),
                      1);
    l->addLayout(cifras);

    auto *lineaBalance = new QHBoxLayout;
    lineaBalance->setSpacing(6);
    // "Balance" reads the same in both languages.
    lineaBalance->addWidget(secundaria(QStringLiteral("Balance"), EstiloTexto::labelLarge), 1);
    // With no balance from ReglasPresupuesto an em dash is shown and no red warning is drawn.
    const std::optional<double> balance = ReglasPresupuesto::balance(fila);
    if (!balance) {
        lineaBalance->addWidget(secundaria(QStringLiteral("\u2014"), EstiloTexto::titleSmall, QStringLiteral("balance")));
    } else {
        if (fila.enRojo()) {
            auto *aviso = iconos::etiqueta(QStringLiteral("warning"), 18, tema.error);
            aviso->setObjectName(QStringLiteral("avisoRojo"));
            lineaBalance->addWidget(aviso);
        }
        auto *b = etiqueta(formatearMoneda(*balance), EstiloTexto::titleSmall, QStringLiteral("balance"), true);
        colorear(b, fila.enRojo() ? tema.error : verdeTexto);
        lineaBalance->addWidget(b);
    }
    l->addLayout(lineaBalance);

    // The bar only appears when fraccionGasto gives a value; its colour is picked from
    // colorBarra's three cases and also stored as an int property.
    if (const std::optional<double> fraccion = ReglasPresupuesto::fraccionGasto(fila)) {
        const ReglasPresupuesto::ColorBarra c = ReglasPresupuesto::colorBarra(fila);
        const QColor color = c == ReglasPresupuesto::ColorBarra::rojo ? tema.error : c == ReglasPresupuesto::ColorBarra::ambar ? ambar() : verde();
        auto *barra = new BarraProgreso(*fraccion, color, 6);
        barra->setObjectName(QStringLiteral("barraGasto"));
        barra->setProperty("colorBarra", static_cast<int>(c));
        l->addWidget(barra);
    }

    auto *tarjeta = new TarjetaApp(contenido);
    tarjeta->setObjectName(QStringLiteral("tarjetaCategoria"));
    tarjeta->setAccessibleName(nombre);
    tarjeta->setProperty("categoriaId", fila.categoria.id.value_or(0));
    // Only the id is captured; the row is looked up again in _datos when the card is clicked, so
    // the dialog uses the data loaded at that moment.
    const qint64 id = fila.categoria.id.value_or(0);
    QPointer<PantallaPresupuesto> yo(this);
    tarjeta->establecerAccion([yo, id] {
        if (yo)
            yo->mostrarDialogoEdicion(id);
    });
    return tarjeta;
}

// Non-blocking and deleted on close. Picking an option accepts the dialog and then saves the mode,
// while Cancel closes it without a change.
QDialog *PantallaPresupuesto::mostrarDialogoModo()
{
    // With no loaded view, manual is treated as the current mode.
    const QString actual = _datos && _datos->vista ? _datos->vista->modo : kManual;
    auto *d = new dialogos::DialogoApp(tr("Assignment mode"), this);
    d->setObjectName(QStringLiteral("dialogoModo"));
    d->setAttribute(Qt::WA_DeleteOnClose);
    auto *opciones = new QWidget;
    auto *l = new QVBoxLayout(opciones);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(8);
    const struct {
        const char *nombre;
        const char *icono;
        QString titulo;
        QString descripcion;
        QString modo;
    } lista[] = {
        {"opcionModoManual", "edit_note", tr("Manual"), tr("You define how much to assign each month"), kManual},
        {"opcionModoPorcentaje", "percent", tr("By percentage"), tr("The app calculates based on your income"), kPorcentaje},
    };
    QPointer<PantallaPresupuesto> yo(this);
    OpcionModo *elegida = nullptr;
    for (const auto &o : lista) {
        auto *b = new OpcionModo(QString::fromLatin1(o.icono), o.titulo, o.descripcion, o.modo == actual);
        b->setObjectName(QString::fromLatin1(o.nombre));
        const QString modo = o.modo;
        // A click on an unchecked option emits both toggled and clicked. The first call accepts
        // and hides the dialog, and the visibility test makes the second call return, so the mode
        // is saved once.
        auto elegir = [d, yo, modo] {
            if (!d->isVisible())
                return;
            d->accept();
            if (yo)
                yo->_cambiarModo(modo);
        };
        connect(b, &QAbstractButton::clicked, d, elegir);
        // A screen reader's "toggle" checks the choice without a click.
        connect(b, &QAbstractButton::toggled, d, [elegir](bool marcada) {
            if (marcada)
                elegir();
        });
        l->addWidget(b);
        if (o.modo == actual)
            elegida = b;
    }
    d->establecerContenido(opciones);
    auto *cancelar = d->agregarBoton(botones::texto(tr("Cancel")), false);
    cancelar->setObjectName(QStringLiteral("botonCancelar"));
    d->open();
    // The current mode's option takes the focus, so arrow keys and Enter start from it.
    if (elegida)
        elegida->setFocus();
    return d;
}

// Returns no dialog when no view is loaded or the id is not among the rows. It also returns none
// when loading the extra data throws, in which case a notice shows the error.
QDialog *PantallaPresupuesto::mostrarDialogoEdicion(qint64 categoriaId)
{
    if (!_datos || !_datos->vista)
        return nullptr;
    const VistaPresupuestoMes &vista = *_datos->vista;
    const auto it = std::find_if(vista.filas.cbegin(), vista.filas.cend(),
                                 [categoriaId](const FilaPresupuesto &f) { return f.categoria.id == categoriaId; });
    if (it == vista.filas.cend())
        return nullptr;
    DatosAsignacion extra;
    try {
        extra = DatosAsignacion::cargar(categoriaId, _mes);
    } catch (const std::exception &e) {
        Aviso::mostrar(this, tr("Error loading: %1").arg(textoErrorPantalla(e)));
        return nullptr;
    }
    DialogoAsignacion::Valores v;
    v.fila = *it;
    v.nombre = EstiloCategoria::nombreLocalizado(it->categoria);
    v.mes = _mes;
    v.modo = vista.modo;
    v.primerMes = extra.primerMes;
    // The opening balance only counts in the category's first month; otherwise the dialog starts
    // from zero and shows no balance field.
    v.saldoInicial = extra.primerMes ? extra.saldoInicial : 0.0;
    v.ingresos = vista.ingresosEfectivos();
    QPointer<PantallaPresupuesto> yo(this);
    auto *d = new DialogoAsignacion(
        v,
        [yo](const PresupuestoCategoria &pc) {
            if (yo)
                yo->_guardarAsignacion(pc);
        },
        this);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->open();
    return d;
}

// Needs a chosen space with an id; the config is built from the current view with the new mode. On
// a failed save a notice shows the error and nothing reloads.
void PantallaPresupuesto::_cambiarModo(const QString &modo)
{
    if (!_datos || !_datos->ambito || !_datos->ambito->id)
        return;
    try {
        PresupuestoRepositorio().guardarConfig(ReglasPresupuesto::configConModo(*_datos->ambito->id, _mes, _datos->vista, modo));
    } catch (const std::exception &e) {
        Aviso::mostrar(this, tr("Error saving: %1").arg(textoErrorPantalla(e)));
        return;
    }
    cargar();
}

// Returns true only after a successful save and reload; the income card uses a false answer to
// redraw its old figures. No value means going back to the computed income.
bool PantallaPresupuesto::_guardarOverride(const std::optional<double> &monto)
{
    if (!_datos || !_datos->ambito || !_datos->ambito->id)
        return false;
    try {
        PresupuestoRepositorio().guardarConfig(ReglasPresupuesto::configConIngreso(*_datos->ambito->id, _mes, _datos->vista, monto));
    } catch (const std::exception &e) {
        Aviso::mostrar(this, tr("Error saving: %1").arg(textoErrorPantalla(e)));
        return false;
    }
    cargar();
    return true;
}

// The assignment carries its own category and month, so no screen state is checked here; a failed
// save shows a notice and leaves the screen as it was.
void PantallaPresupuesto::_guardarAsignacion(const PresupuestoCategoria &asignacion)
{
    try {
        PresupuestoRepositorio().guardarAsignacion(asignacion);
    } catch (const std::exception &e) {
        Aviso::mostrar(this, tr("Error saving: %1").arg(textoErrorPantalla(e)));
        return;
    }
    cargar();
}
