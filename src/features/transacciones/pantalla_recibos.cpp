/*
 * Lists the receipts attached to one transaction as cards, lets the user attach a picture or PDF
 * or delete one, and opens pictures in a full-screen viewer. PantallaRecibos reloads everything
 * synchronously in _cargar and rebuilds the whole body in _dibujar after every attach or delete.
 * Each card calls back into _abrirRecibo or _confirmarEliminar with its own copy of the Recibo.
 * LienzoImagen keeps a decoded picture plus a zoom factor and an offset from the view's centre.
 * Every wheel, pinch, drag and key input goes through acercar and limitar, so the picture stays
 * over the view. VistaImagenCompleta hosts that canvas on a black page and passes keyboard focus
 * to it.
 */
#include "features/transacciones/pantalla_recibos.h"

#include "database/errores.h"
#include "database/repositorios/recibo_repositorio.h"
#include "features/transacciones/piezas_transacciones.h"
#include "features/transacciones/textos_recibos.h"
#include "ui/navegacion/destinos.h"
#include "ui/navegacion/aviso.h"
#include "ui/navegacion/dialogos.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/iconos.h"
#include "ui/widgets/boton_flotante.h"
#include "ui/widgets/botones.h"
#include "ui/widgets/cuerpo_centrado.h"
#include "ui/widgets/estado_vacio.h"
#include "ui/widgets/indicador_progreso.h"
#include "ui/widgets/mosaico_icono.h"
#include "ui/widgets/reemplazar_contenido.h"
#include "ui/widgets/tarjeta_app.h"
#include "utilidades/almacen_recibos.h"
#include "utilidades/fechas.h"
#include "ui/navegacion/texto_error.h"

#include <QDebug>
#include <QFileInfo>
#include <QGestureEvent>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPinchGesture>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Side of a thumbnail tile in logical pixels; the bitmap itself is this times the device pixel
// ratio.
constexpr int kLadoMiniatura = 52;

// The stored picture cropped to fill the square, with rounded corners; none
// when the file cannot be read as a picture.
QPixmap miniatura(const QString &ruta, qreal dpr)
{
    QImageReader lector(ruta);
    lector.setAutoTransform(true);
    // The size is read before decoding so the reader can decode straight to the target size.
    // Expanding makes the shorter side equal lado: a 4000x3000 photo at ratio 2 (lado 104) decodes
    // to about 138x104 instead of full size.
    const QSize original = lector.size();
    const int lado = int(kLadoMiniatura * dpr);
    if (original.isValid())
        lector.setScaledSize(original.scaled(lado, lado, Qt::KeepAspectRatioByExpanding));
    const QImage imagen = lector.read();
    if (imagen.isNull())
        return {};
    // Crops the centre square out of the scaled picture; with 138x104 the left offset is
    // (138-104)/2 = 17.
    const QImage cuadrada = imagen.copy((imagen.width() - lado) / 2, (imagen.height() - lado) / 2, lado, lado);
    QPixmap r(lado, lado);
    r.fill(Qt::transparent);
    QPainter p(&r);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath forma;
    forma.addRoundedRect(QRectF(0, 0, lado, lado), 10 * dpr, 10 * dpr);
    p.setClipPath(forma);
    p.drawImage(QRect(0, 0, lado, lado), cuadrada);
    p.end();
    // Marks the bitmap as high-density so it shows at kLadoMiniatura logical pixels, not lado.
    r.setDevicePixelRatio(dpr);
    return r;
}

