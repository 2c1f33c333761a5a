/*
 * Builds the backup screen as three cards: the automatic-backup folder, a manual export and a
 * restore with its undo. _construir rebuilds the whole body on each change of folder or of the
 * automatic-failure notice. Export, validation and replacement each run on a worker through
 * enSegundoPlano, with success and error callbacks back on the screen. The _exportando and
 * _importando flags, set through fijarExportando and fijarImportando, block a second run and drive
 * the busy buttons, and each rebuild applies them again. A restore or an undo goes confirm,
 * choose, validate on a worker, suspend the database, replace on a worker, resume and announce
 * every table, then a closing dialog and the page's close.
 */
#include "features/configuracion/pantalla_copia_seguridad.h"

#include "database/base_datos.h"
#include "database/notificador_libro.h"
#include "preferencias/preferencias_backup.h"
#include "ui/navegacion/aviso.h"
#include "ui/navegacion/dialogos.h"
#include "ui/navegacion/segundo_plano.h"
#include "ui/plataforma/plataforma.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/colores.h"
#include "ui/theme/iconos.h"
#include "ui/widgets/boton_progreso.h"
#include "ui/widgets/botones.h"
#include "ui/widgets/etiqueta_linea.h"
#include "ui/widgets/etiquetas.h"
#include "ui/widgets/fila_interruptor.h"
#include "ui/widgets/interruptor.h"
#include "ui/widgets/mosaico_icono.h"
#include "ui/widgets/tarjeta_app.h"
#include "utilidades/fechas.h"
#include "utilidades/reloj.h"
#include "ui/navegacion/texto_error.h"

#include <QDebug>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <memory>

namespace {

// The head of a card: icon tile and title, with whatever goes beside them.
QHBoxLayout *cabecera(const QString &icono, const QColor &color, const QString &titulo, const QString &nombreTitulo, QColor colorTitulo = {})
{
    auto *fila = new QHBoxLayout;
    fila->setSpacing(12);
    fila->addWidget(new MosaicoIcono(icono, color, 44, 24), 0, Qt::AlignTop);
    auto *t = etiquetas::titulo(titulo, EstiloTexto::titleMedium, nombreTitulo);
    // A default QColor is invalid, so callers that leave colorTitulo out keep the label's own
    // colour; only the restore card passes one.
    if (colorTitulo.isValid())
        t->setStyleSheet(QStringLiteral("color: %1;").arg(colores::css(colorTitulo)));
    fila->addWidget(t, 1, Qt::AlignVCenter);
    return fila;
}

QWidget *columna(QVBoxLayout **layout)
{
    // The caller gets the widget as the return value and fills it through *layout; the widget then
    // becomes a card's contents.
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    *layout = l;
    return w;
}

// Outlined in the error colour: the actions that remove or replace.
void pintarContornoError(QPushButton *b)
{
    const Paleta &tema = AppTheme::actual();
    // A multi-argument arg() replaces every %1, %2 and %3 in the sheet, so the border and the text
    // share the error colour, hover adds an 8% tint of it, and the disabled state turns both to
    // onSurfaceVariant.
    b->setStyleSheet(QStringLiteral("QPushButton { border: 1.5px solid %1; color: %1; border-radius: 12px; padding: 12px 20px; background: transparent; }"
                                    " QPushButton:hover { background: %2; }"
                                    " QPushButton:focus { border: 2px solid %1; }"
                                    " QPushButton:disabled { border-color: %3; color: %3; }")
                         .arg(colores::css(tema.error), colores::css(colores::conAlfa(tema.error, 0.08)), colores::css(tema.onSurfaceVariant)));
}

// The tonal look: the secondary container colour, no border.
void pintarTonal(QPushButton *b)
{
    const Paleta &tema = AppTheme::actual();
    // Hover mixes 8% of the text colour into the container colour; focus adds a primary border,
    // since the normal state has none.
    b->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 12px; padding: 12px 20px; }"
                                    " QPushButton:hover { background: %3; }"
                                    " QPushButton:focus { border: 2px solid %4; }")
                         .arg(colores::css(tema.secondaryContainer), colores::css(tema.onSecondaryContainer),
                              colores::css(colores::mezclar(tema.secondaryContainer, tema.onSecondaryContainer, 0.08)), colores::css(tema.primary)));
}

// Dismissed only by its button: the screen must close after it so the
// dashboard reads the restored file.
class DialogoRestaurada : public dialogos::DialogoApp {
public:
    using DialogoApp::DialogoApp;
    // Escape and closing the window both reach reject(), which does nothing here; only accepting
    // through the dialog's own button ends it.
    void reject() override {}
};

