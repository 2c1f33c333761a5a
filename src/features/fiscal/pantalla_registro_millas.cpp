/*
 * Shows the business trips of one space for a single year and lets the user log, edit and delete
 * them. The constructor subscribes to changes of the "millas_negocio" data and loads at once.
 * `_cargar` reads the year through `cargarDatos` and, on success, stores the trips and the total
 * and calls `_mostrar`. `_mostrar` rebuilds the body from the year card plus one card per trip.
 * Changing year, a save accepted in `DialogoMillas` and a delete each end in `_cargar`, so the new
 * state is always shown from a fresh read. `DialogoMillas` gathers one trip's fields, checks them
 * with `reglas_millas::validar`, and closes accepted only once the repository write succeeds.
 */
#include "features/fiscal/pantalla_registro_millas.h"

#include "database/errores.h"
#include "database/repositorios/registro_millas_repositorio.h"
#include "features/fiscal/datos_registro_millas.h"
#include "features/fiscal/reglas_millas.h"
#include "fiscal/tarifa_millas_irs.h"
#include "servicios/cambio_deshacible.h"
#include "ui/navegacion/aviso.h"
#include "ui/navegacion/aviso_deshacer.h"
#include "ui/navegacion/suscripcion_libro.h"
#include "ui/navegacion/informacion.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/iconos.h"
#include "ui/widgets/boton_flotante.h"
#include "ui/widgets/boton_progreso.h"
#include "ui/widgets/botones.h"
#include "ui/widgets/campo_texto.h"
#include "ui/widgets/cuerpo_centrado.h"
#include "ui/widgets/dialogo_fecha.h"
#include "ui/widgets/estado_vacio.h"
#include "ui/widgets/etiqueta_linea.h"
#include "ui/widgets/mosaico_icono.h"
#include "ui/widgets/tarjeta_app.h"
#include "utilidades/fechas.h"
#include "utilidades/formato_moneda.h"
#include "utilidades/reloj.h"
#include "ui/navegacion/texto_error.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Sets the object name and the theme font in one step; the object name lets the label be told
// apart by name later.
QLabel *etiqueta(const QString &texto, EstiloTexto estilo, const char *nombre, QWidget *padre = nullptr)
{
    auto *l = new QLabel(texto, padre);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setFont(AppTheme::fuente(estilo));
    return l;
}

// The font is taken by value, so the caller's font stays as it was and the weighted copy is
// returned.
QFont conPeso(QFont f, QFont::Weight peso)
{
    f.setWeight(peso);
    return f;
}