// _TarjetaRecibo: thumbnail, name, "{size} · {date}", and a delete button.
TarjetaApp *tarjetaRecibo(const Recibo &recibo, const QString &rutaCompleta, std::function<void()> alAbrir,
                          std::function<void()> alEliminar)
{
    const Paleta &tema = AppTheme::actual();
    auto *fila = new QWidget;
    auto *l = new QHBoxLayout(fila);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    QWidget *mini = nullptr;
    // Only "imagen" receipts are decoded. "pdf" and any other type get a fixed icon tile, and an
    // empty path goes straight to the broken-picture tile without touching the disk.
    if (recibo.tipo == QLatin1String("imagen")) {
        const QPixmap pm = rutaCompleta.isEmpty() ? QPixmap() : miniatura(rutaCompleta, fila->devicePixelRatioF());
        if (pm.isNull()) {
            mini = new MosaicoIcono(QStringLiteral("broken_image"), tema.onSurfaceVariant, kLadoMiniatura, 26);
            mini->setAccessibleName(QCoreApplication::translate("PantallaRecibos", "Picture not available"));
        } else {
            auto *etiqueta = new QLabel;
            etiqueta->setFixedSize(kLadoMiniatura, kLadoMiniatura);
            etiqueta->setPixmap(pm);
            etiqueta->setAccessibleName(QCoreApplication::translate("PantallaRecibos", "Receipt picture"));
            mini = etiqueta;
        }
    } else if (recibo.tipo == QLatin1String("pdf")) {
        mini = new MosaicoIcono(QStringLiteral("picture_as_pdf"), tema.error, kLadoMiniatura, 26);
    } else {
        mini = new MosaicoIcono(QStringLiteral("attach_file"), tema.secondary, kLadoMiniatura, 26);
    }
    mini->setObjectName(QStringLiteral("miniaturaRecibo"));
    l->addWidget(mini);

    auto *textos = new QVBoxLayout;
    textos->setSpacing(2);
    auto *nombre = new QLabel;
    nombre->setObjectName(QStringLiteral("nombreRecibo"));
    nombre->setFont(AppTheme::fuente(EstiloTexto::titleSmall));
    nombre->setMinimumWidth(40);
    // Long names are cut with an ellipsis at 460 pixels; the full name stays reachable in the
    // tooltip.
    nombre->setText(QFontMetrics(nombre->font()).elidedText(recibo.nombreArchivo, Qt::ElideRight, 460));
    nombre->setToolTip(recibo.nombreArchivo);
    textos->addWidget(nombre);
    const QString fecha = fechas::formatear(fechas::desdeTexto(recibo.creadoEn), QStringLiteral("yMMMd"));
    auto *detalle = new QLabel(QStringLiteral("%1 · %2").arg(piezas::formatearTamano(recibo.tamanoBytes), fecha));
    detalle->setObjectName(QStringLiteral("detalleRecibo"));
    detalle->setProperty("rol", QStringLiteral("secundario"));
    detalle->setFont(AppTheme::fuente(EstiloTexto::bodySmall));
    textos->addWidget(detalle);
    l->addLayout(textos, 1);

    auto *eliminar = botones::icono(QStringLiteral("delete"), QCoreApplication::translate("PantallaRecibos", "Delete"));
    eliminar->setObjectName(QStringLiteral("botonEliminarRecibo"));
    eliminar->setFixedSize(40, 40);
    eliminar->setStyleSheet(QStringLiteral("QToolButton { color: %1; }").arg(tema.error.name()));
    // The button is the connection's context, so the lambda is dropped together with the card. The
    // callback is held by value.
    QObject::connect(eliminar, &QToolButton::clicked, eliminar, [alEliminar] { alEliminar(); });
    l->addWidget(eliminar);

    auto *tarjeta = new TarjetaApp(fila);
    tarjeta->setObjectName(QStringLiteral("tarjetaRecibo"));
    // A receipt not yet stored (no id) is tagged 0.
    tarjeta->setProperty("reciboId", recibo.id.value_or(0));
    tarjeta->setAccessibleName(recibo.nombreArchivo);
    tarjeta->establecerRelleno(12);
    // A click anywhere on the card opens the receipt; only the trash button deletes.
    tarjeta->establecerAccion(std::move(alAbrir));
    return tarjeta;
}

} // namespace