// The result one worker hands back: copiaGuardada is the ledger copy a successful replacement
// kept, rechazo is set only when the copy was refused, detalle is the message that goes to the
// log, and objetos are the names textoRechazo shows. A default value means the check passed.
struct ResultadoRestauracion {
    QString copiaGuardada;
    std::optional<MotivoCopiaNoValida> rechazo;
    QString detalle;
    QStringList objetos;
};

} // namespace

PantallaCopiaSeguridad::PantallaCopiaSeguridad(QWidget *padre) : Pagina(tr("Backup"), true, padre)
{
    setObjectName(QStringLiteral("pantallaCopiaSeguridad"));
    // Loads the saved folder and then builds, so the first body already shows whether automatic
    // backup is on.
    _cargarCarpeta();
    // The start's copy may end while the screen is open.
    connect(&NotificadorBackup::instancia(), &NotificadorBackup::falloCambiado, this, [this] {
        // While an export or an import is busy the rebuild is skipped, and the screen keeps the
        // buttons that show the run.
        if (!_importando && !_exportando)
            _construir();
    });
}

// Static, so it builds a standalone widget. The title carries the day of the failure, the
// paragraph the cause from textoFallo, and the tooltip the raw detail.
QWidget *PantallaCopiaSeguridad::avisoFallo(const FalloBackup &fallo)
{
    const Paleta &tema = AppTheme::actual();
    auto *caja = new QWidget;
    caja->setObjectName(QStringLiteral("falloAutomatico"));
    auto *fila = new QHBoxLayout(caja);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(8);
    fila->addWidget(iconos::etiqueta(QStringLiteral("error"), 18, tema.error), 0, Qt::AlignTop);
    auto *textos = new QVBoxLayout;
    textos->setSpacing(2);
    auto *titulo = etiquetas::texto(tr("The last automatic backup failed (%1).").arg(fechas::formatear(fallo.dia, QStringLiteral("yMMMd"))),
                                    EstiloTexto::labelLarge, QStringLiteral("tituloFalloAutomatico"), true);
    titulo->setWordWrap(true);
    titulo->setStyleSheet(QStringLiteral("color: %1;").arg(colores::css(tema.error)));
    textos->addWidget(titulo);
    auto *causa = etiquetas::parrafo(ServicioBackup::textoFallo(fallo), EstiloTexto::bodySmall, QStringLiteral("textoFalloAutomatico"));
    causa->setToolTip(fallo.detalle);
    textos->addWidget(causa);
    fila->addLayout(textos, 1);
    return caja;
}

void PantallaCopiaSeguridad::_cargarCarpeta()
{
    // A failure to read the preference counts as no folder: the card then shows automatic backup
    // as off, and the error only goes to the log.
    try {
        _carpeta = PreferenciasBackup().obtenerCarpeta();
    } catch (const std::exception &e) {
        _carpeta.reset();
        qDebug().noquote() << "[Backup] No se pudo leer la carpeta:" << textoDeError(e);
    }
    // The body is built in every case, so the screen never stays empty.
    _construir();
}

