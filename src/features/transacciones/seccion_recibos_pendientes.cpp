/*
 * Shows an "Add receipt" card and, below it, one card per receipt file waiting to be saved. A file
 * arrives from the attach sheet or from `agregarArchivo` and goes through `_comprobarYAgregar`.
 * That function checks the file and reads its size in the background, while `_adjuntando` swaps
 * the icon for a spinner. When the check passes, the file is appended to `_pendientes`, the list
 * is rebuilt and `reciboAgregado` is emitted; when it fails, a toast gives the reason.
 * `establecerGuardando` blocks the sheet and the remove buttons while the owner saves.
 */
#include "features/transacciones/seccion_recibos_pendientes.h"

#include "features/transacciones/piezas_transacciones.h"
#include "features/transacciones/textos_recibos.h"
#include "ui/navegacion/aviso.h"
#include "ui/navegacion/segundo_plano.h"
#include "ui/theme/app_theme.h"
#include "ui/widgets/botones.h"
#include "ui/widgets/indicador_progreso.h"
#include "ui/widgets/tarjeta_app.h"
#include "utilidades/almacen_recibos.h"
#include "ui/navegacion/texto_error.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// What the background check of a chosen file found.
struct Comprobacion {
    // `problema` is set when `comprobarElegido` rejects the file. `tamano` is read only when there
    // is no problem.
    std::optional<ErrorRecibo::Motivo> problema;
    qint64 tamano = 0;
};

} // namespace

SeccionRecibosPendientes::SeccionRecibosPendientes(QWidget *padre) : QWidget(padre)
{
    const Paleta &tema = AppTheme::actual();
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);

    auto *fila = new QWidget;
    auto *lf = new QHBoxLayout(fila);
    lf->setContentsMargins(0, 0, 0, 0);
    lf->setSpacing(12);
    auto *marco = new QWidget;
    // The icon and the progress indicator share this fixed 40×40 frame, and only one is shown at a
    // time, so the row does not shift.
    marco->setFixedSize(40, 40);
    auto *lm = new QHBoxLayout(marco);
    lm->setContentsMargins(0, 0, 0, 0);
    _iconoAgregar = piezas::mosaicoIcono(QStringLiteral("add_a_photo"), tema.primary, 40, 22);
    lm->addWidget(_iconoAgregar);
    _indicador = new IndicadorProgreso(22, 2.5);
    _indicador->hide();
    lm->addWidget(_indicador, 0, Qt::AlignCenter);
    lf->addWidget(marco);
    auto *texto = new QLabel(tr("Add receipt"));
    texto->setFont(AppTheme::fuente(EstiloTexto::titleSmall));
    lf->addWidget(texto, 1);
    _tarjetaAgregar = new TarjetaApp(fila);
    _tarjetaAgregar->setObjectName(QStringLiteral("tarjetaAgregarRecibo"));
    _tarjetaAgregar->setAccessibleName(texto->text());
    _tarjetaAgregar->establecerRelleno(12);
    _tarjetaAgregar->establecerAccion([this] { _mostrarOpciones(); });
    l->addWidget(_tarjetaAgregar);

    auto *lista = new QWidget;
    lista->setObjectName(QStringLiteral("recibosPendientes"));
    _lista = new QVBoxLayout(lista);
    _lista->setContentsMargins(0, 0, 0, 0);
    _lista->setSpacing(0);
    l->addWidget(lista);
}

void SeccionRecibosPendientes::establecerGuardando(bool guardando)
{
    _guardando = guardando;
    _refrescar();
}