// A trip card: icon, purpose, route, date; miles and deduction at the right.
TarjetaApp *tarjetaViaje(const RegistroMillas &v, double tarifa, std::function<void()> alEditar, std::function<void()> alEliminar)
{
    // The deduction shown on a card is the trip's miles times the year's rate passed in by the
    // caller, e.g. 120 miles at 0.67 gives 80.4 before currency formatting.
    const Paleta &tema = AppTheme::actual();
    auto *fila = new QWidget;
    auto *l = new QHBoxLayout(fila);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    l->addWidget(new MosaicoIcono(QStringLiteral("directions_car"), tema.primary, 44, 24), 0, Qt::AlignTop);

    auto *textos = new QVBoxLayout;
    textos->setSpacing(2);
    auto *descripcion = new EtiquetaLinea(v.descripcion);
    descripcion->setObjectName(QStringLiteral("descripcionViaje"));
    descripcion->setFont(conPeso(AppTheme::fuente(EstiloTexto::bodyLarge), QFont::DemiBold));
    textos->addWidget(descripcion);
    // The route row is only added when origin or destination has text, so a trip without places
    // has no blank line.
    const QString ruta = reglas_millas::ruta(v);
    if (!ruta.isEmpty()) {
        auto *r = new EtiquetaLinea(ruta);
        r->setObjectName(QStringLiteral("rutaViaje"));
        r->setFont(AppTheme::fuente(EstiloTexto::bodyMedium));
        r->setProperty("rol", QStringLiteral("secundario"));
        textos->addWidget(r);
    }
    auto *fecha = etiqueta(fechas::formatear(fechas::desdeTexto(v.fecha), QStringLiteral("yMMMd")), EstiloTexto::bodySmall, "fechaViaje");
    fecha->setProperty("rol", QStringLiteral("secundario"));
    textos->addWidget(fecha);
    l->addLayout(textos, 1);

    auto *cifras = new QVBoxLayout;
    cifras->setSpacing(2);
    auto *millas = etiqueta(reglas_millas::textoMillas(v.millas), EstiloTexto::titleMedium, "millasViaje");
    millas->setFont(conPeso(millas->font(), QFont::Bold));
    millas->setStyleSheet(QStringLiteral("color: %1;").arg(tema.primary.name()));
    millas->setAlignment(Qt::AlignRight);
    cifras->addWidget(millas);
    auto *deduccion = etiqueta(formatearMoneda(v.millas * tarifa), EstiloTexto::bodySmall, "deduccionViaje");
    deduccion->setProperty("rol", QStringLiteral("secundario"));
    deduccion->setAlignment(Qt::AlignRight);
    cifras->addWidget(deduccion);
    cifras->addStretch();
    l->addLayout(cifras);

    // The delete button and the card's own action are separate: the button calls `alEliminar`,
    // while tapping the rest of the card calls `alEditar`.
    auto *eliminar = botones::icono(QStringLiteral("delete"), QCoreApplication::translate("PantallaRegistroMillas", "Delete trip"));
    eliminar->setObjectName(QStringLiteral("botonEliminarViaje"));
    eliminar->setFixedSize(40, 40);
    eliminar->setStyleSheet(QStringLiteral("QToolButton { color: %1; }").arg(tema.error.name()));
    // The button is the connection's context, so the lambda and its copy of `alEliminar` are
    // dropped together with the card.
    QObject::connect(eliminar, &QToolButton::clicked, eliminar, [alEliminar] { alEliminar(); });
    l->addWidget(eliminar, 0, Qt::AlignVCenter);

    auto *tarjeta = new TarjetaApp(fila);
    tarjeta->setObjectName(QStringLiteral("tarjetaViaje"));
    // A trip without an id is tagged 0.
    tarjeta->setProperty("viajeId", v.id.value_or(0));
    tarjeta->setAccessibleName(QStringLiteral("%1, %2").arg(v.descripcion, reglas_millas::textoMillas(v.millas)));
    tarjeta->establecerRelleno(12);
    tarjeta->establecerAccion(std::move(alEditar));
    return tarjeta;
}

} // namespace

// ---- The screen -------------------------------------------------------------

PantallaRegistroMillas::PantallaRegistroMillas(qint64 ambitoId, const QString &nombreAmbito, std::optional<int> ano, QWidget *padre)
    : Pagina(tr("Business Mileage — %1").arg(nombreAmbito), true, padre), _ambitoId(ambitoId), _nombre(nombreAmbito),
      _ano(std::min(ano.value_or(Reloj::hoy().year()), Reloj::hoy().year()))
{
    // The initializer caps the opening year at the current one, so a future year passed in opens
    // on this year; `irAnoSiguiente` keeps the same limit.
    setObjectName(QStringLiteral("pantallaRegistroMillas"));

    auto *info = botones::icono(QStringLiteral("info"), tr("About mileage log"));
    info->setObjectName(QStringLiteral("botonInfo"));
    connect(info, &QToolButton::clicked, this, &PantallaRegistroMillas::_mostrarInfo);
    agregarAccion(info);

    auto *nuevo = new BotonFlotante(QStringLiteral("add"), tr("New trip"), this);
    nuevo->setObjectName(QStringLiteral("botonNuevoViaje"));
    connect(nuevo, &QToolButton::clicked, this, [this] { abrirDialogo(); });
    // Ctrl+N (the platform's New key) opens the same empty dialog as the floating button.
    auto *atajo = new QShortcut(QKeySequence::New, this);
    connect(atajo, &QShortcut::activated, this, [this] { abrirDialogo(); });

    // An undone delete comes back from the message, not from this screen.
    _suscripcion = new SuscripcionLibro(this, {QStringLiteral("millas_negocio")}, [this] { _cargar(); });
    // First load; later ones come from year changes, saves, deletes and the subscription callback.
    _cargar();
}

void PantallaRegistroMillas::irAnoAnterior()
{
    // Going back has no lower limit here; the screen shows whatever the read returns for that
    // year.
    _cambiarAno(-1);
}

void PantallaRegistroMillas::irAnoSiguiente()
{
    // Stops at the current year; the chevron is also disabled there, but this also guards direct
    // calls.
    if (_ano >= Reloj::hoy().year())
        return;
    _cambiarAno(1);
}