// Each call builds a new body and hands it to mostrarContenidoDesplazable. The button pointers are
// set again on every call, and later lookups find widgets by the object names given here.
void PantallaCopiaSeguridad::_construir()
{
    const Paleta &tema = AppTheme::actual();
    auto *cuerpo = new QWidget;
    auto *l = new QVBoxLayout(cuerpo);
    l->setContentsMargins(16, 16, 16, 24);
    l->setSpacing(16);

    // 1. Automatic backup.
    {
        // activo follows only whether a folder is stored. It chooses the icon colour, the badge,
        // the path line, the failure notice, the first button's label and whether Disable exists.
        const bool activo = _carpeta.has_value();
        QVBoxLayout *c = nullptr;
        QWidget *contenido = columna(&c);
        QHBoxLayout *cab = cabecera(QStringLiteral("update"), activo ? tema.primary : tema.onSurfaceVariant, tr("Automatic backup"),
                                    QStringLiteral("tituloAutomatico"));
        if (activo) {
            auto *insignia = etiquetas::texto(tr("Active"), EstiloTexto::labelSmall, QStringLiteral("insigniaActivo"), true);
            insignia->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 8px; padding: 3px 8px; }")
                                        .arg(colores::css(tema.onPrimary), colores::css(tema.primary)));
            cab->addWidget(insignia, 0, Qt::AlignVCenter);
        }
        c->addLayout(cab);
        if (activo) {
            auto *ruta = new EtiquetaLinea(*_carpeta);
            ruta->setObjectName(QStringLiteral("rutaCarpeta"));
            ruta->setFont(AppTheme::fuente(EstiloTexto::bodySmall));
            ruta->setStyleSheet(QStringLiteral("color: %1;").arg(colores::css(tema.primary)));
            c->addWidget(ruta);
        }
        // Said here until a later start copies again.
        if (activo) {
            // The failure notice appears only while a folder is set; with automatic backup off
            // there is nothing to report.
            if (const std::optional<FalloBackup> fallo = ServicioBackup::ultimoFallo())
                c->addWidget(avisoFallo(*fallo));
        }
        c->addWidget(etiquetas::parrafo(tr("Every time you open the app, a copy will be saved in the folder you choose. "
                                           "The last 7 copies are kept automatically."),
                                        EstiloTexto::bodyMedium, QStringLiteral("textoAutomatico")));
        auto *botones = new QHBoxLayout;
        botones->setSpacing(8);
        // The first button both chooses a folder and replaces one, so only its label depends on
        // activo.
        auto *elegir = botones::relleno(activo ? tr("Change folder") : tr("Choose folder"));
        elegir->setObjectName(QStringLiteral("botonElegirCarpeta"));
        elegir->setIcon(iconos::icono(QStringLiteral("folder_open"), 20, tema.botonRellenoTexto));
        connect(elegir, &QPushButton::clicked, this, &PantallaCopiaSeguridad::_elegirCarpeta);
        botones->addWidget(elegir);
        if (activo) {
            auto *desactivar = botones::contorno(tr("Disable"));
            desactivar->setObjectName(QStringLiteral("botonDesactivar"));
            pintarContornoError(desactivar);
            connect(desactivar, &QPushButton::clicked, this, &PantallaCopiaSeguridad::_desactivarAuto);
            botones->addWidget(desactivar);
        }
        botones->addStretch();
        c->addLayout(botones);
        auto *tarjeta = new TarjetaApp(contenido);
        tarjeta->setObjectName(QStringLiteral("tarjetaAutomatico"));
        tarjeta->setProperty("activa", activo);
        if (activo) {
            // An active card takes 8% of the primary colour over the card colour, and a
            // half-transparent primary border.
            tarjeta->establecerFondo(colores::mezclar(tema.tarjeta, tema.primary, 0.08));
            tarjeta->establecerBorde(colores::conAlfa(tema.primary, 0.5));
        }
        l->addWidget(tarjeta);
    }

    // 2. Manual export.
    {
        QVBoxLayout *c = nullptr;
        QWidget *contenido = columna(&c);
        c->addLayout(cabecera(QStringLiteral("upload"), tema.secondary, tr("Export data"), QStringLiteral("tituloExportar")));
        c->addWidget(etiquetas::parrafo(tr("Save a copy of all your data as a .db file. You can keep it on an external drive, "
                                           "in a synced cloud folder, or in any folder on this computer."),
                                        EstiloTexto::bodyMedium, QStringLiteral("textoExportar")));
        auto *filaRecibos = new FilaInterruptor(QStringLiteral("receipt_long"), tr("Include receipts"),
                                                tr("Also save the photos and PDFs attached to your transactions, in one .tar file."));
        filaRecibos->setObjectName(QStringLiteral("filaRecibos"));
        filaRecibos->interruptor()->setObjectName(QStringLiteral("interruptorRecibos"));
        // The switch starts from _conRecibos, so a rebuild keeps the user's choice, and it stays
        // disabled while an export runs.
        filaRecibos->interruptor()->establecer(_conRecibos);
        filaRecibos->interruptor()->setEnabled(!_exportando);
        // Only the member changes here; _exportar reads it when the save name is suggested and
        // copies it when the worker starts.
        connect(filaRecibos->interruptor(), &QAbstractButton::toggled, this, [this](bool valor) { _conRecibos = valor; });
        c->addWidget(filaRecibos);
        _botonExportar = new BotonProgreso(tr("Export backup"), QStringLiteral("contorno"));
        _botonExportar->setObjectName(QStringLiteral("botonExportar"));
        _botonExportar->setIcon(iconos::icono(QStringLiteral("save"), 20, tema.onSecondaryContainer));
        _botonExportar->establecerColorIndicador(tema.onSecondaryContainer);
        // The tonal sheet set after construction gives the button its look in place of the outline
        // style it was created with.
        pintarTonal(_botonExportar);
        connect(_botonExportar, &QPushButton::clicked, this, &PantallaCopiaSeguridad::_exportar);
        c->addWidget(_botonExportar);
        auto *tarjeta = new TarjetaApp(contenido);
        tarjeta->setObjectName(QStringLiteral("tarjetaExportar"));
        l->addWidget(tarjeta);
    }

    // 3. Restore.
    {
        QVBoxLayout *c = nullptr;
        QWidget *contenido = columna(&c);
        c->addLayout(cabecera(QStringLiteral("download"), tema.error, tr("Import / Restore"), QStringLiteral("tituloImportar"), tema.error));
        c->addWidget(etiquetas::parrafo(tr("Restore your data from a previously saved backup. All current data will be replaced."),
                                        EstiloTexto::bodyMedium, QStringLiteral("textoImportar")));
        // Said where the user decides: which copies bring the receipts back.
        c->addWidget(etiquetas::parrafo(tr("A backup saved with receipts (.tar) also puts back their photos and PDFs; your current receipts "
                                           "are kept beside your data. A .db backup leaves the receipts as they are."),
                                        EstiloTexto::bodySmall, QStringLiteral("textoRecibos")));
        auto *aviso = new QHBoxLayout;
        aviso->setSpacing(8);
        aviso->addWidget(iconos::etiqueta(QStringLiteral("warning"), 18, tema.error), 0, Qt::AlignVCenter);
        auto *textoAviso = etiquetas::texto(tr("Your current data is kept: Undo restore on this screen puts it back."),
                                            EstiloTexto::bodySmall, QStringLiteral("textoIrreversible"), true);
        textoAviso->setStyleSheet(QStringLiteral("color: %1;").arg(colores::css(tema.error)));
        textoAviso->setWordWrap(true);
        aviso->addWidget(textoAviso, 1);
        c->addLayout(aviso);
        _botonImportar = new BotonProgreso(tr("Import backup"), QStringLiteral("contorno"));
        _botonImportar->setObjectName(QStringLiteral("botonImportar"));
        _botonImportar->setIcon(iconos::icono(QStringLiteral("folder_open"), 20, tema.error));
        _botonImportar->establecerColorIndicador(tema.error);
        pintarContornoError(_botonImportar);
        connect(_botonImportar, &QPushButton::clicked, this, &PantallaCopiaSeguridad::_importar);
        c->addWidget(_botonImportar);
        // The way back, while the last thing done to the ledger is a restore.
        _botonDeshacer = nullptr;
        // copiaParaDeshacer gives an empty path when the current ledger file has no kept copy to
        // return to; then the undo text and button are left out.
        if (!ServicioBackup::copiaParaDeshacer(BaseDatos::instancia().rutaArchivo()).isEmpty()) {
            c->addWidget(etiquetas::parrafo(tr("Your data from before the last restore is kept. Undo puts it back; the data you have now "
                                               "is kept too."),
                                            EstiloTexto::bodySmall, QStringLiteral("textoDeshacer")));
            _botonDeshacer = botones::contorno(tr("Undo restore"));
            _botonDeshacer->setObjectName(QStringLiteral("botonDeshacer"));
            _botonDeshacer->setIcon(iconos::icono(QStringLiteral("undo"), 20, tema.error));
            pintarContornoError(_botonDeshacer);
            connect(_botonDeshacer, &QPushButton::clicked, this, &PantallaCopiaSeguridad::_deshacer);
            c->addWidget(_botonDeshacer);
        }
        auto *tarjeta = new TarjetaApp(contenido);
        tarjeta->setObjectName(QStringLiteral("tarjetaImportar"));
        tarjeta->establecerBorde(colores::conAlfa(tema.error, 0.45));
        tarjeta->establecerFondo(colores::mezclar(tema.tarjeta, tema.error, 0.04));
        l->addWidget(tarjeta);
    }
    l->addStretch();

    // The flags outlive each rebuild; these lines put the busy state back on the new buttons, and
    // disable the undo while a replacement runs.
    _botonExportar->establecerOcupado(_exportando);
    _botonImportar->establecerOcupado(_importando);
    if (_botonDeshacer)
        _botonDeshacer->setEnabled(!_importando);
    mostrarContenidoDesplazable(cuerpo);
}

