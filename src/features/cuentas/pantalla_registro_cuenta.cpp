/*
 * Shows one account's register: a card with the current balance and the balance at the end of a
 * chosen day, over a list of movements painted by a delegate. The page loads a RegistroCuenta
 * through cargarDatos, gives it to a new ModeloRegistro owned by the list, and rebuilds the whole
 * body on each load, including whenever SuscripcionLibro reports a change in transactions,
 * accounts, categories or scopes. A click, or Enter, Return or Space on the current row, opens
 * that transaction's form; the opening row opens nothing. The day's balance is worked out again
 * from the model's register whenever the day changes or the body is rebuilt.
 */
#include "features/cuentas/pantalla_registro_cuenta.h"

#include "ui/navegacion/aviso.h"
#include "ui/navegacion/destinos.h"
#include "ui/navegacion/suscripcion_libro.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/colores.h"
#include "ui/theme/iconos.h"
#include "ui/widgets/botones.h"
#include "ui/widgets/cuerpo_centrado.h"
#include "ui/widgets/dialogo_fecha.h"
#include "ui/widgets/etiquetas.h"
#include "ui/widgets/tarjeta_app.h"
#include "utilidades/fechas.h"
#include "utilidades/formato_moneda.h"
#include "utilidades/reloj.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <exception>
#include <functional>

