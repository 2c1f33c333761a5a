/*
 * Registers gallery scenes for the startup screens: loading, the open-failure screen for a newer
 * schema and for a locked file, and language choice. Each Escena pairs a name with a factory and,
 * optionally, a step run on the built widget. The static registro object hands the list builder to
 * RegistroEscenas.
 */
#include "features/configuracion/pantalla_carga.h"
#include "features/configuracion/pantalla_error_inicio.h"
#include "features/configuracion/pantalla_idioma.h"
#include "galeria.h"

static QList<Escena> escenasArranque()
{
    return {
        {QStringLiteral("arranque_carga"), [] { return new PantallaCarga; }},
        {QStringLiteral("arranque_error"), [] {
             return new PantallaErrorInicio(QStringLiteral("El archivo /home/ana/Documents/radorede.db es de una versión más reciente (esquema 9; esta versión usa 8)."),
                                            MotivoFalloApertura::versionMasNueva);
         },
         [](QWidget *w) {
             // Finds the details button by object name and clicks it through the meta-object
             // system; if no such child exists, nothing happens.
             if (auto *b = w->findChild<QWidget *>(QStringLiteral("botonDetalles")))
                 QMetaObject::invokeMethod(b, "click");
         }},
        {QStringLiteral("arranque_error_bloqueada"), [] {
             return new PantallaErrorInicio(QStringLiteral("La base de datos /home/ana/Documents/radorede.db está bloqueada por otro programa: database is locked"),
                                            MotivoFalloApertura::bloqueada);
         }},
        {QStringLiteral("arranque_idioma"), [] { return new PantallaIdioma([](const QString &) {}); }},
    };
}

static RegistroEscenas registro(&escenasArranque);