// Usable before or after a build: each pointer and the switch lookup are checked first. The switch
// has no member pointer, so it is found by its object name.
void PantallaCopiaSeguridad::fijarExportando(bool valor)
{
    _exportando = valor;
    if (_botonExportar)
        _botonExportar->establecerOcupado(valor);
    if (auto *i = findChild<Interruptor *>(QStringLiteral("interruptorRecibos")))
        i->setEnabled(!valor);
}

// The undo is disabled as well, so a second replacement cannot start while one runs; _deshacer
// also checks the flag.
void PantallaCopiaSeguridad::fijarImportando(bool valor)
{
    _importando = valor;
    if (_botonImportar)
        _botonImportar->establecerOcupado(valor);
    if (_botonDeshacer)
        _botonDeshacer->setEnabled(!valor);
}

void PantallaCopiaSeguridad::_elegirCarpeta()
{
    std::optional<QString> elegida;
    try {
        // A thrown error and a cancelled chooser, which gives nullopt, both leave the stored
        // folder and the screen as they were.
        elegida = Plataforma::actual().elegirCarpeta(window(), tr("Select folder for automatic backups"));
    } catch (const std::exception &e) {
        Aviso::mostrar(this, tr("Error: %1").arg(textoErrorPantalla(e)));
        return;
    }
    if (!elegida)
        return;
    try {
        // The folder is stored before _carpeta changes, so a failed save leaves the screen showing
        // the old state.
        PreferenciasBackup().guardarCarpeta(*elegida);
    } catch (const std::exception &e) {
        Aviso::mostrar(this, tr("Error saving: %1").arg(textoErrorPantalla(e)));
        return;
    }
    _carpeta = elegida;
    _construir();
    // The rebuild discards the old button, so focus goes to the new one found by name.
    if (auto *b = findChild<QPushButton *>(QStringLiteral("botonElegirCarpeta")))
        b->setFocus();
}