// Builds the two-line title, the scroll area and the floating add button, then loads the list
// right away.
PantallaRecibos::PantallaRecibos(qint64 transaccionId, const QString &descripcion, QWidget *padre)
    : Pagina(tr("Receipts"), true, padre), _transaccionId(transaccionId), _descripcion(descripcion)
{
    setObjectName(QStringLiteral("pantallaRecibos"));
    // The title carries the transaction's description under it.
    if (auto *titulo = barraTitulo()->findChild<QLabel *>(QStringLiteral("tituloPagina"))) {
        auto *barra = qobject_cast<QHBoxLayout *>(barraTitulo()->layout());
        auto *dos = new QWidget;
        auto *l = new QVBoxLayout(dos);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(0);
        auto *principal = new QLabel(tr("Receipts"));
        principal->setFont(titulo->font());
        l->addWidget(principal);
        auto *sub = new QLabel;
        sub->setObjectName(QStringLiteral("descripcionTransaccion"));
        QFont f = AppTheme::fuente(EstiloTexto::bodySmall);
        sub->setFont(f);
        sub->setText(QFontMetrics(f).elidedText(descripcion, Qt::ElideRight, 420));
        sub->setToolTip(descripcion);
        QColor c = AppTheme::actual().barraTituloTexto;
        c.setAlphaF(0.7);
        // HexArgb keeps the 70% alpha in the style sheet's colour, which a plain #rrggbb name
        // would drop.
        sub->setStyleSheet(QStringLiteral("color: %1;").arg(c.name(QColor::HexArgb)));
        l->addWidget(sub);
        if (barra) {
            // Placed right after the hidden original title, taking the stretch so the description
            // can use the bar's width.
            barra->insertWidget(barra->indexOf(titulo) + 1, dos, 1);
            barra->setStretchFactor(titulo, 0);
        }
        titulo->hide();
    }

    _desplazamiento = new QScrollArea;
    _desplazamiento->setWidgetResizable(true);
    _desplazamiento->setFrameShape(QFrame::NoFrame);
    establecerCuerpo(_desplazamiento);

    // The button is a child of the page, not of the scrolled body, so it survives each body swap
    // and _dibujar raises it back on top.
    _botonAgregar = new BotonFlotante(QStringLiteral("add"), tr("Add receipt"), this);
    _botonAgregar->setObjectName(QStringLiteral("botonAgregarRecibo"));
    connect(_botonAgregar, &QPushButton::clicked, this, &PantallaRecibos::_mostrarOpcionesAgregar);
    _cargar();
}

QString PantallaRecibos::_formatearTamano(qint64 bytes)
{
    return piezas::formatearTamano(bytes);
}

// Runs on the calling thread. An exception from either the folder lookup or the query becomes the
// text _dibujar shows in place of the list.
void PantallaRecibos::_cargar()
{
    _cargando = true;
    _error.reset();
    try {
        _carpetaDocumentos = AlmacenRecibos::carpetaDocumentos();
        _recibos = ReciboRepositorio().obtenerPorTransaccion(_transaccionId);
    } catch (const std::exception &e) {
        _error = textoErrorPantalla(e);
    }
    _cargando = false;
    _dibujar();
}

// Each call builds a fresh body and lets reemplazarContenido swap it into the scroll area. In
// order of priority, the body is the progress indicator, the error label, the empty state or the
// column of cards.
void PantallaRecibos::_dibujar()
{
    QWidget *cuerpo = nullptr;
    if (_cargando) {
        auto *c = new QWidget;
        auto *l = new QVBoxLayout(c);
        l->addWidget(new IndicadorProgreso, 0, Qt::AlignCenter);
        cuerpo = c;
    } else if (_error) {
        auto *error = new QLabel(*_error);
        error->setObjectName(QStringLiteral("errorCarga"));
        error->setAlignment(Qt::AlignCenter);
        error->setWordWrap(true);
        error->setContentsMargins(24, 24, 24, 24);
        cuerpo = error;
    } else if (_recibos.isEmpty()) {
        cuerpo = new EstadoVacio(QStringLiteral("receipt_long"), tr("No receipts yet"), tr("Tap + to attach a photo or PDF"), tr("Add receipt"),
                                 [this] { _mostrarOpcionesAgregar(); });
    } else {
        auto *columna = new QWidget;
        auto *l = new QVBoxLayout(columna);
        // The 96-pixel bottom margin leaves room below the last card, where the floating add
        // button sits over the list.
        l->setContentsMargins(8, 8, 8, 96);
        // The cards' own shadow margins already part them.
        l->setSpacing(0);
        for (const Recibo &r : _recibos) {
            const QString ruta = AlmacenRecibos::rutaCompleta(r.rutaArchivo);
            // Both lambdas capture the Recibo by value, so a card keeps acting on its own receipt
            // even after a reload replaces _recibos.
            l->addWidget(tarjetaRecibo(r, ruta, [this, r] { _abrirRecibo(r); }, [this, r] { _confirmarEliminar(r); }));
        }
        l->addStretch();
        cuerpo = new CuerpoCentrado(columna);
    }
    // Bodies that already carry a name (errorCarga) keep it; the rest are named cuerpoRecibos.
    cuerpo->setObjectName(cuerpo->objectName().isEmpty() ? QStringLiteral("cuerpoRecibos") : cuerpo->objectName());
    reemplazarContenido(_desplazamiento, cuerpo);
    _botonAgregar->raise();
}

