/*
 * Routes every modal dialog through ejecutar, which uses queued test answers first and in order,
 * then the fallback handler, and only otherwise calls exec(). For an answered dialog, ejecutar
 * reproduces exec()'s contract by hand: modal show, rejection by default, and the result read
 * before any deletion. The themed dialog class is built here, and the delete confirmation and the
 * export choice are built on it and run through ejecutar, so tests can answer them.
 */
#include "ui/navegacion/dialogos.h"

#include "ui/theme/app_theme.h"
#include "ui/theme/iconos.h"
#include "ui/widgets/botones.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace dialogos {

namespace {

QList<Respuesta> &respuestas()
{
    static QList<Respuesta> r;
    return r;
}

Respuesta &sinRespuesta()
{
    static Respuesta r;
    return r;
}

} // namespace

int ejecutar(QDialog *dialogo)
{
    Respuesta respuesta;
    // A queued answer takes precedence over the fallback; each queued answer is removed once used,
    // while the fallback stays installed until replaced.
    if (!respuestas().isEmpty())
        respuesta = respuestas().takeFirst();
    else if (sinRespuesta())
        respuesta = sinRespuesta();
    else
        return dialogo->exec();

    // As exec() would: shown modal, undecided until a button says otherwise,
    // and deleted only once the result is read.
    QPointer<QDialog> d(dialogo);
    // Delete-on-close is switched off so that an answer closing the dialog cannot delete it before
    // its result is read; the saved setting decides the deletion at the end.
    const bool borrarAlCerrar = d->testAttribute(Qt::WA_DeleteOnClose);
    d->setAttribute(Qt::WA_DeleteOnClose, false);
    const bool eraModal = d->testAttribute(Qt::WA_ShowModal);
    d->setAttribute(Qt::WA_ShowModal, true);
    // Rejected is the starting value, so an answer that never calls done() still yields a
    // rejection.
    d->setResult(QDialog::Rejected);
    d->show();
    respuesta(*d);
    // The answer may have closed the screen that owned the dialog.
    if (!d)
        return QDialog::Rejected;
    // reject() hides the dialog and stores Rejected, as Escape would.
    if (d->isVisible())
        d->reject();
    const int resultado = d->result();
    // The modal flag is put back so that a dialog shown again later behaves as it did before.
    d->setAttribute(Qt::WA_ShowModal, eraModal);
    if (borrarAlCerrar)
        delete d.data();
    return resultado;
}

void responderSiguiente(Respuesta respuesta)
{
    respuestas().append(std::move(respuesta));
}

void responderSiguiente(int resultado)
{
    // done() hides the dialog and stores the value, which ejecutar then returns; for example,
    // responderSiguiente(QDialog::Accepted) makes the next confirmarEliminacion return true.
    responderSiguiente([resultado](QDialog &d) { d.done(resultado); });
}

int respuestasPendientes()
{
    return int(respuestas().size());
}

void olvidarRespuestas()
{
    respuestas().clear();
}

void alFaltarRespuesta(Respuesta respuesta)
{
    sinRespuesta() = std::move(respuesta);
}

DialogoApp::DialogoApp(const QString &titulo, QWidget *padre) : QDialog(padre)
{
    setWindowTitle(titulo);
    setMinimumWidth(320);
    setMaximumWidth(560);
    _layout = new QVBoxLayout(this);
    _layout->setContentsMargins(24, 24, 24, 16);
    _layout->setSpacing(16);
    auto *t = new QLabel(titulo);
    t->setObjectName(QStringLiteral("tituloDialogo"));
    t->setFont(AppTheme::fuente(EstiloTexto::headlineSmall));
    t->setWordWrap(true);
    _layout->addWidget(t);
    _botones = new QHBoxLayout;
    _botones->setSpacing(8);
    _botones->addStretch();
    _layout->addLayout(_botones);
}

void DialogoApp::establecerContenido(QWidget *contenido)
{
    // Inserts before the last item, the button row. After construction the layout holds the title
    // at 0 and the buttons at 1, so the first content goes to 1 and pushes the buttons to 2; later
    // calls stack above the buttons in call order.
    _layout->insertWidget(_layout->count() - 1, contenido);
}