void PantallaCopiaSeguridad::_desactivarAuto()
{
    try {
        // Same order as choosing: the preference is cleared first, and the screen changes only
        // once that worked.
        PreferenciasBackup().limpiarCarpeta();
    } catch (const std::exception &e) {
        Aviso::mostrar(this, tr("Error saving: %1").arg(textoErrorPantalla(e)));
        return;
    }
    _carpeta.reset();
    _construir();
    if (auto *b = findChild<QPushButton *>(QStringLiteral("botonElegirCarpeta")))
        b->setFocus();
}

void PantallaCopiaSeguridad::_exportar()
{
    // The flag is set before the save dialog opens, so a second click while that dialog is open
    // returns here; every exit below clears it again.
    if (_exportando)
        return;
    fijarExportando(true);
    const QString libro = BaseDatos::instancia().rutaArchivo();
    std::optional<QString> destino;
    try {
        // The suggested name comes from today's date, with the receipts form when receipts are
        // included.
        const QString sugerido = _conRecibos ? ServicioBackup::nombreCopiaConRecibos(Reloj::hoy()) : ServicioBackup::nombreCopia(Reloj::hoy());
        destino = Plataforma::actual().elegirArchivoGuardar(window(), tr("Save backup"), sugerido);
    } catch (const std::exception &e) {
        fijarExportando(false);
        Aviso::mostrar(this, tr("Error: %1").arg(textoErrorPantalla(e)));
        return;
    }
    if (!destino) {
        fijarExportando(false);
        return;
    }
    // Writing the copy over the ledger in use is refused before any worker starts.
    if (ServicioBackup::esArchivoDelLibro(*destino, libro)) {
        fijarExportando(false);
        Aviso::mostrar(this, tr("Error: %1").arg(tr("that file is your data in use; choose another name.")), 8000);
        return;
    }
    // Plain copies go into the worker lambda, so the worker reads no member of the screen while it
    // runs.
    const QString ruta = *destino;
    const bool conRecibos = _conRecibos;
    enSegundoPlano<bool>(
        this,
        [libro, ruta, conRecibos] {
            if (conRecibos)
                ServicioBackup::exportarConRecibos(libro, ruta);
            else
                ServicioBackup::exportar(libro, ruta);
            // The bool carries nothing; the success callback ignores it.
            return true;
        },
        [this](bool) {
            fijarExportando(false);
            const Paleta &tema = AppTheme::actual();
            Aviso *a = Aviso::mostrar(this, tr("Backup saved successfully"));
            // The success notice is restyled in the primary colours, unlike the error notices.
            a->setStyleSheet(QStringLiteral("QLabel#aviso { background: %1; color: %2; border-radius: 8px; padding: 14px 16px; font-size: 14px; }")
                                 .arg(colores::css(tema.primary), colores::css(tema.onPrimary)));
        },
        [this](const QString &error) {
            fijarExportando(false);
            Aviso::mostrar(this, tr("Error: %1").arg(error), 8000);
        });
}