void PantallaRecibos::_mostrarOpcionesAgregar()
{
    // While a file is being copied the add sheet is not offered again, so attaches never overlap.
    if (_adjuntando)
        return;
    // The sheet's choices may arrive after this page has closed; the guarded pointer turns them
    // into no-ops then.
    QPointer<PantallaRecibos> yo(this);
    piezas::abrirHojaAdjuntar(
        this,
        [yo](FuenteImagen fuente) {
            if (yo)
                yo->_adjuntarImagen(fuente);
        },
        [yo] {
            if (yo)
                yo->_adjuntarPdf();
        });
}

void PantallaRecibos::_adjuntarImagen(FuenteImagen fuente)
{
    QPointer<PantallaRecibos> yo(this);
    std::optional<QString> ruta;
    try {
        // The picker can keep the page waiting while the user chooses, and the page may close
        // meanwhile. Hence the yo checks before any toast or attach.
        ruta = Plataforma::actual().elegirImagen(window(), fuente);
    } catch (const std::exception &e) {
        if (yo)
            Aviso::mostrar(this, tr("Error saving: %1").arg(textoErrorPantalla(e)));
        return;
    }
    if (yo && ruta)
        _adjuntar(*ruta, QStringLiteral("imagen"), AlmacenRecibos::nombreParaImagen(*ruta));
}

void PantallaRecibos::_adjuntarPdf()
{
    QPointer<PantallaRecibos> yo(this);
    std::optional<QString> ruta;
    try {
        ruta = Plataforma::actual().elegirArchivo(window(), tr("Choose a PDF file"), true);
    } catch (const std::exception &e) {
        if (yo)
            Aviso::mostrar(this, tr("Error saving: %1").arg(textoErrorPantalla(e)));
        return;
    }
    if (yo && ruta)
        _adjuntar(*ruta, QStringLiteral("pdf"), AlmacenRecibos::nombreParaPdf(QFileInfo(*ruta).fileName()));
}

void PantallaRecibos::_adjuntar(const QString &ruta, const QString &tipo, const QString &nombre)
{
    // A file that is gone, or a "picture" that does not decode, is refused
    // before anything is copied: it would only show as a broken tile.
    if (const std::optional<ErrorRecibo::Motivo> problema = AlmacenRecibos::comprobarElegido(ruta, tipo)) {
        Aviso::mostrar(this, tr("Error saving: %1").arg(textos_recibos::motivo(*problema, QFileInfo(ruta).fileName())));
        return;
    }
    // The busy state is cleared on every path, including both catch branches, and the list is
    // reloaded whether or not the copy worked. ErrorRecibo is caught first, so its message is
    // logged and its own wording shown.
    _establecerAdjuntando(true);
    try {
        AlmacenRecibos().adjuntar(_transaccionId, ruta, tipo, nombre);
    } catch (const ErrorRecibo &e) {
        qDebug().noquote() << "[Recibos]" << e.mensaje();
        Aviso::mostrar(this, tr("Error saving: %1").arg(textos_recibos::de(e)));
    } catch (const std::exception &e) {
        Aviso::mostrar(this, tr("Error saving: %1").arg(textoErrorPantalla(e)));
    }
    _establecerAdjuntando(false);
    _cargar();
}

void PantallaRecibos::_abrirRecibo(const Recibo &recibo)
{
    // Does nothing while the documents folder is unknown, for example when the last load failed
    // before reading it.
    if (_carpetaDocumentos.isEmpty())
        return;
    const QString ruta = AlmacenRecibos::rutaCompleta(recibo.rutaArchivo);
    // Pictures open in the in-app viewer; other files go to the system's application. A missing
    // file, or a system app that fails to open it, ends in the "Could not open file" toast.
    if (!ruta.isEmpty() && QFileInfo(ruta).isFile()) {
        if (recibo.tipo == QLatin1String("imagen")) {
            ParametrosDestino p;
            p.ruta = ruta;
            p.titulo = recibo.nombreArchivo;
            destinos::abrir(this, Destino::vistaImagen, p);
            return;
        }
        if (Plataforma::actual().abrirConAplicacion(ruta))
            return;
    }
    Aviso::mostrar(this, tr("Could not open file"));
}

void PantallaRecibos::_confirmarEliminar(const Recibo &recibo)
{
    QPointer<PantallaRecibos> yo(this);
    const bool si = dialogos::confirmarEliminacion(this, tr("Delete Receipt"),
                                                   tr("Delete \"%1\"? This cannot be undone.").arg(recibo.nombreArchivo));
    // The dialog can keep the page waiting, so the page may be gone when it returns. A receipt
    // with no id has no row to delete.
    if (!yo || !si || !recibo.id)
        return;
    try {
        // The file goes only when no other receipt points at it.
        AlmacenRecibos().eliminar(*recibo.id);
    } catch (const std::exception &e) {
        Aviso::mostrar(this, tr("Error deleting: %1").arg(textoErrorPantalla(e)));
    }
    // Reloads even after a failed delete, so the cards match what the database now holds.
    _cargar();
}