void PantallaRegistroMillas::_cambiarAno(int paso)
{
    // The focused widget's name is taken before `_cargar`, because the reload replaces the year
    // card and its buttons. Only focus inside this screen counts.
    const QWidget *foco = QApplication::focusWidget();
    const QString enfocado = foco && isAncestorOf(foco) ? foco->objectName() : QString();
    _ano += paso;
    _cargar();
    // The year's card is built anew: a keyboard user stepping through the
    // years stays on the chevron, or on the other one once this one is off.
    if (enfocado != QLatin1String("botonAnoAnterior") && enfocado != QLatin1String("botonAnoSiguiente"))
        return;
    auto *boton = cuerpo()->findChild<QToolButton *>(enfocado);
    // When the step forward reached the current year, the next chevron is now disabled, so focus
    // moves to the previous-year chevron instead.
    if (boton && !boton->isEnabled())
        boton = cuerpo()->findChild<QToolButton *>(QStringLiteral("botonAnoAnterior"));
    if (boton)
        boton->setFocus();
}

void PantallaRegistroMillas::_cargar()
{
    // The subscription is told a load is starting before the read is requested.
    if (_suscripcion)
        _suscripcion->cargando();
    // The id and year are copied so the reader lambda captures values rather than `this`; it reads
    // the year as it was when the load began.
    const qint64 id = _ambitoId;
    const int ano = _ano;
    // A failed read shows as an error with a retry, never as a year without
    // trips: an empty list would say the trips are gone.
    cargarDatos<DatosRegistroMillas>(tr("Error loading trips."), [id, ano] { return DatosRegistroMillas::cargar(id, ano); },
                                     [this](const DatosRegistroMillas &d) {
                                         // Only a successful read replaces the trips and the
                                         // total; on an error the previous values stay.
                                         _viajes = d.viajes;
                                         _totalMillas = d.totalMillas;
                                         _mostrar();
                                     });
}

QWidget *PantallaRegistroMillas::_tarjetaAno()
{
    const Paleta &tema = AppTheme::actual();
    // Estimated deduction is total miles times the year's rate, e.g. 1,000 miles at 0.655 gives
    // 655.
    const double tarifa = TarifaMillasIRS::parAno(_ano);
    auto *cuerpoTarjeta = new QWidget;
    auto *t = new QVBoxLayout(cuerpoTarjeta);
    t->setContentsMargins(0, 0, 0, 0);
    t->setSpacing(6);
    auto *arriba = new QHBoxLayout;
    arriba->setSpacing(4);
    auto *total = etiqueta(tr("Total %1: %2").arg(_ano).arg(reglas_millas::textoMillas(_totalMillas)), EstiloTexto::titleLarge, "totalMillas");
    total->setFont(conPeso(total->font(), QFont::Bold));
    arriba->addWidget(total, 1);
    auto *anterior = botones::icono(QStringLiteral("chevron_left"), tr("Previous year"));
    anterior->setObjectName(QStringLiteral("botonAnoAnterior"));
    anterior->setFixedSize(36, 36);
    connect(anterior, &QToolButton::clicked, this, &PantallaRegistroMillas::irAnoAnterior);
    arriba->addWidget(anterior);
    auto *anoTexto = etiqueta(QString::number(_ano), EstiloTexto::titleMedium, "anoMillas");
    anoTexto->setFont(conPeso(anoTexto->font(), QFont::Bold));
    anoTexto->setAlignment(Qt::AlignCenter);
    anoTexto->setMinimumWidth(48);
    arriba->addWidget(anoTexto);
    auto *siguiente = botones::icono(QStringLiteral("chevron_right"), tr("Next year"));
    siguiente->setObjectName(QStringLiteral("botonAnoSiguiente"));
    siguiente->setFixedSize(36, 36);
    // Disabled in the current year, matching the guard in `irAnoSiguiente`; `_cambiarAno` relies
    // on this to move focus.
    siguiente->setEnabled(_ano < Reloj::hoy().year());
    connect(siguiente, &QToolButton::clicked, this, &PantallaRegistroMillas::irAnoSiguiente);
    arriba->addWidget(siguiente);
    t->addLayout(arriba);
    t->addWidget(etiqueta(tr("Estimated deduction: %1").arg(formatearMoneda(_totalMillas * tarifa)), EstiloTexto::bodyLarge, "deduccionEstimada"));
    t->addWidget(etiqueta(reglas_millas::textoTarifa(_ano), EstiloTexto::bodySmall, "tarifaIrs"));
    // Text and buttons take the on-container colour so they read on the `primaryContainer`
    // background set below.
    cuerpoTarjeta->setStyleSheet(QStringLiteral("QLabel, QToolButton { color: %1; }").arg(tema.onPrimaryContainer.name()));
    auto *tarjeta = new TarjetaApp(cuerpoTarjeta);
    tarjeta->setObjectName(QStringLiteral("tarjetaAno"));
    tarjeta->establecerFondo(tema.primaryContainer);
    return tarjeta;
}