namespace {

// Card height; with kSeparacion on each side a row is 76 + 2 × 4 = 84 pixels tall.
constexpr int kAltoFila = 76;
constexpr int kSeparacion = 4;
// Side of the square icon tile, centred vertically in the card.
constexpr int kLadoMosaico = 44;

// A row drawn as the transaction list draws its cards (icon tile, description,
// second line, amount), with the balance after it under the amount. Drawn,
// not built of widgets, so a history of thousands of rows costs only the
// rows on screen.
class DelegadoRegistro : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &opcion, const QModelIndex &) const override
    {
        // Before the list has laid out, the rect has no width and 320 stands in; the height is 84
        // for every row, which setUniformItemSizes on the list relies on.
        return {opcion.rect.width() > 0 ? opcion.rect.width() : 320, kAltoFila + 2 * kSeparacion};
    }

    void paint(QPainter *p, const QStyleOptionViewItem &opcion, const QModelIndex &indice) const override
    {
        const Paleta &tema = AppTheme::actual();
        // Everything is read through roles, so the opening row is painted by the same code; on it
        // rolEfecto is empty and reads as 0.
        const bool apertura = indice.data(ModeloRegistro::rolApertura).toBool();
        const QString tipo = indice.data(ModeloRegistro::rolTipo).toString();
        const qint64 efecto = indice.data(ModeloRegistro::rolEfecto).toLongLong();
        const qint64 saldo = indice.data(ModeloRegistro::rolSaldoCentavos).toLongLong();

        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        // Inset as the balance card above is, so their edges line up.
        const QRectF tarjeta = QRectF(opcion.rect).adjusted(TarjetaApp::kMargenSombra - 1.5, kSeparacion + 0.5, -3.5, -kSeparacion - 0.5);
        QPainterPath forma;
        forma.addRoundedRect(tarjeta, 16, 16);
        // Falls back to white when the theme gives no card colour.
        p->fillPath(forma, tema.tarjeta.isValid() ? tema.tarjeta : QColor(Qt::white));
        // A selected or focused row gets a 2-pixel primary outline; others a faint 1-pixel one.
        const bool marcada = opcion.state & (QStyle::State_Selected | QStyle::State_HasFocus);
        if (marcada) {
            p->setPen(QPen(tema.primary, 2));
        } else {
            p->setPen(QPen(colores::conAlfa(tema.outline, 0.45), 1));
        }
        p->drawPath(forma);

        // The tile, tinted with its icon's colour.
        QString icono = QStringLiteral("swap_horiz");
        // Any type other than income and expense keeps the transfer icon and secondary colour; the
        // opening row takes a flag but keeps the secondary colour.
        QColor colorIcono = tema.secondary;
        if (apertura) {
            icono = QStringLiteral("flag");
        } else if (tipo == TipoTransaccion::ingreso) {
            icono = QStringLiteral("trending_up");
            colorIcono = tema.primary;
        } else if (tipo == TipoTransaccion::gasto) {
            icono = QStringLiteral("trending_down");
            colorIcono = tema.texto;
        }
        // 12 pixels in from the card's left edge, centred vertically.
        const QRectF mosaico(tarjeta.left() + 12, tarjeta.center().y() - kLadoMosaico / 2.0, kLadoMosaico, kLadoMosaico);
        QPainterPath fondoMosaico;
        fondoMosaico.addRoundedRect(mosaico, 12, 12);
        // The tile's background is the icon colour at 12% opacity.
        p->fillPath(fondoMosaico, colores::conAlfa(colorIcono, 0.12));
        p->setFont(iconos::fuente(24));
        p->setPen(colorIcono);
        // The icon name is drawn as text in the icon font.
        p->drawText(mosaico, Qt::AlignCenter, icono);

        // The amount and, under it, the balance after the row.
        QFont fuenteMonto = AppTheme::fuente(EstiloTexto::bodyLarge);
        fuenteMonto.setPixelSize(17);
        fuenteMonto.setWeight(QFont::Medium);
        fuenteMonto.setLetterSpacing(QFont::AbsoluteSpacing, -0.3);
        const QFont fuenteSaldo = AppTheme::fuente(EstiloTexto::bodySmall);
        // The opening row puts the opening balance in the amount's place and has no balance line
        // under it.
        const QString monto = apertura ? indice.data(ModeloRegistro::rolSaldo).toString() : indice.data(ModeloRegistro::rolMonto).toString();
        const QString textoSaldo = apertura ? QString() : QCoreApplication::translate("DelegadoRegistro", "Balance %1").arg(indice.data(ModeloRegistro::rolSaldo).toString());
        // The right column is as wide as the wider of its two texts, so both right-align on one
        // edge and the description gets the rest of the card.
        const int anchoDerecha = std::max(QFontMetrics(fuenteMonto).horizontalAdvance(monto), QFontMetrics(fuenteSaldo).horizontalAdvance(textoSaldo));
        const qreal derecha = tarjeta.right() - 16;
        const QRectF zonaMonto(derecha - anchoDerecha, tarjeta.top() + 14, anchoDerecha, 24);
        const QRectF zonaSaldo(derecha - anchoDerecha, tarjeta.top() + 40, anchoDerecha, 20);
        QColor colorMonto = tema.texto;
        // The opening row is coloured by the balance's sign; a movement by its effect, with a zero
        // effect, as for a transfer to the same account, in plain text colour.
        if (apertura)
            colorMonto = saldo < 0 ? tema.error : tema.texto;
        else if (efecto > 0)
            colorMonto = tema.primary;
        else if (efecto < 0)
            colorMonto = tema.error;
        p->setFont(fuenteMonto);
        p->setPen(colorMonto);
        // The opening row's only figure is centred over the card's full height, since nothing is
        // drawn under it.
        p->drawText(apertura ? QRectF(zonaMonto.left(), tarjeta.top(), anchoDerecha, tarjeta.height()) : zonaMonto,
                    Qt::AlignRight | Qt::AlignVCenter, monto);
        if (!apertura) {
            p->setFont(fuenteSaldo);
            // The balance line turns to the error colour when the balance after the row is below
            // zero.
            p->setPen(saldo < 0 ? tema.error : tema.onSurfaceVariant);
            p->drawText(zonaSaldo, Qt::AlignRight | Qt::AlignVCenter, textoSaldo);
        }

        // Description and second line, cut with an ellipsis.
        const qreal izquierda = mosaico.right() + 12;
        // The description keeps at least 24 pixels even when the amount is very wide.
        const qreal ancho = std::max<qreal>(24, zonaMonto.left() - 12 - izquierda);
        const QFont fuenteTitulo = AppTheme::fuente(EstiloTexto::titleSmall);
        p->setFont(fuenteTitulo);
        p->setPen(tema.texto);
        const QString titulo = indice.data(ModeloRegistro::rolDescripcion).toString();
        p->drawText(QRectF(izquierda, tarjeta.top() + 14, ancho, 24), Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(fuenteTitulo).elidedText(titulo, Qt::ElideRight, int(ancho)));
        QString segunda = indice.data(ModeloRegistro::rolSubtitulo).toString();
        const QString fecha = indice.data(ModeloRegistro::rolFecha).toString();
        // The date leads the second line, joined to the subtitle by a middle dot; the opening row
        // has no date, so only its subtitle shows.
        if (!fecha.isEmpty())
            segunda = segunda.isEmpty() ? fecha : fecha + QStringLiteral(" · ") + segunda;
        p->setFont(fuenteSaldo);
        p->setPen(tema.onSurfaceVariant);
        p->drawText(QRectF(izquierda, tarjeta.top() + 40, ancho, 20), Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(fuenteSaldo).elidedText(segunda, Qt::ElideRight, int(ancho)));
        // Restores the painter state saved at the start, so the pens and fonts set here do not
        // leak to other rows.
        p->restore();
    }
};

