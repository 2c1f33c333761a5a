/*
 * Builds the terms and privacy page: a scrolled column of numbered sections taken from a fixed
 * table and, unless the page is read-only, a footer with a tick box and an accept button. Ticking
 * the box sets _aceptado, and _actualizar turns that into the button's enabled state. Accepting,
 * by click or by Enter, goes through _confirmar. It records the agreement in the preferences and
 * then calls the caller's callback. If the agreement cannot be recorded, the controls are unlocked
 * and a notice is shown.
 */
#include "features/legal/pantalla_terminos.h"

#include "database/errores.h"
#include "preferencias/preferencias_terminos.h"
#include "ui/navegacion/aviso.h"
#include "ui/theme/app_theme.h"
#include "ui/widgets/boton_progreso.h"
#include "ui/widgets/cuerpo_centrado.h"
#include "ui/widgets/etiquetas.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// A section's title and text as untranslated source strings. The table below only marks them for
// translation; t() translates them when the page is built.
struct TextoSeccion {
    const char *titulo;
    const char *texto;
};

// The sections, numbered in this order.
const TextoSeccion kSecciones[] = {
    {QT_TRANSLATE_NOOP("PantallaTerminos", "Local data and no owned servers"),
     QT_TRANSLATE_NOOP("PantallaTerminos", "Your accounts, transactions, budgets, goals, receipts, reports, mileage, and preferences are stored primarily on this device. Brenvik Software does not maintain owned servers to store users, email addresses, passwords, transactions, receipts, or personal financial data.")},
    {QT_TRANSLATE_NOOP("PantallaTerminos", "No cloud sync"),
     QT_TRANSLATE_NOOP("PantallaTerminos", "This desktop version does not sync: your data stays on this computer, and no cloud account of any kind is used. To move your data or keep a copy elsewhere, use backups.")},
    {QT_TRANSLATE_NOOP("PantallaTerminos", "Backups, exports, and recovery"),
     QT_TRANSLATE_NOOP("PantallaTerminos", "Because your data stays under your local control, you are also responsible for keeping backups and protecting your device. CSV/PDF exports, backup files, and receipts leave the app only when you choose to save, open, or share them.")},
    {QT_TRANSLATE_NOOP("PantallaTerminos", "Organization tool, not advice"),
     QT_TRANSLATE_NOOP("PantallaTerminos", "Ordavi Finance helps organize personal, family, and small-business financial information. Brenvik Software is not a bank, broker, registered financial advisor, accountant, tax advisor, or law firm. Information shown in the app is not professional advice.")},
    {QT_TRANSLATE_NOOP("PantallaTerminos", "Tax estimates"),
     QT_TRANSLATE_NOOP("PantallaTerminos", "Calculations related to Schedule C, business mileage, deductions, and tax reports are estimates based on the data you enter. They may contain errors or may not reflect your specific situation. Always verify with a CPA, authorized preparer, or tax advisor before filing returns.")},
    {QT_TRANSLATE_NOOP("PantallaTerminos", "Limitation of liability"),
     QT_TRANSLATE_NOOP("PantallaTerminos", "You use the app at your own risk. Brenvik Software is not liable for economic losses, tax penalties, fines, data loss, file corruption, or decisions made based on information shown by the app, except where applicable law says otherwise.")},
};

// Translates in the PantallaTerminos context, the same one the QT_TRANSLATE_NOOP marks use, so the
// table's strings find their translations at run time.
QString t(const char *texto) { return QCoreApplication::translate("PantallaTerminos", texto); }

// One numbered section: "3." in the primary colour, the bold title beside
// it, the text below.
QWidget *seccion(int numero, const QString &titulo, const QString &texto)
{
    // The palette is read once here, so the number's colour is fixed into its style sheet when the
    // section is built.
    const Paleta &tema = AppTheme::actual();
    auto *w = new QWidget;
    // Object names seccion1, seccion2 and so on follow the numbering, one per section.
    w->setObjectName(QStringLiteral("seccion%1").arg(numero));
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(6);
    auto *cabecera = new QHBoxLayout;
    cabecera->setSpacing(8);
    QFont negrita = AppTheme::fuente(EstiloTexto::titleSmall);
    negrita.setBold(true);
    auto *num = new QLabel(QStringLiteral("%1.").arg(numero));
    num->setObjectName(QStringLiteral("numeroSeccion"));
    num->setFont(negrita);
    num->setStyleSheet(QStringLiteral("color: %1;").arg(tema.primary.name()));
    // Top-aligned so the number stays level with the title's first line when the title wraps; the
    // title takes the stretch.
    cabecera->addWidget(num, 0, Qt::AlignTop);
    auto *tit = new QLabel(titulo);
    tit->setObjectName(QStringLiteral("tituloSeccion"));
    tit->setFont(negrita);
    tit->setWordWrap(true);
    cabecera->addWidget(tit, 1);
    l->addLayout(cabecera);
    auto *cuerpo = etiquetas::parrafoEspaciado(texto, EstiloTexto::bodyMedium, 150, QStringLiteral("textoSeccion"));
    // The body can be selected and copied with the mouse but not edited.
    cuerpo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    l->addWidget(cuerpo);
    return w;
}

} // namespace

