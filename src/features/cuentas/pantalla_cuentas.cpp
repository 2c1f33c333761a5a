/*
 * Shows the active accounts as cards with their balances, and runs create, edit, archive, delete,
 * register and import from the page and its cards. The page loads DatosCuentas through cargarDatos
 * and rebuilds its whole list in _mostrar; each action that can change a balance or the set of
 * accounts ends by calling _cargar again. DialogoCuenta gathers name, type, a signed initial
 * balance and notes, checks them through reglas_cuenta and writes through CuentaRepositorio.
 * Callbacks handed to cards, dialogs and other destinations hold a QPointer and do nothing once
 * the page is gone.
 */
#include "features/cuentas/pantalla_cuentas.h"

#include "database/repositorios/cuenta_repositorio.h"
#include "ui/navegacion/destinos.h"
#include "ui/navegacion/eliminacion_archivo.h"
#include "ui/navegacion/informacion.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/iconos.h"
#include "ui/widgets/boton_flotante.h"
#include "ui/widgets/botones.h"
#include "ui/widgets/campo_lista.h"
#include "ui/widgets/campo_texto.h"
#include "ui/widgets/estado_vacio.h"
#include "ui/widgets/limite_nombre.h"
#include "ui/widgets/menu_opciones.h"
#include "ui/widgets/lista_tarjetas.h"
#include "ui/widgets/tarjeta_elemento.h"
#include "ui/widgets/campo_notas.h"
#include "utilidades/fechas.h"
#include "utilidades/formato_moneda.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QShortcut>
#include <QToolButton>

PantallaCuentas::PantallaCuentas(QWidget *padre) : Pagina(tr("Accounts"), true, padre)
{
    setObjectName(QStringLiteral("pantallaCuentas"));
    auto *importar = botones::icono(QStringLiteral("upload_file"), tr("Import statement"));
    importar->setObjectName(QStringLiteral("botonImportar"));
    // The import button stays disabled when that destination is not available.
    importar->setEnabled(destinos::disponible(Destino::importarExtracto));
    connect(importar, &QToolButton::clicked, this, [this] { abrirImportacion(); });
    agregarAccion(importar);
    auto *info = botones::icono(QStringLiteral("info"), tr("About Accounts"));
    info->setObjectName(QStringLiteral("botonInformacion"));
    connect(info, &QToolButton::clicked, this, &PantallaCuentas::mostrarInformacion);
    agregarAccion(info);
    _botonNueva = new BotonFlotante(QStringLiteral("add"), tr("New Account"), this);
    _botonNueva->setObjectName(QStringLiteral("botonNuevo"));
    connect(_botonNueva, &QAbstractButton::clicked, this, [this] { abrirDialogo(); });
    auto *nueva = new QShortcut(QKeySequence::New, this);
    connect(nueva, &QShortcut::activated, this, [this] { abrirDialogo(); });
    // The first load runs from the constructor, after the floating button exists, since _cargar
    // raises it.
    _cargar();
}

void PantallaCuentas::_cargar()
{
    // cargarDatos gets the error text, the loader and what to do with the loaded data; _mostrar
    // rebuilds the page from it.
    cargarDatos<DatosCuentas>(tr("Error loading accounts."), &DatosCuentas::cargar,
                              [this](const DatosCuentas &d) { _mostrar(d); });
    // Raised after each load request so the floating button stays stacked above the page's other
    // child widgets.
    _botonNueva->raise();
}

void PantallaCuentas::_mostrar(const DatosCuentas &datos)
{
    // Kept even when empty, since abrirDialogo passes these accounts to the dialog for its name
    // check.
    _datos = datos;
    // No accounts shows an empty state whose button opens the same create dialog.
    if (datos.cuentas.isEmpty()) {
        mostrarVacio(new EstadoVacio(QStringLiteral("account_balance_wallet"), tr("No accounts yet"),
                                     tr("Create your first account to start tracking your money"), tr("New Account"),
                                     [this] { abrirDialogo(); }));
        return;
    }
    auto *lista = new ListaTarjetas;
    lista->setObjectName(QStringLiteral("listaCuentas"));
    for (const DatosCuenta &d : datos.cuentas)
        lista->agregar(_tarjeta(d));
    mostrarContenidoDesplazable(lista);
}