void PantallaRegistroMillas::_mostrar()
{
    auto *columna = new QWidget;
    auto *c = new QVBoxLayout(columna);
    // Room at the bottom for the floating button.
    c->setContentsMargins(16, 16, 16, 96);
    c->setSpacing(12);
    // The year's card stays in the empty state too: another year is one step away.
    c->addWidget(_tarjetaAno());
    // With no trips, the year card sits above an empty state whose button opens the new-trip
    // dialog.
    if (_viajes.isEmpty()) {
        c->addWidget(new EstadoVacio(QStringLiteral("directions_car"), tr("No trips logged"), tr("Tap + to log a business trip"), tr("New trip"),
                                     [this] { abrirDialogo(); }),
                     1);
        mostrarVacio(new CuerpoCentrado(columna));
        _mostrarYa();
        return;
    }
    auto *lista = new QWidget;
    lista->setObjectName(QStringLiteral("listaViajes"));
    auto *l = new QVBoxLayout(lista);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(8);
    const double tarifa = TarifaMillasIRS::parAno(_ano);
    // Each card's callbacks check this pointer, so a tap handled after the screen is gone does
    // nothing. Each lambda also copies its trip, so edit and delete act on the trip as it was
    // loaded.
    QPointer<PantallaRegistroMillas> yo(this);
    for (const RegistroMillas &v : _viajes)
        l->addWidget(tarjetaViaje(
            v, tarifa, [yo, v] { if (yo) yo->abrirDialogo(v); }, [yo, v] { if (yo) yo->_eliminar(v); }));
    c->addWidget(lista);
    c->addStretch();
    // The trip list goes in a scrolling area; the empty state above is centred instead.
    mostrarContenidoDesplazable(columna);
    _mostrarYa();
}

void PantallaRegistroMillas::_mostrarYa()
{
    // At once, not on the next turn of the event loop: what the screen shows
    // and what it reports are the same from here on.
    if (QWidget *c = cuerpo())
        c->show();
}

void PantallaRegistroMillas::abrirDialogo(const std::optional<RegistroMillas> &viaje)
{
    // Both screen and dialog are held in `QPointer`s because either may be destroyed while the
    // modal dialog runs. If the dialog is already gone, `delete` receives null and does nothing.
    QPointer<PantallaRegistroMillas> yo(this);
    QPointer<DialogoMillas> dialogo = new DialogoMillas(_ambitoId, viaje, this);
    const bool guardado = dialogos::ejecutar(dialogo) == QDialog::Accepted;
    delete dialogo.data();
    // Reloads only after an accepted save and only if the screen still exists; a cancel leaves the
    // list as it was.
    if (yo && guardado)
        _cargar();
}

void PantallaRegistroMillas::_eliminar(const RegistroMillas &viaje)
{
    // A trip never stored has no id and so nothing to delete.
    if (!viaje.id)
        return;
    QPointer<PantallaRegistroMillas> yo(this);
    const bool si = dialogos::confirmarEliminacion(this, tr("Delete Trip"), tr("Delete this trip? This cannot be undone."));
    // The confirmation may let the screen be destroyed while it is open; a refusal or a vanished
    // screen ends here.
    if (!yo || !si)
        return;
    std::shared_ptr<CambioDeshacible> cambio;
    try {
        // The delete runs through an undoable change whose handle is handed to the undo message.
        // On failure an error message shows and no reload happens.
        cambio = CambioDeshacible::eliminarViaje(*viaje.id);
    } catch (const std::exception &e) {
        Aviso::mostrar(this, tr("Error deleting: %1").arg(textoErrorPantalla(e)));
        return;
    }
    // Reloads first, so the list no longer shows the trip, then offers undo with the change
    // handle.
    _cargar();
    aviso_deshacer::mostrar(this, tr("Trip deleted"), std::move(cambio));
}

void PantallaRegistroMillas::_mostrarInfo()
{
    dialogos::informar(this, tr("What is this?"), tr("Log your business vehicle trips here. The IRS allows deducting miles at the standard mileage rate instead "
                                "of actual vehicle expenses. The Tax Center calculates your deduction automatically."));
}