// Returned unshown; each caller wraps it in a unique_ptr, so it is deleted when the caller's scope
// ends.
dialogos::DialogoApp *PantallaCopiaSeguridad::crearDialogoConfirmacion()
{
    auto *d = new dialogos::DialogoApp(tr("Restore backup?"), window());
    d->setObjectName(QStringLiteral("dialogoConfirmarRestaurar"));
    auto *texto = etiquetas::parrafo(tr("All your current data will be replaced by the selected backup. Your current data is kept, "
                                        "and Undo restore on the Backup screen puts it back. Do you want to continue?"),
                                     EstiloTexto::bodyMedium, QStringLiteral("textoConfirmarRestaurar"));
    d->establecerContenido(texto);
    auto *cancelar = d->agregarBoton(botones::texto(tr("Cancel")), false, true);
    cancelar->setObjectName(QStringLiteral("botonCancelar"));
    // Only the danger button accepts; any other way out gives a result that is not Accepted, and
    // the restore stops.
    auto *importar = d->agregarBoton(botones::peligro(tr("Import backup")), true);
    importar->setObjectName(QStringLiteral("botonConfirmarImportar"));
    return d;
}

dialogos::DialogoApp *PantallaCopiaSeguridad::crearDialogoDeshacer()
{
    auto *d = new dialogos::DialogoApp(tr("Undo restore?"), window());
    d->setObjectName(QStringLiteral("dialogoConfirmarDeshacer"));
    d->establecerContenido(etiquetas::parrafo(tr("Your data will go back to how it was before the last restore. What you have now is kept "
                                                 "as a copy beside it. Do you want to continue?"),
                                              EstiloTexto::bodyMedium, QStringLiteral("textoConfirmarDeshacer")));
    auto *cancelar = d->agregarBoton(botones::texto(tr("Cancel")), false, true);
    cancelar->setObjectName(QStringLiteral("botonCancelar"));
    auto *deshacer = d->agregarBoton(botones::peligro(tr("Undo restore")), true);
    deshacer->setObjectName(QStringLiteral("botonConfirmarDeshacer"));
    return d;
}

// deshecha only picks the title and the first paragraph; the kept-copy lines depend on
// copiaGuardada alone.
dialogos::DialogoApp *PantallaCopiaSeguridad::crearDialogoRestaurada(const QString &copiaGuardada, bool deshecha)
{
    auto *d = new DialogoRestaurada(deshecha ? tr("Restore undone") : tr("Backup restored"), window());
    d->setObjectName(QStringLiteral("dialogoCopiaRestaurada"));
    // With the close button gone and reject() ignored, the button below is the only way out of
    // this dialog.
    d->setWindowFlag(Qt::WindowCloseButtonHint, false);
    auto *contenido = new QWidget;
    auto *l = new QVBoxLayout(contenido);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    l->addWidget(etiquetas::parrafo(deshecha ? tr("Your data is back as it was before the restore. You will return to the dashboard to load it.")
                                             : tr("Your data was restored successfully. You will return to the dashboard to load the restored backup."),
                                    EstiloTexto::bodyMedium, QStringLiteral("textoRestaurada")));
    // An empty copiaGuardada means no kept copy to report, and only the first paragraph shows.
    if (!copiaGuardada.isEmpty()) {
        auto *guardada = etiquetas::parrafo(tr("Your data from before the restore was kept as %1 in %2.")
                                                .arg(QFileInfo(copiaGuardada).fileName(), QFileInfo(copiaGuardada).absolutePath()),
                                            EstiloTexto::bodySmall, QStringLiteral("textoCopiaGuardada"));
        guardada->setTextInteractionFlags(Qt::TextSelectableByMouse);
        l->addWidget(guardada);
        // A backup with receipts also kept the receipts folder it replaced.
        const QFileInfo recibos(ServicioBackup::recibosGuardados(copiaGuardada));
        // The receipts line appears only for a real directory beside the kept copy; a missing
        // path, a plain file or a symbolic link shows nothing.
        if (recibos.isDir() && !recibos.isSymLink()) {
            auto *r = etiquetas::parrafo(tr("Your receipts from before the restore were kept in the folder %1.").arg(recibos.fileName()),
                                         EstiloTexto::bodySmall, QStringLiteral("textoRecibosGuardados"));
            r->setTextInteractionFlags(Qt::TextSelectableByMouse);
            l->addWidget(r);
        }
    }
    d->establecerContenido(contenido);
    auto *volver = d->agregarBoton(botones::relleno(tr("Back to dashboard")), true, true);
    volver->setObjectName(QStringLiteral("botonVolverPanel"));
    return d;
}