// Enter, Return and Space on the list open the focused row, as a click does.
class TeclasLista : public QObject {
public:
    // Parented to the list, so the filter goes when the list does.
    TeclasLista(QListView *lista, std::function<void(int)> abrir) : QObject(lista), _lista(lista), _abrir(std::move(abrir))
    {
        lista->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (objeto == _lista && evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent *>(evento)->key();
            // Acts only when there is a current row, and then swallows the key; other keys go on
            // to the list as usual.
            if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Space) && _lista->currentIndex().isValid()) {
                _abrir(_lista->currentIndex().row());
                return true;
            }
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    QListView *_lista;
    std::function<void(int)> _abrir;
};

} // namespace

// The title falls back to "Register" without a name, and the day for the balance starts at today.
PantallaRegistroCuenta::PantallaRegistroCuenta(qint64 cuentaId, const QString &nombre, QWidget *padre)
    : Pagina(nombre.isEmpty() ? tr("Register") : tr("Register — %1").arg(nombre), true, padre), _cuentaId(cuentaId),
      _fechaSaldo(Reloj::hoy())
{
    setObjectName(QStringLiteral("pantallaRegistroCuenta"));
    // Any news from these four tables reloads the whole register.
    _suscripcion = new SuscripcionLibro(this, {QStringLiteral("transacciones"), QStringLiteral("cuentas"), QStringLiteral("categorias"),
                                               QStringLiteral("ambitos")},
                                        [this] { _cargar(); });
    _cargar();
}

void PantallaRegistroCuenta::_cargar()
{
    _suscripcion->cargando();
    const qint64 id = _cuentaId;
    // The id is captured by value for the loader.
    cargarDatos<RegistroCuenta>(tr("Error loading the register."), [id] { return RegistroCuenta::cargar(id); },
                                [this](const RegistroCuenta &r) { _mostrar(r); });
}

void PantallaRegistroCuenta::_mostrar(const RegistroCuenta &registro)
{
    const Paleta &tema = AppTheme::actual();
    // The title is set again from the loaded account, whose name may have changed since the page
    // opened.
    establecerTitulo(tr("Register — %1").arg(registro.cuenta().nombre));

    auto *columna = new QWidget;
    columna->setObjectName(QStringLiteral("columnaRegistro"));
    auto *l = new QVBoxLayout(columna);
    l->setContentsMargins(16, 8, 16, 0);
    l->setSpacing(8);

    // The balance now, and at the end of a chosen day.
    auto *resumen = new QWidget;
    auto *lr = new QGridLayout(resumen);
    lr->setContentsMargins(0, 0, 0, 0);
    lr->setHorizontalSpacing(12);
    lr->setVerticalSpacing(4);
    auto *etiquetaActual = etiquetas::secundaria(tr("Current balance"), EstiloTexto::labelLarge, QStringLiteral("etiquetaSaldoActual"));
    // The current balance as a double, exactly as the accounts screen shows it.
    auto *actual = etiquetas::texto(formatearMoneda(registro.saldoActual()), EstiloTexto::headlineSmall, QStringLiteral("saldoActual"), true);
    actual->setProperty("negativo", registro.saldoActual() < 0);
    actual->setStyleSheet(QStringLiteral("color: %1;").arg(colores::css(registro.saldoActual() < 0 ? tema.error : tema.texto)));
    actual->setAccessibleName(tr("Current balance %1").arg(formatearMoneda(registro.saldoActual())));
    lr->addWidget(etiquetaActual, 0, 0);
    lr->addWidget(actual, 1, 0);

    auto *etiquetaFecha = etiquetas::secundaria(tr("Balance at the end of"), EstiloTexto::labelLarge, QStringLiteral("etiquetaSaldoEnFecha"));
    etiquetaFecha->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    _botonFecha = botones::contorno(QString());
    _botonFecha->setObjectName(QStringLiteral("botonFechaSaldo"));
    _botonFecha->setIcon(iconos::icono(QStringLiteral("calendar_month"), 18, tema.primary));
    connect(_botonFecha, &QPushButton::clicked, this, &PantallaRegistroCuenta::abrirSelectorFecha);
    _saldoEnFecha = etiquetas::texto(QString(), EstiloTexto::titleMedium, QStringLiteral("saldoEnFecha"), true);
    _saldoEnFecha->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *filaFecha = new QHBoxLayout;
    filaFecha->setSpacing(8);
    filaFecha->addStretch();
    filaFecha->addWidget(_botonFecha);
    filaFecha->addWidget(_saldoEnFecha);
    lr->addWidget(etiquetaFecha, 0, 1);
    lr->addLayout(filaFecha, 1, 1);
    lr->setColumnStretch(0, 1);
    auto *tarjeta = new TarjetaApp(resumen);
    tarjeta->setObjectName(QStringLiteral("tarjetaSaldos"));
    l->addWidget(tarjeta);

    _lista = new QListView;
    // The model goes with the list when a reload replaces the body.
    _modelo = new ModeloRegistro(registro, _lista);
    // A failed later page shows a notice; the rows already read stay.
    connect(_modelo, &ModeloRegistro::errorAlCargar, this,
            [this](const QString &error) { Aviso::mostrar(this, tr("Error loading the register.") + QLatin1Char(' ') + error); });
    _lista->setObjectName(QStringLiteral("listaRegistro"));
    _lista->setAccessibleName(tr("Movements of %1").arg(registro.cuenta().nombre));
    _lista->setFrameShape(QFrame::NoFrame);
    // Safe because the delegate gives every row the same height.
    _lista->setUniformItemSizes(true);
    _lista->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    _lista->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _lista->setSelectionMode(QAbstractItemView::SingleSelection);
    _lista->setFocusPolicy(Qt::StrongFocus);
    _lista->setStyleSheet(QStringLiteral("QListView { background: transparent; border: none; outline: none; }"));
    _lista->setItemDelegate(new DelegadoRegistro(_lista));
    _lista->setModel(_modelo);
    // The first row becomes current, so Enter works straight away.
    if (_modelo->rowCount() > 0)
        _lista->setCurrentIndex(_modelo->index(0));
    connect(_lista, &QListView::clicked, this, [this](const QModelIndex &i) { abrirFila(i.row()); });
    // Parented to the list, so it needs no pointer kept here.
    new TeclasLista(_lista, [this](int fila) { abrirFila(fila); });
    l->addWidget(_lista, 1);

    // Called once _modelo and both labels exist, since _pintarSaldoEnFecha does nothing until they
    // do.
    _pintarSaldoEnFecha();
    auto *cuerpo = new CuerpoCentrado(columna);
    mostrarContenido(cuerpo);
    // The page passes its focus to the list, so the keys work at once.
    setFocusProxy(_lista);
    // Takes focus at once only when the page is on screen.
    if (isVisible())
        _lista->setFocus();
}