// ---- The trip dialog ----------------------------------------------------------

DialogoMillas::DialogoMillas(qint64 ambitoId, const std::optional<RegistroMillas> &viaje, QWidget *padre)
    : dialogos::DialogoApp(viaje ? tr("Edit trip") : tr("New trip"), padre), _ambitoId(ambitoId), _original(viaje),
      _fecha(viaje ? fechas::desdeTexto(viaje->fecha) : Reloj::hoy())
{
    // `_fecha` was set in the initializer from the trip being edited, or from today for a new
    // trip.
    setObjectName(QStringLiteral("dialogoMillas"));
    setMinimumWidth(420);
    auto *campos = new QWidget;
    auto *l = new QVBoxLayout(campos);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(8);

    _campoFecha = new CampoTexto(tr("Date"));
    _campoFecha->setObjectName(QStringLiteral("campoFecha"));
    _campoFecha->establecerIcono(QStringLiteral("calendar_today"));
    // The date field is read-only; clicks and keys on it reach `eventFilter`, which opens the date
    // picker.
    _campoFecha->editor()->setReadOnly(true);
    _campoFecha->editor()->setCursor(Qt::PointingHandCursor);
    _campoFecha->editor()->installEventFilter(this);
    l->addWidget(_campoFecha);

    _campoMillas = new CampoTexto(tr("Miles *"));
    _campoMillas->setObjectName(QStringLiteral("campoMillas"));
    // Only a keyboard hint; the typed text is still checked by `reglas_millas::validar` on save.
    _campoMillas->editor()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    l->addWidget(_campoMillas);

    _campoProposito = new CampoTexto(tr("Trip purpose *"));
    _campoProposito->setObjectName(QStringLiteral("campoProposito"));
    l->addWidget(_campoProposito);

    _campoOrigen = new CampoTexto(tr("Origin (optional)"));
    _campoOrigen->setObjectName(QStringLiteral("campoOrigen"));
    l->addWidget(_campoOrigen);

    _campoDestino = new CampoTexto(tr("Destination (optional)"));
    _campoDestino->setObjectName(QStringLiteral("campoDestino"));
    l->addWidget(_campoDestino);
    establecerContenido(campos);

    // The shift key of a phone keyboard: purpose by sentence, places by word.
    auto mayusculas = [](CampoTexto *campo, bool cadaPalabra) {
        // `textEdited` fires only for user edits, not for `setText`, so the rewrite below does not
        // retrigger itself. The check looks at the character just typed, at cursor minus one.
        QLineEdit *e = campo->editor();
        QObject::connect(e, &QLineEdit::textEdited, e, [e, cadaPalabra](const QString &texto) {
            const int cursor = e->cursorPosition();
            const QString nuevo = reglas_millas::capitalizarAlEscribir(texto, cursor - 1, cadaPalabra);
            if (nuevo != texto) {
                e->setText(nuevo);
                // `setText` moves the cursor to the end, so the typing position is put back.
                e->setCursorPosition(cursor);
            }
        });
    };
    mayusculas(_campoProposito, false);
    mayusculas(_campoOrigen, true);
    mayusculas(_campoDestino, true);

    _cancelar = agregarBoton(botones::texto(tr("Cancel")), false);
    _cancelar->setObjectName(QStringLiteral("botonCancelar"));
    _guardar = new BotonProgreso(tr("Save"));
    _guardar->setObjectName(QStringLiteral("botonGuardar"));
    _guardar->setDefault(true);
    _guardar->setAutoDefault(true);
    agregarBoton(_guardar, false);
    // Save validates first: it must not close the dialog on its own.
    disconnect(_guardar, &QPushButton::clicked, this, &QDialog::reject);
    // `guardar` closes the dialog itself, and only after the write succeeds.
    connect(_guardar, &QPushButton::clicked, this, &DialogoMillas::guardar);

    if (viaje) {
        // The stored miles are written back as field text in the same number format the field
        // reads.
        _campoMillas->establecerTexto(reglas_millas::millasParaCampo(viaje->millas));
        _campoProposito->establecerTexto(viaje->descripcion);
        _campoOrigen->establecerTexto(viaje->origen.value_or(QString()));
        _campoDestino->establecerTexto(viaje->destino.value_or(QString()));
        // A long text shows its beginning, not its end.
        for (CampoTexto *campo : {_campoMillas, _campoProposito, _campoOrigen, _campoDestino})
            campo->editor()->setCursorPosition(0);
    }
    // Runs for new trips too, so the date field's text and accessible name are filled from the
    // start.
    establecerFecha(_fecha);
    // Tab goes date, miles, purpose, origin, destination, Cancel, Save.
    setTabOrder(_campoFecha->editor(), _campoMillas->editor());
    setTabOrder(_campoMillas->editor(), _campoProposito->editor());
    setTabOrder(_campoProposito->editor(), _campoOrigen->editor());
    setTabOrder(_campoOrigen->editor(), _campoDestino->editor());
    setTabOrder(_campoDestino->editor(), _cancelar);
    setTabOrder(_cancelar, _guardar);
    // Miles gets the first focus, since the date is picked rather than typed.
    _campoMillas->editor()->setFocus();
}