// Only the code, schema, missing-part and forbidden-name reasons use the names. For example, four
// objects a, b, c, d give "a, b, c, …", and two give "a, b".
QString PantallaCopiaSeguridad::textoRechazo(MotivoCopiaNoValida motivo, const QStringList &objetos)
{
    // A few names are enough to tell what is wrong.
    QString nombres = objetos.mid(0, 3).join(QStringLiteral(", "));
    if (objetos.size() > 3)
        nombres += QStringLiteral(", …");
    switch (motivo) {
    case MotivoCopiaNoValida::noLegible:
        return tr("The file could not be read. Nothing was changed.");
    case MotivoCopiaNoValida::noEsBaseDatos:
        return tr("This file is not an Ordavi Finance backup. Nothing was changed.");
    case MotivoCopiaNoValida::danada:
        return tr("This backup is damaged and cannot be restored. Nothing was changed.");
    case MotivoCopiaNoValida::otraAplicacion:
        return tr("This database belongs to another application. Nothing was changed.");
    case MotivoCopiaNoValida::versionNoValida:
        return tr("This backup was made by a newer or unknown version of the app. Nothing was changed.");
    case MotivoCopiaNoValida::libroEnUso:
        return tr("Another program is writing your data right now. Close it and try again. Nothing was changed.");
    case MotivoCopiaNoValida::codigoAjeno:
        return tr("This backup contains database code this app does not write (%1); it could change or delete your data. "
                  "Nothing was changed.").arg(nombres);
    case MotivoCopiaNoValida::esquemaDistinto:
        return tr("This backup's tables do not match this version of the app (%1). Nothing was changed.").arg(nombres);
    case MotivoCopiaNoValida::incompleta:
        // A missing-part refusal without names reads as a cut-short file rather than with an empty
        // list.
        if (objetos.isEmpty())
            return tr("This backup is cut short and cannot be restored. Nothing was changed.");
        return tr("This backup is missing %1 and cannot be restored. Nothing was changed.").arg(nombres);
    case MotivoCopiaNoValida::nombreNoPermitido:
        return tr("This backup holds a file it may not hold (%1); it could write outside your data. Nothing was changed.").arg(nombres);
    }
    // Reached only for a value outside the enumerators; the caller then shows "Error: " with no
    // text.
    return {};
}

void PantallaCopiaSeguridad::_importar()
{
    if (_importando)
        return;
    {
        // Confirmation comes first, before the flag is set; the dialog is deleted at the end of
        // this block, before the file chooser opens.
        std::unique_ptr<dialogos::DialogoApp> d(crearDialogoConfirmacion());
        if (dialogos::ejecutar(d.get()) != QDialog::Accepted)
            return;
    }
    // Set before the chooser, so a click on import or undo while it is open does nothing; the
    // cancel and error paths clear it.
    fijarImportando(true);
    std::optional<QString> elegido;
    try {
        elegido = Plataforma::actual().elegirArchivo(window(), tr("Select backup file"), false);
    } catch (const std::exception &e) {
        fijarImportando(false);
        Aviso::mostrar(this, tr("Error: %1").arg(textoErrorPantalla(e)));
        return;
    }
    if (!elegido) {
        fijarImportando(false);
        return;
    }
    // With deshacer false, the chosen file is both what is validated and what replaces the ledger.
    _comprobarYReemplazar(*elegido, BaseDatos::instancia().rutaArchivo(), false);
}

void PantallaCopiaSeguridad::_deshacer()
{
    if (_importando)
        return;
    const QString libro = BaseDatos::instancia().rutaArchivo();
    // The kept copy is looked up again at click time; if it is gone, nothing happens and no dialog
    // shows.
    const QString copia = ServicioBackup::copiaParaDeshacer(libro);
    if (copia.isEmpty())
        return;
    {
        std::unique_ptr<dialogos::DialogoApp> d(crearDialogoDeshacer());
        if (dialogos::ejecutar(d.get()) != QDialog::Accepted)
            return;
    }
    fijarImportando(true);
    // The kept copy goes through the same validation as a file the user chose.
    _comprobarYReemplazar(copia, libro, true);
}