void SeccionRecibosPendientes::_mostrarOpciones()
{
    // The sheet does not open while a file is being checked or the owner is saving.
    if (_adjuntando || _guardando)
        return;
    // The sheet's callbacks run only after it has closed, by which time this section may have been
    // destroyed.
    QPointer<SeccionRecibosPendientes> yo(this);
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

void SeccionRecibosPendientes::_adjuntarImagen(FuenteImagen fuente)
{
    QPointer<SeccionRecibosPendientes> yo(this);
    try {
        // The picker may return with the section already destroyed, which is why `yo` is checked
        // afterwards. An empty result adds nothing.
        const std::optional<QString> ruta = Plataforma::actual().elegirImagen(window(), fuente);
        if (yo && ruta)
            _comprobarYAgregar(*ruta, QStringLiteral("imagen"), AlmacenRecibos::nombreParaImagen(*ruta));
    } catch (const std::exception &e) {
        // A picker failure is shown as a toast only if the section still exists.
        if (yo)
            Aviso::mostrar(this, tr("Error saving: %1").arg(textoErrorPantalla(e)));
    }
}

void SeccionRecibosPendientes::_adjuntarPdf()
{
    QPointer<SeccionRecibosPendientes> yo(this);
    try {
        const std::optional<QString> ruta = Plataforma::actual().elegirArchivo(window(), tr("Choose a PDF file"), true);
        if (yo && ruta)
            _comprobarYAgregar(*ruta, QStringLiteral("pdf"), AlmacenRecibos::nombreParaPdf(QFileInfo(*ruta).fileName()));
    } catch (const std::exception &e) {
        if (yo)
            Aviso::mostrar(this, tr("Error saving: %1").arg(textoErrorPantalla(e)));
    }
}

void SeccionRecibosPendientes::agregarArchivo(const QString &ruta)
{
    const QFileInfo info(ruta);
    // The suffix decides the type, without regard to case, so "PDF" and "pdf" both count. Any
    // other suffix is treated as an image.
    if (info.suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0)
        _comprobarYAgregar(ruta, QStringLiteral("pdf"), AlmacenRecibos::nombreParaPdf(info.fileName()));
    else
        _comprobarYAgregar(ruta, QStringLiteral("imagen"), AlmacenRecibos::nombreParaImagen(ruta));
}

void SeccionRecibosPendientes::_comprobarYAgregar(const QString &ruta, const QString &tipo, const QString &nombre)
{
    // The spinner shows before the work starts. Every outcome below sets it back to false.
    _establecerAdjuntando(true);
    enSegundoPlano<Comprobacion>(
        this,
        [ruta, tipo] {
            Comprobacion c;
            // Runs off the UI thread: the file check and its size read never block the screen.
            c.problema = AlmacenRecibos::comprobarElegido(ruta, tipo);
            if (!c.problema)
                c.tamano = QFileInfo(ruta).size();
            return c;
        },
        [this, ruta, tipo, nombre](Comprobacion c) {
            _establecerAdjuntando(false);
            if (c.problema) {
                // A rejected file adds nothing. The toast names the reason and the file name.
                Aviso::mostrar(this, tr("Error saving: %1").arg(textos_recibos::motivo(*c.problema, QFileInfo(ruta).fileName())));
                return;
            }
            // The new entry is appended at the end, so `last()` is the one announced.
            _pendientes << ReciboPendiente{ruta, tipo, nombre, c.tamano};
            _refrescar();
            emit reciboAgregado(_pendientes.last());
        },
        [this](const QString &error) {
            _establecerAdjuntando(false);
            Aviso::mostrar(this, tr("Error saving: %1").arg(error));
        });
}

void SeccionRecibosPendientes::_establecerAdjuntando(bool adjuntando)
{
    _adjuntando = adjuntando;
    _iconoAgregar->setVisible(!adjuntando);
    _indicador->setVisible(adjuntando);
}

void SeccionRecibosPendientes::_refrescar()
{
    // The list is rebuilt from scratch. The old rows are removed with `deleteLater` because this
    // runs from a remove button's click, and that button is one of the rows being removed.
    while (QLayoutItem *item = _lista->takeAt(0)) {
        if (QWidget *w = item->widget())
            w->deleteLater();
        delete item;
    }
    const Paleta &tema = AppTheme::actual();
    for (int i = 0; i < _pendientes.size(); ++i) {
        const ReciboPendiente &p = _pendientes[i];
        auto *fila = new QWidget;
        auto *lf = new QHBoxLayout(fila);
        lf->setContentsMargins(0, 0, 0, 0);
        lf->setSpacing(12);
        const bool imagen = p.tipo == QLatin1String("imagen");
        lf->addWidget(piezas::mosaicoIcono(imagen ? QStringLiteral("image") : QStringLiteral("picture_as_pdf"),
                                           imagen ? tema.primary : tema.error, 40, 22));
        auto *textos = new QVBoxLayout;
        textos->setSpacing(2);
        auto *nombre = new QLabel;
        nombre->setObjectName(QStringLiteral("nombrePendiente"));
        nombre->setMinimumWidth(40);
        // Long names are cut at 420 px with an ellipsis. The tooltip keeps the full name.
        nombre->setText(nombre->fontMetrics().elidedText(p.nombre, Qt::ElideRight, 420));
        nombre->setToolTip(p.nombre);
        textos->addWidget(nombre);
        auto *tamano = new QLabel(piezas::formatearTamano(p.tamano));
        tamano->setObjectName(QStringLiteral("tamanoPendiente"));
        tamano->setProperty("rol", QStringLiteral("secundario"));
        tamano->setFont(AppTheme::fuente(EstiloTexto::bodySmall));
        textos->addWidget(tamano);
        lf->addLayout(textos, 1);
        auto *quitar = botones::icono(QStringLiteral("close"), tr("Remove"));
        quitar->setObjectName(QStringLiteral("botonQuitarPendiente"));
        quitar->setFixedSize(40, 40);
        // The button is disabled during a save. `establecerGuardando` rebuilds the rows so this
        // state is applied again.
        quitar->setEnabled(!_guardando);
        // Each button captures its row index. The list is rebuilt after every removal so the
        // indexes match the current order, and the bounds check ignores a stale click.
        connect(quitar, &QToolButton::clicked, this, [this, i] {
            if (_guardando || i >= _pendientes.size())
                return;
            _pendientes.removeAt(i);
            _refrescar();
        });
        lf->addWidget(quitar);
        auto *tarjeta = new TarjetaApp(fila);
        tarjeta->setObjectName(QStringLiteral("tarjetaPendiente"));
        tarjeta->establecerRelleno(10);
        _lista->addWidget(tarjeta);
    }
}