void DialogoMillas::establecerFecha(const QDate &fecha)
{
    _fecha = fecha;
    const QString texto = fechas::formatear(fecha, QStringLiteral("yMMMd"));
    _campoFecha->establecerTexto(texto);
    // The read-only field announces both its label and its value to assistive tools.
    _campoFecha->editor()->setAccessibleName(tr("Date") + QStringLiteral(": ") + texto);
}

void DialogoMillas::_elegirFecha()
{
    // No picker while saving, when the fields are disabled.
    if (_guardando)
        return;
    const QDate hoy = Reloj::hoy();
    // An old trip being edited keeps its own date within reach.
    const QDate minima = std::min(reglas_millas::fechaMinima(hoy), _fecha);
    QPointer<DialogoMillas> yo(this);
    // The picker opens on the current date capped at today, and no later date can be chosen.
    const std::optional<QDate> elegida = DialogoFecha::elegir(this, std::min(_fecha, hoy), minima, hoy);
    // The dialog may be destroyed while the picker is open; the date is only set if it still
    // exists and a date was chosen.
    if (yo && elegida)
        establecerFecha(*elegida);
}

void DialogoMillas::guardar()
{
    // A second click while the write is running is ignored.
    if (_guardando)
        return;
    reglas_millas::EntradaViaje entrada;
    entrada.fecha = _fecha;
    entrada.millas = _campoMillas->texto();
    entrada.proposito = _campoProposito->texto();
    entrada.origen = _campoOrigen->texto();
    entrada.destino = _campoDestino->texto();
    const reglas_millas::ErroresViaje errores = reglas_millas::validar(entrada);
    // Errors are set on every attempt, so an empty message clears an error left from an earlier
    // try.
    _campoMillas->establecerError(errores.millas);
    _campoProposito->establecerError(errores.proposito);
    if (errores.hayErrores()) {
        (errores.millas.isEmpty() ? _campoProposito : _campoMillas)->editor()->setFocus();
        return;
    }

    // Inputs are locked and Save shows progress before the write starts.
    _establecerGuardando(true);
    // For an edit, the record keeps the original's other fields and takes the form's values.
    const RegistroMillas registro = reglas_millas::construirRegistro(entrada, _ambitoId, _original);
    try {
        const RegistroMillasRepositorio repo;
        // Updates when the dialog was opened on an existing trip, otherwise creates a new one.
        if (_original)
            repo.actualizar(registro);
        else
            repo.crear(registro);
    } catch (const std::exception &e) {
        // Unlocks the fields so the values stay editable for a retry.
        _establecerGuardando(false);
        Aviso::mostrar(this, tr("Error saving: %1").arg(textoErrorPantalla(e)));
        return;
    }
    // Accepting here is what makes `abrirDialogo` reload the list.
    accept();
}

void DialogoMillas::_establecerGuardando(bool guardando)
{
    _guardando = guardando;
    for (CampoTexto *campo : {_campoFecha, _campoMillas, _campoProposito, _campoOrigen, _campoDestino})
        campo->setEnabled(!guardando);
    _cancelar->setEnabled(!guardando);
    _guardar->establecerOcupado(guardando);
}

bool DialogoMillas::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == _campoFecha->editor()) {
        if (evento->type() == QEvent::MouseButtonRelease) {
            // A mouse release opens the picker on the next event-loop turn, once the release has
            // been handled. Return, Enter and Space open it at once; both paths swallow the event.
            QTimer::singleShot(0, this, &DialogoMillas::_elegirFecha);
            return true;
        }
        if (evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent *>(evento)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Space) {
                _elegirFecha();
                return true;
            }
        }
    }
    // Every other event goes to the base dialog's filter.
    return dialogos::DialogoApp::eventFilter(objeto, evento);
}
