#include "ui/navegacion/informacion.h"

#include "ui/navegacion/dialogos.h"
#include "ui/widgets/botones.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

namespace dialogos {

DialogoApp *mostrarInformacion(QWidget *padre, const QString &titulo, const QString &texto)
{
    auto *d = new DialogoApp(titulo, padre);
    d->setObjectName(QStringLiteral("dialogoInformacion"));
    d->setAttribute(Qt::WA_DeleteOnClose);
    auto *m = new QLabel(texto);
    m->setObjectName(QStringLiteral("mensajeDialogo"));
    m->setWordWrap(true);
    m->setProperty("rol", QStringLiteral("secundario"));
    d->establecerContenido(m);
    auto *ok = d->agregarBoton(botones::texto(QCoreApplication::translate("dialogos", "Got it")), true, true);
    ok->setObjectName(QStringLiteral("botonEntendido"));
    d->open();
    return d;
}

} // namespace dialogos
