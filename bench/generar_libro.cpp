// ordavi-generar-libro [carpeta] [--forzar]: writes the benchmarks' large
// ledger into the folder (the benchmarks' own cache by default), unless a
// current one is already there.
#include "generador_libro.h"
#include "libro_grande.h"

#include "database/base_datos.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <cstdio>
#include <exception>

namespace {

// Drops debug and info messages and writes every other message to stderr, one per line, so the
// program's own output stays limited to its result lines.
void sinDepuracion(QtMsgType tipo, const QMessageLogContext &, const QString &texto)
{
    if (tipo != QtDebugMsg && tipo != QtInfoMsg)
        std::fprintf(stderr, "%s\n", qPrintable(texto));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    qInstallMessageHandler(sinDepuracion);
    QStringList argumentos = app.arguments().mid(1);
    // removeAll drops every copy of the flag wherever it appears, so what remains in argumentos is
    // only the optional folder.
    const bool forzar = argumentos.removeAll(QStringLiteral("--forzar")) > 0;
    // At most one folder may remain, and it may not start with '-', so an unknown option is
    // reported instead of being used as a folder; usage errors exit with 2.
    if (argumentos.size() > 1 || (!argumentos.isEmpty() && argumentos.first().startsWith(QLatin1Char('-')))) {
        std::fprintf(stderr, "Uso: ordavi-generar-libro [carpeta] [--forzar]\n");
        return 2;
    }
    const QString carpeta = argumentos.isEmpty() ? libro_grande::carpetaPorDefecto() : argumentos.first();
    try {
        QElapsedTimer reloj;
        reloj.start();
        // abrir reports true only when it rebuilt the ledger; the timer also covers opening the
        // file and reading its cache.
        const bool generado = libro_grande::abrir(carpeta, forzar);
        const QString ruta = BaseDatos::instancia().rutaArchivo();
        if (generado)
            std::printf("Generado en %.1f s: %s\n", reloj.elapsed() / 1000.0, qPrintable(ruta));
        else
            std::printf("Reutilizado: %s\n", qPrintable(ruta));
        // The seal is printed last, on its own line, for both the generated and the reused case.
        std::printf("%s\n", qPrintable(generador_libro::sello(libro_grande::hoy())));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "No se pudo generar el libro: %s\n", e.what());
        return 1;
    }
    return 0;
}