// soloLectura goes both to Pagina and to _soloLectura. In read-only mode no footer is built, so
// _casilla and _boton stay null.
PantallaTerminos::PantallaTerminos(std::function<void()> alAceptar, bool soloLectura, QWidget *padre)
    : Pagina(QCoreApplication::translate("PantallaTerminos", "Terms and Privacy"), soloLectura, padre), _alAceptar(std::move(alAceptar)), _soloLectura(soloLectura)
{
    setObjectName(QStringLiteral("pantallaTerminos"));
    const Paleta &tema = AppTheme::actual();

    auto *columna = new QWidget;
    auto *l = new QVBoxLayout(columna);
    l->setContentsMargins(20, 24, 20, 24);
    l->setSpacing(0);
    auto *encabezado = new QLabel(QCoreApplication::translate("PantallaTerminos", "App use, local data, and disclaimer"));
    encabezado->setObjectName(QStringLiteral("encabezadoTerminos"));
    QFont fe = AppTheme::fuente(EstiloTexto::titleLarge);
    fe.setBold(true);
    encabezado->setFont(fe);
    encabezado->setWordWrap(true);
    encabezado->setStyleSheet(QStringLiteral("color: %1;").arg(tema.primary.name()));
    l->addWidget(encabezado);
    l->addSpacing(6);
    // The same in both languages.
    auto *version = new QLabel(QStringLiteral("Brenvik Software — Sprint 6 — 2026-07-05"));
    version->setObjectName(QStringLiteral("versionTerminos"));
    version->setProperty("rol", QStringLiteral("secundario"));
    version->setFont(AppTheme::fuente(EstiloTexto::bodySmall));
    l->addWidget(version);
    l->addSpacing(20);
    // Sections are numbered from 1 in table order, with 20 px between them and none before the
    // first.
    int numero = 1;
    for (const TextoSeccion &s : kSecciones) {
        if (numero > 1)
            l->addSpacing(20);
        l->addWidget(seccion(numero++, t(s.titulo), t(s.texto)));
    }
    // The stretch keeps the sections at the top when the window is taller than the text.
    l->addStretch();

    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("desplazamientoTerminos"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The column is centred and scrolls as one; widgetResizable lets it follow the viewport's
    // width.
    scroll->setWidget(new CuerpoCentrado(columna));

    auto *cuerpo = new QWidget;
    auto *lc = new QVBoxLayout(cuerpo);
    lc->setContentsMargins(0, 0, 0, 0);
    lc->setSpacing(0);
    lc->addWidget(scroll, 1);

    // The footer sits outside the scroll area, so the box and the button stay in view while the
    // text scrolls.
    if (!soloLectura) {
        auto *divisor = new QFrame;
        divisor->setProperty("rol", QStringLiteral("divisor"));
        lc->addWidget(divisor);
        auto *pie = new QWidget;
        pie->setObjectName(QStringLiteral("pieTerminos"));
        auto *lp = new QVBoxLayout(pie);
        lp->setContentsMargins(20, 12, 20, 16);
        lp->setSpacing(12);
        _casilla = new QCheckBox(QCoreApplication::translate("PantallaTerminos", "I have read and agree to these terms and privacy notice"));
        _casilla->setObjectName(QStringLiteral("casillaAceptar"));
        _casilla->setAccessibleName(_casilla->text());
        lp->addWidget(_casilla);
        _boton = new BotonProgreso(QCoreApplication::translate("PantallaTerminos", "I agree and continue"));
        _boton->setObjectName(QStringLiteral("botonAceptar"));
        _boton->setMinimumHeight(52);
        lp->addWidget(_boton);
        lc->addWidget(new CuerpoCentrado(pie));
        // Each toggle stores the state and refreshes the controls, so unticking disables the
        // button again.
        connect(_casilla, &QCheckBox::toggled, this, [this](bool marcada) {
            _aceptado = marcada;
            _actualizar();
        });
        connect(_boton, &QPushButton::clicked, this, &PantallaTerminos::_confirmar);
        // Focusing the page puts the keyboard on the tick box.
        setFocusProxy(_casilla);
        // Run once here so the button starts disabled, since _aceptado starts false.
        _actualizar();
    }
    establecerCuerpo(cuerpo);
}

void PantallaTerminos::_actualizar()
{
    // A read-only page has no footer, so there is nothing to update.
    if (!_casilla)
        return;
    // While the agreement is being recorded, the box is locked and the button busy. Only when idle
    // does the button's enabled state follow the tick.
    _casilla->setEnabled(!_aceptando);
    _boton->establecerOcupado(_aceptando);
    if (!_aceptando)
        _boton->setEnabled(_aceptado);
}

void PantallaTerminos::_confirmar()
{
    // Ignores read-only pages, an unticked box, and a second call while one is running, such as
    // Enter pressed twice.
    if (_soloLectura || !_aceptado || _aceptando)
        return;
    // The busy state is set before writing, so the controls are locked during the write.
    _aceptando = true;
    _actualizar();
    try {
        PreferenciasTerminos().aceptar();
    } catch (const std::exception &e) {
        // The cause is technical and in Spanish: the log keeps it.
        qDebug().noquote() << "[Términos] No se pudo guardar la aceptación:" << textoDeError(e);
        // Unlocks the controls so the user can retry, then tells them in the interface language;
        // the technical text stays only in the log.
        _aceptando = false;
        _actualizar();
        Aviso::mostrar(this, QCoreApplication::translate("PantallaTerminos", "Your agreement could not be recorded. Please try again."));
        return;
    }
    // The callback can lead to this page being deleted. The QPointer is then null, and the flags
    // are not touched.
    QPointer<PantallaTerminos> yo(this);
    if (_alAceptar)
        _alAceptar();
    if (yo) {
        _aceptando = false;
        _actualizar();
    }
}

void PantallaTerminos::keyPressEvent(QKeyEvent *e)
{
    // Enter accepts, once the box is ticked.
    if (!_soloLectura && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        // _confirmar does nothing until the box is ticked, so Enter only accepts a ticked box.
        _confirmar();
        return;
    }
    // Other keys, and Enter on a read-only page, go to Pagina's handling.
    Pagina::keyPressEvent(e);
}