void PantallaRegistroCuenta::elegirFechaSaldo(const QDate &dia)
{
    // An invalid day is ignored and the day shown stays.
    if (!dia.isValid())
        return;
    _fechaSaldo = dia;
    _pintarSaldoEnFecha();
}

void PantallaRegistroCuenta::abrirSelectorFecha()
{
    // The picker is limited to 1900 through 2100; a dismissed picker returns nothing and keeps the
    // day.
    if (const std::optional<QDate> elegida = DialogoFecha::elegir(this, _fechaSaldo, QDate(1900, 1, 1), QDate(2100, 12, 31)))
        elegirFechaSaldo(*elegida);
}

void PantallaRegistroCuenta::_pintarSaldoEnFecha()
{
    // Does nothing until _mostrar has built the model and the labels.
    if (!_modelo || !_botonFecha || !_saldoEnFecha)
        return;
    const QString dia = fechas::formatear(_fechaSaldo, QStringLiteral("yMMMd"));
    _botonFecha->setText(dia);
    _botonFecha->setAccessibleName(tr("Day of the balance: %1").arg(dia));
    qint64 saldo = 0;
    try {
        // This can throw; then the figure is blanked and a notice shown, while the button keeps
        // the chosen day.
        saldo = _modelo->registro().saldoEnFechaCentavos(_fechaSaldo);
    } catch (const std::exception &e) {
        _saldoEnFecha->setText(QString());
        Aviso::mostrar(this, tr("Error loading the register.") + QLatin1Char(' ') + QString::fromUtf8(e.what()));
        return;
    }
    const QString texto = formatearMoneda(reglas_registro::dolares(saldo));
    _saldoEnFecha->setText(texto);
    // The cents are kept on the label as a property as well as shown as text.
    _saldoEnFecha->setProperty("centavos", saldo);
    _saldoEnFecha->setStyleSheet(QStringLiteral("color: %1;").arg(colores::css(saldo < 0 ? AppTheme::actual().error : AppTheme::actual().texto)));
    // The accessible name joins the day and the amount, e.g. "Balance at the end of <day>:
    // $12.50".
    _saldoEnFecha->setAccessibleName(tr("Balance at the end of %1: %2").arg(dia, texto));
}

void PantallaRegistroCuenta::abrirFila(int fila)
{
    if (!_modelo)
        return;
    // The opening row or an index out of range gives no transaction, and nothing opens.
    const std::optional<Transaccion> t = _modelo->transaccion(fila);
    if (!t)
        return;
    ParametrosDestino p;
    // A save in the form is not handled here; the subscription's news reloads the register.
    p.transaccion = t;
    // A save reloads through the ledger's news.
    destinos::abrir(this, Destino::formTransaccion, p);
}
