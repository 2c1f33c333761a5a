/*
 * Builds the screen that takes over the app when the ledger could not be opened, choosing its
 * texts from the failure cause. The constructor stacks an icon, a card saying what happened and
 * what to do, a collapsed card with the raw error text and, only for causes where the file itself
 * is at fault, a card offering to put a copy back. Choosing a copy asks for confirmation, disables
 * the copy buttons and runs ServicioBackup::recuperar in the background. A refused copy or an
 * error re-enables the buttons and shows the reason, while success hands control to the
 * alRecuperar callback. The three static functions hold no state and can be called on their own.
 */
#include "features/configuracion/pantalla_error_inicio.h"

#include "backup/servicio_backup.h"
#include "features/configuracion/pantalla_copia_seguridad.h"
#include "preferencias/preferencias_backup.h"
#include "ui/navegacion/dialogos.h"
#include "ui/navegacion/segundo_plano.h"
#include "ui/widgets/botones.h"
#include "ui/widgets/etiquetas.h"
#include "utilidades/fechas.h"
#include "utilidades/reloj.h"

#include "ui/theme/app_theme.h"
#include "ui/theme/iconos.h"
#include "ui/widgets/cuerpo_centrado.h"
#include "ui/widgets/tarjeta_app.h"

#include <QDebug>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <memory>

QString PantallaErrorInicio::textoQuePaso(MotivoFalloApertura motivo)
{
    // Each known cause returns its own sentence; desconocido leaves the switch and gets the
    // general text at the end.
    switch (motivo) {
    case MotivoFalloApertura::bloqueada:
        return tr("Your ledger is in use by another program, so it could not be opened.");
    case MotivoFalloApertura::esCarpeta:
        return tr("A folder stands where your ledger file radorede.db should be.");
    case MotivoFalloApertura::sinPermiso:
        return tr("The app is not allowed to read or write your ledger file radorede.db or its folder.");
    case MotivoFalloApertura::carpetaSinEscritura:
        return tr("The folder that holds your ledger file radorede.db does not let the app create files, so no change could be saved.");
    case MotivoFalloApertura::errorDisco:
        return tr("The disk reported an error while reading or writing your ledger.");
    case MotivoFalloApertura::discoLleno:
        return tr("The disk is full, so your ledger could not be opened.");
    case MotivoFalloApertura::danada:
        return tr("Your ledger file radorede.db is damaged.");
    case MotivoFalloApertura::versionMasNueva:
        return tr("Your ledger was written by a newer version of Ordavi Finance.");
    case MotivoFalloApertura::noEsBaseDatos:
        return tr("The file radorede.db in your documents folder is not an Ordavi Finance ledger.");
    case MotivoFalloApertura::copiaSinEspacio:
        return tr("Your ledger needs an upgrade, but the disk is too full for the safety copy made before it.");
    case MotivoFalloApertura::copiaFallida:
        return tr("Your ledger needs an upgrade, but the safety copy made before it could not be written.");
    case MotivoFalloApertura::desconocido:
        break;
    }
    // Reached only for desconocido. This one text says both what happened and what to do, which is
    // why textoQueHacer gives nothing for the same cause.
    return tr("The application could not start. Please close the app and reopen it. If the problem persists, contact support.");
}

QString PantallaErrorInicio::textoQueHacer(MotivoFalloApertura motivo)
{
    // Mirrors textoQuePaso case by case, giving the step the user can take for each cause.
    switch (motivo) {
    case MotivoFalloApertura::bloqueada:
        return tr("Close the other program (or the other Ordavi Finance window) that has radorede.db open, then open the app again.");
    case MotivoFalloApertura::esCarpeta:
        return tr("Move or rename that folder, then open the app again. Nothing has been changed.");
    case MotivoFalloApertura::sinPermiso:
        return tr("Make sure your user owns the file and may write to it and to its folder, then open the app again.");
    case MotivoFalloApertura::carpetaSinEscritura:
        return tr("Make sure your user may write to that folder (usually your Documents folder), not only to radorede.db, then open the app again. Nothing has been changed.");
    case MotivoFalloApertura::errorDisco:
        return tr("Check the disk, then open the app again. If it keeps happening, copy your backups to another disk and restore the most recent one.");
    case MotivoFalloApertura::discoLleno:
        return tr("Free some disk space, then open the app again.");
    case MotivoFalloApertura::danada:
        return tr("Restore a backup: with the app closed, move the damaged file aside and copy your most recent backup to radorede.db in your documents folder, then open the app again.");
    case MotivoFalloApertura::versionMasNueva:
        return tr("Install the newer version again to open it. The file has not been changed.");
    case MotivoFalloApertura::noEsBaseDatos:
        return tr("Move that file aside or put a backup in its place, then open the app again. The file has not been changed.");
    case MotivoFalloApertura::copiaSinEspacio:
        return tr("Free at least as much disk space as the ledger takes, then open the app again. The file has not been changed.");
    case MotivoFalloApertura::copiaFallida:
        return tr("Make sure you can write to your documents folder, then open the app again. The file has not been changed.");
    case MotivoFalloApertura::desconocido:
        break;
    }
    // Empty for desconocido. The constructor tests for this and then adds no advice label.
    return {};
}