void PantallaCopiaSeguridad::_comprobarYReemplazar(const QString &elegido, const QString &libro, bool deshacer)
{
    const QString ruta = elegido;
    // Checked before anything is closed or replaced.
    enSegundoPlano<ResultadoRestauracion>(
        this,
        [ruta] {
            try {
                ServicioBackup::validar(ruta);
                return ResultadoRestauracion{};
            } catch (const ErrorCopiaNoValida &e) {
                return ResultadoRestauracion{{}, e.motivo(), e.mensaje(), e.objetos()};
            }
        },
        [this, ruta, libro, deshacer](const ResultadoRestauracion &r) {
            // On a refusal the flag is cleared here; on success it stays set through _reemplazar
            // until _trasReemplazar.
            if (r.rechazo) {
                fijarImportando(false);
                _rechazar(*r.rechazo, r.detalle, r.objetos);
                return;
            }
            _reemplazar(ruta, libro, deshacer);
        },
        [this](const QString &error) {
            fijarImportando(false);
            Aviso::mostrar(this, tr("Error: %1").arg(error), 8000);
        });
}

void PantallaCopiaSeguridad::_reemplazar(const QString &elegido, const QString &libro, bool deshacer)
{
    // Closed here, on the thread that uses it, and kept closed until the
    // file is replaced, so nothing reopens the old file under the new one;
    // the page stays until then. The dashboard's next read opens the
    // restored one.
    BaseDatos::instancia().suspender();
    ocupar(tr("Restoring… please wait"));
    // The time is read once, on the screen's thread, and passed to the service as the moment of
    // the replacement.
    const QDateTime ahora = Reloj::ahora();
    enSegundoPlano<ResultadoRestauracion>(
        this,
        [elegido, libro, ahora, deshacer] {
            try {
                // An undo ignores elegido and passes only the ledger to deshacerRestauracion; a
                // restore replaces the ledger with elegido. Both return the path of the copy they
                // kept.
                return ResultadoRestauracion{deshacer ? ServicioBackup::deshacerRestauracion(libro, ahora)
                                                      : ServicioBackup::restaurar(elegido, libro, ahora),
                                             std::nullopt, {}, {}};
            } catch (const ErrorCopiaNoValida &e) {
                return ResultadoRestauracion{{}, e.motivo(), e.mensaje(), e.objetos()};
            }
        },
        [this, deshacer](const ResultadoRestauracion &r) {
            // Every outcome, refused, successful or failed, first resumes the database and frees
            // the page, so no notice or dialog appears while it is closed.
            _trasReemplazar();
            if (r.rechazo) {
                _rechazar(*r.rechazo, r.detalle, r.objetos);
                return;
            }
            _alRestaurar(r.copiaGuardada, deshacer);
        },
        [this](const QString &error) {
            _trasReemplazar();
            Aviso::mostrar(this, tr("Error: %1").arg(error), 8000);
        });
}

// The database is resumed before the announcement, so listeners that read the tables find it open;
// then the overlay goes and the flag clears.
void PantallaCopiaSeguridad::_trasReemplazar()
{
    BaseDatos::instancia().reanudar();
    // Every table may differ now.
    NotificadorLibro::instancia().anunciarTodo();
    liberar();
    fijarImportando(false);
}

void PantallaCopiaSeguridad::_rechazar(MotivoCopiaNoValida motivo, const QString &detalle, const QStringList &objetos)
{
    // The service's detail goes only to the log; the user reads the text that textoRechazo builds
    // from the reason.
    qDebug().noquote() << "[Backup] Copia rechazada:" << detalle;
    Aviso::mostrar(this, tr("Error: %1").arg(textoRechazo(motivo, objetos)), 8000);
}

void PantallaCopiaSeguridad::_alRestaurar(const QString &copiaGuardada, bool deshecha)
{
    // The modal dialog runs while the page waits for it, and the page may be deleted meanwhile;
    // the guard lets the close below happen only if it still exists.
    QPointer<PantallaCopiaSeguridad> yo(this);
    {
        std::unique_ptr<dialogos::DialogoApp> d(crearDialogoRestaurada(copiaGuardada, deshecha));
        dialogos::ejecutar(d.get());
    }
    // The dashboard below reloads when this page closes, from the restored file.
    if (yo)
        cerrar(true);
}