QWidget *PantallaCuentas::_tarjeta(const DatosCuenta &d)
{
    const Paleta &tema = AppTheme::actual();
    // A copy captured by each card's callbacks, so a card acts on the account it was built from
    // even after _datos is replaced by a reload.
    const Cuenta c = d.cuenta;
    const TipoCuenta tipo = TipoCuenta::desdeCodigo(c.tipo);
    auto *t = new TarjetaElemento({tipo.icono(), tema.primary, tema.primaryContainer}, c.nombre);
    t->setObjectName(QStringLiteral("tarjetaCuenta"));
    // The id rides on the card as a property; an unsaved account gives 0.
    t->setProperty("cuentaId", c.id.value_or(0));
    t->agregarTextoDetalle(tipo.etiqueta(), QStringLiteral("tipoCuenta"), 0.7);
    auto *saldo = new QLabel(formatearMoneda(d.saldo));
    saldo->setObjectName(QStringLiteral("saldoCuenta"));
    saldo->setFont(AppTheme::fuente(EstiloTexto::titleLarge));
    // The negativo property and the error colour both follow the sign of the loaded balance.
    saldo->setProperty("negativo", d.saldo < 0);
    saldo->setStyleSheet(QStringLiteral("color: %1;").arg((d.saldo < 0 ? tema.error : tema.texto).name()));
    t->establecerDerecha(saldo);
    // Each card callback checks the page still exists before calling into it.
    QPointer<PantallaCuentas> yo(this);
    t->establecerOpciones([yo, c] { if (yo) yo->abrirDialogo(c); },
                           [yo, c] { if (yo) yo->archivar(c); },
                           [yo, c] { if (yo) yo->eliminar(c); });
    // The account's own movements come first in its menu; a click or Enter
    // keeps opening the account's details, as everywhere in the drawer.
    QAction *registro = t->opciones()->insertar(t->opciones()->actions().value(0), QStringLiteral("accionRegistro"),
                                                QStringLiteral("receipt_long"), tr("Register"), [yo, c] {
                                                    if (yo)
                                                        yo->abrirRegistro(c);
                                                });
    // The menu entry is disabled, not removed, when the register destination is not available.
    registro->setEnabled(destinos::disponible(Destino::registroCuenta));
    // A click or Enter on the card opens the edit dialog for this account.
    t->establecerAccion([yo, c] {
        if (yo)
            yo->abrirDialogo(c);
    });
    // A screen reader hears name, type and balance, in that order.
    t->setAccessibleName(QStringLiteral("%1, %2, %3").arg(c.nombre, tipo.etiqueta(), formatearMoneda(d.saldo)));
    return t;
}

DialogoCuenta *PantallaCuentas::abrirDialogo(const std::optional<Cuenta> &cuenta)
{
    // The loaded accounts go to the dialog for its name check; WA_DeleteOnClose frees it when
    // closed, and open() shows it without blocking so the dialog is returned at once.
    auto *d = new DialogoCuenta(_datos.soloCuentas(), cuenta, this);
    d->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<PantallaCuentas> yo(this);
    // Only an accepted dialog reloads; cancelling leaves the list as it was.
    connect(d, &QDialog::accepted, this, [yo] {
        if (yo)
            yo->_cargar();
    });
    d->open();
    return d;
}

void PantallaCuentas::archivar(const Cuenta &cuenta)
{
    // An account without an id has nothing stored to archive, so nothing happens.
    if (!cuenta.id)
        return;
    const qint64 id = *cuenta.id;
    // The list reloads only when eliminacion_archivo::archivar returns true.
    if (eliminacion_archivo::archivar(
            this, tr("Archive Account"),
            tr("Archiving \"%1\" will hide it from the list but keep its transaction history. Continue?").arg(cuenta.nombre),
            [id] { CuentaRepositorio().archivar(id); }))
        _cargar();
}

void PantallaCuentas::eliminar(const Cuenta &cuenta)
{
    if (!cuenta.id)
        return;
    const qint64 id = *cuenta.id;
    // Two actions are given: the delete, and an archive to offer when deleting is refused; the
    // texts come from textosEliminacion.
    const auto r = eliminacion_archivo::eliminar(
        this, textosEliminacion(cuenta),
        [id] { CuentaRepositorio().eliminar(id); }, [id] { CuentaRepositorio().archivar(id); });
    // Any other result leaves the list as it was.
    if (r == eliminacion_archivo::Resultado::eliminado || r == eliminacion_archivo::Resultado::archivado)
        _cargar();
}