bool PantallaErrorInicio::puedeRecuperar(MotivoFalloApertura motivo)
{
    // Every enumerator is listed with no default, so each cause is placed on one side explicitly.
    // Only damaged, foreign or unknown files return true.
    switch (motivo) {
    case MotivoFalloApertura::danada:
    case MotivoFalloApertura::noEsBaseDatos:
    case MotivoFalloApertura::desconocido:
        return true;
    case MotivoFalloApertura::bloqueada:
    case MotivoFalloApertura::esCarpeta:
    case MotivoFalloApertura::sinPermiso:
    case MotivoFalloApertura::carpetaSinEscritura:
    case MotivoFalloApertura::errorDisco:
    case MotivoFalloApertura::discoLleno:
    case MotivoFalloApertura::versionMasNueva:
    case MotivoFalloApertura::copiaSinEspacio:
    case MotivoFalloApertura::copiaFallida:
        break;
    }
    // Causes about the folder, permissions, the disk, another program, a newer version or the
    // safety copy before an upgrade land here, where replacing the file would not help.
    return false;
}

// `error` is shown word for word only inside the collapsed details. The texts the user reads first
// come from `motivo` alone.
PantallaErrorInicio::PantallaErrorInicio(const QString &error, MotivoFalloApertura motivo, QWidget *padre, std::function<void()> alRecuperar)
    : QWidget(padre), _alRecuperar(std::move(alRecuperar))
{
    setObjectName(QStringLiteral("pantallaErrorInicio"));
    const Paleta &tema = AppTheme::actual();

    // Everything goes into this column, which is later centered by CuerpoCentrado and wrapped in a
    // scroll area so long texts stay reachable in small windows.
    auto *columna = new QWidget;
    auto *l = new QVBoxLayout(columna);
    l->setContentsMargins(24, 24, 24, 24);
    l->setSpacing(16);
    // Together with the stretch at the end, this centers the cards vertically when the window is
    // taller than the content.
    l->addStretch();
    l->addWidget(iconos::etiqueta(QStringLiteral("error"), 64, tema.error), 0, Qt::AlignHCenter);

    auto *mensaje = new QWidget;
    auto *lm = new QVBoxLayout(mensaje);
    lm->setContentsMargins(0, 0, 0, 0);
    lm->setSpacing(12);
    auto *titulo = new QLabel(tr("Failed to Start"));
    titulo->setObjectName(QStringLiteral("tituloError"));
    titulo->setFont(AppTheme::fuente(EstiloTexto::titleLarge));
    titulo->setAlignment(Qt::AlignCenter);
    lm->addWidget(titulo);
    auto *texto = new QLabel(textoQuePaso(motivo));
    texto->setObjectName(QStringLiteral("mensajeError"));
    texto->setProperty("rol", QStringLiteral("secundario"));
    texto->setAlignment(Qt::AlignCenter);
    texto->setWordWrap(true);
    lm->addWidget(texto);
    // The advice label is added only when textoQueHacer returns text, so the unknown cause shows
    // the general text alone.
    if (const QString queHacer = textoQueHacer(motivo); !queHacer.isEmpty()) {
        auto *consejo = new QLabel(queHacer);
        consejo->setObjectName(QStringLiteral("consejoError"));
        consejo->setAlignment(Qt::AlignCenter);
        consejo->setWordWrap(true);
        lm->addWidget(consejo);
    }
    l->addWidget(new TarjetaApp(mensaje));

    auto *detalles = new QWidget;
    auto *ld = new QVBoxLayout(detalles);
    ld->setContentsMargins(0, 0, 0, 0);
    ld->setSpacing(12);
    // The arrow prefix shows whether the details are open. The accessible name carries only the
    // words, so the arrow is not part of what assistive tools announce.
    auto *expandir = new QPushButton(QStringLiteral("▸  ") + tr("Technical details"));
    expandir->setObjectName(QStringLiteral("botonDetalles"));
    expandir->setAccessibleName(tr("Technical details"));
    // The button is checkable so that `toggled` carries the open state. The lambda below keeps the
    // label's visibility and the arrow in step with it.
    expandir->setCheckable(true);
    expandir->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 4px 0; color: %1; font-size: 15px; font-weight: 600; }").arg(tema.texto.name()));
    ld->addWidget(expandir);
    auto *tecnico = new QLabel(error);
    tecnico->setObjectName(QStringLiteral("detalleTecnico"));
    tecnico->setWordWrap(true);
    // The label is selectable by mouse and keyboard and can take focus, so the raw error can be
    // copied out.
    tecnico->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    tecnico->setFocusPolicy(Qt::StrongFocus);
    // Dark themes get the higher surface container and light themes the lower one.
    QColor fondo = tema.oscuro ? tema.surfaceContainerHigh : tema.surfaceContainerLow;
    tecnico->setStyleSheet(QStringLiteral("QLabel { font-family: monospace; font-size: 13px; color: %1; background: %2; border: 1px solid %3; border-radius: 8px; padding: 12px; }")
                               .arg(tema.error.name(), fondo.name(), tema.outline.name()));
    // The label starts hidden, matching the unchecked button.
    tecnico->hide();
    ld->addWidget(tecnico);
    connect(expandir, &QPushButton::toggled, this, [expandir, tecnico](bool abierto) {
        tecnico->setVisible(abierto);
        expandir->setText((abierto ? QStringLiteral("▾  ") : QStringLiteral("▸  ")) + tr("Technical details"));
    });
    l->addWidget(new TarjetaApp(detalles));
    // The recovery card needs both a callback to restart with and a cause that puedeRecuperar
    // accepts. Otherwise the screen offers only its texts.
    if (_alRecuperar && puedeRecuperar(motivo)) {
        std::optional<QString> carpeta;
        // A failure to read the backup-folder preference is only logged. `carpeta` then stays
        // empty, and the search below still runs without a folder.
        try {
            carpeta = PreferenciasBackup().obtenerCarpeta();
        } catch (const std::exception &e) {
            qDebug().noquote() << "[Arranque] No se pudo leer la carpeta de copias:" << textoDeError(e);
        }
        // Looks for candidates relative to the current ledger path and the backup folder:
        // `guardada` for the data from before the last restore, and `copia` for a backup.
        const ServicioBackup::Recuperables r = ServicioBackup::recuperables(BaseDatos::instancia().rutaArchivo(), carpeta);
        // With neither candidate found there is nothing to offer, so no card is added.
        if (!r.guardada.isEmpty() || !r.copia.isEmpty())
            l->addWidget(tarjetaRecuperar(r.guardada, r.copia));
    }
    l->addStretch();

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(new CuerpoCentrado(columna));
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->addWidget(scroll);
}