void PantallaRecibos::_establecerAdjuntando(bool adjuntando)
{
    _adjuntando = adjuntando;
    // The floating button shows its busy look for as long as _adjuntando blocks new attaches.
    _botonAgregar->establecerOcupado(adjuntando);
}

// ---- Full-screen picture ----------------------------------------------------

LienzoImagen::LienzoImagen(const QString &ruta, QWidget *padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("lienzoImagen"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::OpenHandCursor);
    // Touch events must be accepted for the pinch gesture grabbed next to reach event().
    setAttribute(Qt::WA_AcceptTouchEvents);
    grabGesture(Qt::PinchGesture);
    QImageReader lector(ruta);
    // The picture is decoded once, turned by its stored orientation. An unreadable file leaves
    // _imagen null, which paintEvent and acercar both check.
    lector.setAutoTransform(true);
    _imagen = lector.read();
    setAccessibleName(QFileInfo(ruta).fileName());
}

// Scale that fits the whole picture in the view without enlarging it. A 2000x1000 picture in an
// 800x600 view gets min(1, 0.4, 0.6) = 0.4, so 800x400; a 300x200 picture stays at 1.
qreal LienzoImagen::escalaAjuste() const
{
    if (_imagen.isNull() || width() <= 0 || height() <= 0)
        return 1;
    // Never blown up beyond its own size to fit.
    return std::min({1.0, qreal(width()) / _imagen.width(), qreal(height()) / _imagen.height()});
}

// Where the picture lands: its fitted size times _zoom, centred on the view's middle shifted by
// _desplazamiento.
QRectF LienzoImagen::destino() const
{
    const QSizeF tamano = QSizeF(_imagen.size()) * escalaAjuste() * _zoom;
    const QPointF centro = QPointF(width() / 2.0, height() / 2.0) + _desplazamiento;
    return QRectF(centro - QPointF(tamano.width() / 2, tamano.height() / 2), tamano);
}

// Keeps the picture over the view: no panning into empty space.
void LienzoImagen::limitar()
{
    const QSizeF tamano = QSizeF(_imagen.size()) * escalaAjuste() * _zoom;
    // The offset may move at most half of the overflow. A picture 1600 wide in an 800 view allows
    // ±400; a picture narrower than the view allows 0, so it stays centred on that axis.
    const qreal maxX = std::max(0.0, (tamano.width() - width()) / 2);
    const qreal maxY = std::max(0.0, (tamano.height() - height()) / 2);
    _desplazamiento.setX(std::clamp(_desplazamiento.x(), -maxX, maxX));
    _desplazamiento.setY(std::clamp(_desplazamiento.y(), -maxY, maxY));
}

void LienzoImagen::acercar(qreal factor, const QPointF &centro)
{
    if (_imagen.isNull())
        return;
    // nuevo is held between kZoomMinimo and kZoomMaximo, and real is the factor actually applied
    // after that limit, which can be less than the one asked for.
    const qreal nuevo = std::clamp(_zoom * factor, kZoomMinimo, kZoomMaximo);
    const qreal real = nuevo / _zoom;
    // The point under the pointer stays under it.
    const QPointF medio(width() / 2.0, height() / 2.0);
    // The offset is solved so the picture point under centro stays put. In an 800x600 view with no
    // offset, zooming by 2 at (600,300) gives (200,0) - (200,0)*2 = (-200,0): the picture shifts
    // 200 left and the point that was at x 600 is still at 600.
    _desplazamiento = (centro - medio) - (centro - medio - _desplazamiento) * real;
    _zoom = nuevo;
    limitar();
    update();
}

void LienzoImagen::restablecer()
{
    _zoom = 1;
    _desplazamiento = {};
    update();
}