QPushButton *DialogoApp::agregarBoton(QPushButton *boton, bool aceptar, bool predeterminado)
{
    _botones->addWidget(boton);
    // Every added button closes the dialog: accepting ones with Accepted, the others with
    // Rejected.
    connect(boton, &QPushButton::clicked, this, aceptar ? &QDialog::accept : &QDialog::reject);
    if (predeterminado) {
        boton->setDefault(true);
        // In the deletion dialog this makes Cancel, not Delete, the button that Enter presses.
        boton->setFocus();
    }
    return boton;
}

void DialogoApp::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const Paleta &tema = AppTheme::actual();
    p.fillRect(rect(), tema.oscuro ? tema.surfaceContainerHigh : tema.tarjeta);
}

bool confirmarEliminacion(QWidget *padre, const QString &titulo, const QString &mensaje)
{
    // Owned here and deleted on return, after ejecutar has read its result.
    std::unique_ptr<DialogoApp> d(crearDialogoEliminacion(padre, titulo, mensaje));
    return ejecutar(d.get()) == QDialog::Accepted;
}

FormatoExportacion elegirFormatoExportacion(QWidget *padre)
{
    FormatoExportacion formato = FormatoExportacion::ninguno;
    // Tells, after the run, whether the parent survived; the dialog is its child, so if the parent
    // went, the dialog went with it and must not be deleted again.
    QPointer<QWidget> vivo(padre);
    // On the heap: closing the screen under the dialog deletes it with it.
    QPointer<DialogoApp> dialogo = new DialogoApp(QCoreApplication::translate("dialogos", "Export"), padre);
    dialogo->setObjectName(QStringLiteral("dialogoExportar"));
    auto *opciones = new QWidget;
    auto *lo = new QVBoxLayout(opciones);
    lo->setContentsMargins(0, 0, 0, 0);
    lo->setSpacing(8);
    auto opcion = [&](const char *nombre, const QString &icono, const QString &texto, FormatoExportacion f) {
        auto *b = botones::contorno(texto);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setIcon(iconos::icono(icono, 22, AppTheme::actual().primary));
        b->setIconSize(QSize(22, 22));
        auto *d = dialogo.data();
        // Writes through a reference to the local formato; this is sound because ejecutar returns
        // only once the dialog has closed.
        QObject::connect(b, &QPushButton::clicked, d, [d, &formato, f] {
            formato = f;
            d->accept();
        });
        lo->addWidget(b);
    };
    opcion("exportarCsv", QStringLiteral("table_view"), QStringLiteral("CSV (Excel / Numbers)"), FormatoExportacion::csv);
    opcion("exportarPdf", QStringLiteral("picture_as_pdf"), QStringLiteral("PDF"), FormatoExportacion::pdf);
    dialogo->establecerContenido(opciones);
    // The result is ignored: formato stays ninguno unless a format button ran, so Escape, or an
    // answer calling done(), gives ninguno.
    ejecutar(dialogo);
    if (!vivo)
        return FormatoExportacion::ninguno;
    delete dialogo.data();
    return formato;
}

DialogoApp *crearDialogoEliminacion(QWidget *padre, const QString &titulo, const QString &mensaje)
{
    // Returned unshown, with ownership left to the caller.
    auto *dialogo = new DialogoApp(titulo, padre);
    DialogoApp &d = *dialogo;
    d.setObjectName(QStringLiteral("dialogoEliminar"));
    auto *m = new QLabel(mensaje);
    m->setObjectName(QStringLiteral("mensajeDialogo"));
    m->setWordWrap(true);
    m->setProperty("rol", QStringLiteral("secundario"));
    d.establecerContenido(m);
    auto *cancelar = d.agregarBoton(botones::texto(QCoreApplication::translate("dialogos", "Cancel")), false, true);
    cancelar->setObjectName(QStringLiteral("botonCancelar"));
    auto *eliminar = d.agregarBoton(botones::peligro(QCoreApplication::translate("dialogos", "Delete")), true);
    eliminar->setObjectName(QStringLiteral("botonEliminar"));
    return dialogo;
}

} // namespace dialogos