// Builds the recovery card with one outlined button per non-empty candidate: first the data saved
// before the last restore, then the backup. The layout is kept in `_recuperar` so the `opcion`
// helper can append to it.
QWidget *PantallaErrorInicio::tarjetaRecuperar(const QString &guardada, const QString &copia)
{
    auto *contenido = new QWidget;
    _recuperar = new QVBoxLayout(contenido);
    _recuperar->setContentsMargins(0, 0, 0, 0);
    _recuperar->setSpacing(12);
    _recuperar->addWidget(etiquetas::texto(tr("Put back a copy"), EstiloTexto::titleMedium, QStringLiteral("tituloRecuperar")));
    _recuperar->addWidget(etiquetas::parrafo(tr("Your data can be put back from a copy. The file that does not open is kept aside "
                                                "beside it, never deleted."),
                                             EstiloTexto::bodyMedium, QStringLiteral("textoRecuperar")));
    // Each button shows its full path, with native separators, as a tooltip and passes that path
    // to recuperar on click. Each button's objectName starts with "botonRecuperar", which
    // recuperar relies on to find and disable it.
    const auto opcion = [this](const QString &texto, const QString &nombre, const QString &ruta) {
        auto *b = botones::contorno(texto);
        b->setObjectName(nombre);
        b->setToolTip(QDir::toNativeSeparators(ruta));
        connect(b, &QPushButton::clicked, this, [this, ruta] { recuperar(ruta); });
        _recuperar->addWidget(b);
    };
    if (!guardada.isEmpty())
        opcion(tr("Use your data from before the last restore"), QStringLiteral("botonRecuperarGuardada"), guardada);
    if (!copia.isEmpty()) {
        // "radorede_backup_2025-03-18.db": the day is in the name.
        const QDate dia = QDate::fromString(QFileInfo(copia).completeBaseName().mid(int(qstrlen(ServicioBackup::kPrefijo))), QStringLiteral("yyyy-MM-dd"));
        // A valid date is shown in the short locale form; otherwise the button names the file
        // itself.
        opcion(dia.isValid() ? tr("Use the backup of %1").arg(fechas::formatear(dia, QStringLiteral("yMMMd")))
                             : tr("Use the backup %1").arg(QFileInfo(copia).fileName()),
               QStringLiteral("botonRecuperarCopia"), copia);
    }
    // This label stays empty and hidden until a restore is refused or fails; recuperar fills it
    // then.
    _errorRecuperar = etiquetas::parrafo(QString(), EstiloTexto::bodySmall, QStringLiteral("errorRecuperar"));
    _errorRecuperar->setStyleSheet(QStringLiteral("color: %1;").arg(AppTheme::actual().error.name()));
    _errorRecuperar->hide();
    _recuperar->addWidget(_errorRecuperar);
    auto *tarjeta = new TarjetaApp(contenido);
    tarjeta->setObjectName(QStringLiteral("tarjetaRecuperar"));
    return tarjeta;
}