// Touch pinches and native trackpad zooms both feed acercar. A pinch gives a per-update factor; a
// native zoom gives a change, hence 1 + value. Handled gestures are consumed.
bool LienzoImagen::event(QEvent *e)
{
    if (e->type() == QEvent::Gesture) {
        auto *g = static_cast<QGestureEvent *>(e);
        if (auto *pinza = static_cast<QPinchGesture *>(g->gesture(Qt::PinchGesture))) {
            if (pinza->changeFlags() & QPinchGesture::ScaleFactorChanged)
                acercar(pinza->scaleFactor(), mapFromGlobal(pinza->centerPoint().toPoint()));
            return true;
        }
    } else if (e->type() == QEvent::NativeGesture) {
        auto *n = static_cast<QNativeGestureEvent *>(e);
        if (n->gestureType() == Qt::ZoomNativeGesture) {
            acercar(1 + n->value(), n->position());
            return true;
        }
    }
    return QWidget::event(e);
}

void LienzoImagen::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    // An unreadable file shows the broken_image icon, drawn with the icon font, on the black
    // background.
    if (_imagen.isNull()) {
        p.setFont(iconos::fuente(72));
        p.setPen(QColor(0xBD, 0xBD, 0xBD));
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("broken_image"));
        return;
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(destino(), _imagen);
}

void LienzoImagen::wheelEvent(QWheelEvent *e)
{
    // One wheel notch is 120 units, and each notch scales by 1.2: two notches forward give 1.44,
    // one notch back gives 1/1.2.
    const qreal pasos = e->angleDelta().y() / 120.0;
    if (pasos != 0)
        acercar(std::pow(1.2, pasos), e->position());
    e->accept();
}

void LienzoImagen::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton) {
        // _arrastre holds the last pointer position and is set only by the left button, so moves
        // without it do not pan.
        _arrastre = e->position();
        setCursor(Qt::ClosedHandCursor);
    }
}

void LienzoImagen::mouseMoveEvent(QMouseEvent *e)
{
    if (!_arrastre)
        return;
    // Adds the movement since the previous event, then the start point moves on; limitar keeps the
    // result over the view.
    _desplazamiento += e->position() - *_arrastre;
    _arrastre = e->position();
    limitar();
    update();
}

void LienzoImagen::mouseReleaseEvent(QMouseEvent *)
{
    _arrastre.reset();
    setCursor(Qt::OpenHandCursor);
}

void LienzoImagen::mouseDoubleClickEvent(QMouseEvent *e)
{
    // The 1.01 tolerance keeps a zoom of about 1 from counting as zoomed in. Below it, even when
    // zoomed out, a double click zooms 2.5 times at the pointer.
    if (_zoom > 1.01)
        restablecer();
    else
        acercar(2.5, e->position());
}

void LienzoImagen::keyPressEvent(QKeyEvent *e)
{
    // Keyboard zoom works around the view's centre. Arrow keys pan 40 pixels: Left raises the
    // offset, moving the picture right to show more of its left side. Unhandled keys go to the
    // base class.
    const QPointF medio(width() / 2.0, height() / 2.0);
    switch (e->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        acercar(1.25, medio);
        return;
    case Qt::Key_Minus:
        acercar(1 / 1.25, medio);
        return;
    case Qt::Key_0:
        restablecer();
        return;
    case Qt::Key_Left:
        _desplazamiento.rx() += 40;
        break;
    case Qt::Key_Right:
        _desplazamiento.rx() -= 40;
        break;
    case Qt::Key_Up:
        _desplazamiento.ry() += 40;
        break;
    case Qt::Key_Down:
        _desplazamiento.ry() -= 40;
        break;
    default:
        QWidget::keyPressEvent(e);
        return;
    }
    limitar();
    update();
}

void LienzoImagen::resizeEvent(QResizeEvent *e)
{
    // A new size changes both the fit scale and the allowed overflow, so the offset is limited
    // again.
    QWidget::resizeEvent(e);
    limitar();
}

VistaImagenCompleta::VistaImagenCompleta(const QString &ruta, const QString &nombreArchivo, QWidget *padre)
    : Pagina(nombreArchivo, true, padre)
{
    setObjectName(QStringLiteral("vistaImagenCompleta"));
    // The title bar goes black with white text and controls, to match the black canvas under it.
    barraTitulo()->setStyleSheet(QStringLiteral("QWidget#barraTitulo { background: black; } QLabel, QToolButton { color: white; }"
                                                "QToolButton:hover, QToolButton:focus { background: rgba(255, 255, 255, 30); }"));
    _lienzo = new LienzoImagen(ruta);
    establecerCuerpo(_lienzo);
    // Keyboard focus given to the page is handed to the canvas, so zoom and pan keys work as soon
    // as it opens.
    setFocusProxy(_lienzo);
}

// Paints the whole page black, so any area the canvas does not cover matches it.
void VistaImagenCompleta::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
}
