#include "features/configuracion/pantalla_carga.h"
#include "features/configuracion/pantalla_error_inicio.h"
#include "features/configuracion/pantalla_idioma.h"
#include "galeria.h"

static QList<Escena> escenasArranque()
{
    return {
        {QStringLiteral("arranque_carga"), [] { return new PantallaCarga; }},
        {QStringLiteral("arranque_error"), [] {
             return new PantallaErrorInicio(QStringLiteral("El archivo /home/ana/Documents/radorede.db es de una versión más reciente (esquema 9; esta versión usa 8)."));
         },
         [](QWidget *w) {
             if (auto *b = w->findChild<QWidget *>(QStringLiteral("botonDetalles")))
                 QMetaObject::invokeMethod(b, "click");
         }},
        {QStringLiteral("arranque_idioma"), [] { return new PantallaIdioma([](const QString &) {}); }},
    };
}

static RegistroEscenas registro(&escenasArranque);