// Asks for confirmation, then replaces the ledger with the chosen file off the UI thread. The
// option buttons stay disabled while the work runs, so a second click cannot start another
// restore.
void PantallaErrorInicio::recuperar(const QString &elegida)
{
    {
        // The dialog lives in this inner scope so it is destroyed before the background work
        // starts.
        auto d = std::make_unique<dialogos::DialogoApp>(tr("Put back this copy?"), window());
        d->setObjectName(QStringLiteral("dialogoConfirmarRecuperar"));
        d->establecerContenido(etiquetas::parrafo(tr("Your data will be replaced by the copy %1. The file that does not open is kept "
                                                     "aside beside it, never deleted. Do you want to continue?")
                                                      .arg(QFileInfo(elegida).fileName()),
                                                  EstiloTexto::bodyMedium, QStringLiteral("textoConfirmarRecuperar")));
        d->agregarBoton(botones::texto(tr("Cancel")), false, true)->setObjectName(QStringLiteral("botonCancelar"));
        d->agregarBoton(botones::peligro(tr("Put back")), true)->setObjectName(QStringLiteral("botonConfirmarRecuperar"));
        // Anything but acceptance, Cancel included, returns with nothing changed and the buttons
        // still enabled.
        if (dialogos::ejecutar(d.get()) != QDialog::Accepted)
            return;
    }
    // Disables exactly the option buttons, matched by their name prefix; the details toggle is not
    // affected.
    for (auto *b : findChildren<QPushButton *>())
        if (b->objectName().startsWith(QLatin1String("botonRecuperar")))
            b->setEnabled(false);
    // Clears any message left from an earlier attempt.
    _errorRecuperar->hide();
    // What the worker hands back: the text ServicioBackup::recuperar returns, or the reason and
    // objects that made the copy invalid.
    struct Resultado {
        QString apartado;
        std::optional<MotivoCopiaNoValida> rechazo;
        QStringList objetos;
    };
    // The ledger path and the current time are read here on the UI thread and captured by value
    // for the worker.
    const QString libro = BaseDatos::instancia().rutaArchivo();
    const QDateTime ahora = Reloj::ahora();
    enSegundoPlano<Resultado>(
        this,
        [elegida, libro, ahora] {
            try {
                return Resultado{ServicioBackup::recuperar(elegida, libro, ahora), std::nullopt, {}};
            } catch (const ErrorCopiaNoValida &e) {
                qDebug().noquote() << "[Arranque] Copia rechazada:" << e.mensaje();
                return Resultado{{}, e.motivo(), e.objetos()};
            }
        },
        [this](const Resultado &r) {
            // On refusal the buttons come back so the other candidate can be tried, and the reason
            // appears under them. On success they stay disabled.
            if (r.rechazo) {
                for (auto *b : findChildren<QPushButton *>())
                    if (b->objectName().startsWith(QLatin1String("botonRecuperar")))
                        b->setEnabled(true);
                _errorRecuperar->setText(tr("Error: %1").arg(PantallaCopiaSeguridad::textoRechazo(*r.rechazo, r.objetos)));
                _errorRecuperar->show();
                return;
            }
            // Start-up begins again and opens the file now in place.
            if (_alRecuperar)
                _alRecuperar();
        },
        [this](const QString &error) {
            // The error handler receives only a text. It re-enables the buttons and shows the text
            // in the same label as a refusal.
            for (auto *b : findChildren<QPushButton *>())
                if (b->objectName().startsWith(QLatin1String("botonRecuperar")))
                    b->setEnabled(true);
            _errorRecuperar->setText(tr("Error: %1").arg(error));
            _errorRecuperar->show();
        });
}
