/*
 * Builds a one-button information dialog and offers it in two ways. mostrarInformacion shows it
 * window-modal without blocking and deletes it on close. informar runs it to the end through
 * ejecutar, so that tests can answer it.
 */
#include "ui/navegacion/informacion.h"

#include "ui/navegacion/dialogos.h"
#include "ui/widgets/botones.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace dialogos {

namespace {

DialogoApp *crear(QWidget *padre, const QString &titulo, const QString &texto)
{
    auto *d = new DialogoApp(titulo, padre);
    d->setObjectName(QStringLiteral("dialogoInfo"));
    auto *m = new QLabel(texto);
    m->setObjectName(QStringLiteral("textoInfo"));
    m->setWordWrap(true);
    m->setProperty("rol", QStringLiteral("secundario"));
    d->establecerContenido(m);
    auto *ok = d->agregarBoton(botones::texto(QCoreApplication::translate("dialogos", "Got it")), true, true);
    ok->setObjectName(QStringLiteral("botonEntendido"));
    return d;
}

} // namespace

DialogoApp *mostrarInformacion(QWidget *padre, const QString &titulo, const QString &texto)
{
    DialogoApp *d = crear(padre, titulo, texto);
    // The dialog deletes itself once "Got it" closes it, so the returned pointer is valid only
    // until then.
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->open();
    return d;
}

void informar(QWidget *padre, const QString &titulo, const QString &texto)
{
    // On the heap: closing the screen under the dialog deletes it with it.
    QPointer<DialogoApp> d = crear(padre, titulo, texto);
    ejecutar(d);
    // Deleting through the QPointer does nothing when the parent closed during the run and took
    // the dialog with it.
    delete d.data();
}

} // namespace dialogos