eliminacion_archivo::Textos PantallaCuentas::textosEliminacion(const Cuenta &cuenta) const
{
    // In order: the title, the delete question, and the offer to archive instead when transactions
    // hold the account.
    return {tr("Delete Account"), tr("Permanently delete \"%1\"? This cannot be undone.").arg(cuenta.nombre),
            tr("This account has associated transactions and cannot be deleted. Would you like to archive it instead?")};
}

void PantallaCuentas::abrirRegistro(const Cuenta &cuenta)
{
    if (!cuenta.id)
        return;
    // The register page gets the account's id and its name for the title.
    ParametrosDestino p;
    p.idCuenta = cuenta.id;
    p.titulo = cuenta.nombre;
    QPointer<PantallaCuentas> yo(this);
    // A row edited from the register changes the balances shown here.
    destinos::abrir(this, Destino::registroCuenta, p, [yo](bool) {
        if (yo)
            yo->_cargar();
    });
}

void PantallaCuentas::abrirImportacion()
{
    QPointer<PantallaCuentas> yo(this);
    // Balances change with what was imported, however the import was left.
    destinos::abrir(this, Destino::importarExtracto, {}, [yo](bool) {
        if (yo)
            yo->_cargar();
    });
}

void PantallaCuentas::mostrarInformacion()
{
    dialogos::mostrarInformacion(this, tr("What is an Account?"),
                                 tr("An account is a container for money: your bank account, cash in your wallet, a credit card, "
                                    "PayPal, etc. The balance is calculated automatically from your transactions."));
}

// ---- Dialog ----------------------------------------------------------------

DialogoCuenta::DialogoCuenta(const QList<Cuenta> &cargadas, const std::optional<Cuenta> &cuenta, QWidget *padre)
    : DialogoEdicion(cuenta ? tr("Edit Account") : tr("New Account"), padre), _cargadas(cargadas), _cuenta(cuenta)
{
    setObjectName(QStringLiteral("dialogoCuenta"));
    _nombre = new CampoTexto(tr("Name *"));
    _nombre->setObjectName(QStringLiteral("campoNombre"));
    // A new account starts with an empty name.
    _nombre->establecerTexto(cuenta ? cuenta->nombre : QString());
    campos()->addWidget(limitarNombre(_nombre, reglas_cuenta::pedirAcortar()));

    _tipo = new CampoLista(tr("Account Type"), QStringLiteral("campoTipo"));
    const Paleta &tema = AppTheme::actual();
    // Each type's code is stored as the item's data; _guardar reads it back through currentData.
    for (const TipoCuenta &t : TipoCuenta::valores())
        _tipo->combo()->addItem(iconos::icono(t.icono(), 20, tema.primary), t.etiqueta(), t.codigo());
    // New accounts start on the "banco" type; findData then selects the item carrying that type's
    // code.
    const TipoCuenta actual = TipoCuenta::desdeCodigo(cuenta ? cuenta->tipo : QStringLiteral("banco"));
    _tipo->combo()->setCurrentIndex(_tipo->combo()->findData(actual.codigo()));
    campos()->addWidget(_tipo);

    // reglas_cuenta::campoSaldo splits the account's initial balance into a sign and a text; the
    // sign is kept in _negativo and shown on the button beside the field, not typed.
    const reglas_cuenta::CampoSaldo inicial = reglas_cuenta::campoSaldo(cuenta);
    _negativo = inicial.negativo;
    auto *filaSaldo = new QWidget;
    auto *ls = new QHBoxLayout(filaSaldo);
    ls->setContentsMargins(0, 0, 0, 0);
    ls->setSpacing(8);
    _signo = new QToolButton;
    _signo->setObjectName(QStringLiteral("botonSigno"));
    _signo->setCursor(Qt::PointingHandCursor);
    _signo->setFocusPolicy(Qt::StrongFocus);
    _signo->setFixedSize(48, 48);
    connect(_signo, &QToolButton::clicked, this, &DialogoCuenta::alternarSigno);
    ls->addWidget(_signo, 0, Qt::AlignTop | Qt::AlignHCenter);
    _saldo = new CampoTexto(tr("Initial Balance"));
    _saldo->setObjectName(QStringLiteral("campoSaldo"));
    // Hints that input methods offer a numeric keyboard.
    _saldo->editor()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    _saldo->establecerTexto(inicial.texto);
    ls->addWidget(_saldo, 1);
    campos()->addWidget(filaSaldo);
    // Paints the starting sign before the dialog shows.
    _pintarSigno();

    auto *moneda = new CampoTexto(tr("Currency"));
    moneda->setObjectName(QStringLiteral("campoMoneda"));
    moneda->establecerTexto(cuenta ? cuenta->moneda : QStringLiteral("USD"));
    // The currency is shown only: read-only and disabled, USD for a new account.
    moneda->editor()->setReadOnly(true);
    moneda->setEnabled(false);
    campos()->addWidget(moneda);

    _notas = new CampoNotas(tr("Notes (optional)"), 200, 2, QStringLiteral("campoNotas"), cuenta ? cuenta->notas.value_or(QString()) : QString());
    campos()->addWidget(_notas);

    // A tap on the balance selects it whole, ready to be typed over.
    seleccionarTodoAlEnfocar(_saldo->editor());
    // The base dialog gets _validar as its check and _guardar as its save.
    establecerValidacion([this] { return _validar(); });
    establecerGuardado([this] { _guardar(); });
    // Focus starts on the name, the one required field.
    _nombre->setFocus();
}

void DialogoCuenta::alternarSigno()
{
    // Flips the sign only; the balance text is left untouched.
    _negativo = !_negativo;
    _pintarSigno();
}

void DialogoCuenta::_pintarSigno()
{
    const Paleta &tema = AppTheme::actual();
    // Uses the minus sign U+2212, as textoEfecto does for money out, rather than a hyphen.
    _signo->setText(_negativo ? QStringLiteral("\u2212") : QStringLiteral("+"));
    // The same two words in both languages.
    const QString ayuda = _negativo ? QStringLiteral("Negativo (deuda)") : QStringLiteral("Positivo");
    _signo->setToolTip(ayuda);
    _signo->setAccessibleName(ayuda);
    // The negativo property follows the sign.
    _signo->setProperty("negativo", _negativo);
    _signo->setStyleSheet(QStringLiteral("QToolButton { font-family: \"%1\"; font-size: 28px; font-weight: 600; color: %2; "
                                         "border: 1px solid %3; border-radius: 12px; }")
                              .arg(AppTheme::familiaTexto(), (_negativo ? tema.error : tema.primary).name(), tema.campoBorde.name()));
}

bool DialogoCuenta::_validar()
{
    // The edited account's own id goes to the name check, and nullopt for a new account.
    const QString errorNombre = reglas_cuenta::validarNombre(_nombre->texto(), _cargadas, _cuenta ? _cuenta->id : std::nullopt);
    const QString errorSaldo = reglas_cuenta::validarSaldo(_saldo->texto());
    _nombre->establecerError(errorNombre);
    _saldo->establecerError(errorSaldo);
    // Focus moves to the first failing field, the name before the balance, and both fields show
    // their error or clear it.
    if (!errorNombre.isEmpty())
        _nombre->setFocus();
    else if (!errorSaldo.isEmpty())
        _saldo->setFocus();
    // The dialog can save only with both checks empty.
    return errorNombre.isEmpty() && errorSaldo.isEmpty();
}

void DialogoCuenta::_guardar()
{
    // The sign travels apart from the typed text, as campoSaldo split it.
    const reglas_cuenta::Entrada e{_nombre->texto(), _tipo->combo()->currentData().toString(), _saldo->texto(), _negativo,
                                   _notas->texto()};
    // construir gets the entered values, the account being edited if any, and the current time as
    // ISO text.
    const Cuenta c = reglas_cuenta::construir(e, _cuenta, fechas::ahoraIso());
    const CuentaRepositorio repo;
    // An edited account is updated, a new one created.
    if (_cuenta)
        repo.actualizar(c);
    else
        repo.crear(c);
}
