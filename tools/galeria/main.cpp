/*
 * Runs the gallery. It points home and config folders at a temporary directory, fixes the clock
 * and fills a demo ledger. It then draws every registered scene in English and Spanish, light and
 * dark, saving one PNG per combination. Scene files register their source functions through static
 * RegistroEscenas objects before main runs, and todas calls each one and sorts by name. Each
 * widget is created, shown at 1024×768, prepared, grabbed, cleaned up and deleted before the next
 * scene.
 */
#include "app/tabla_destinos.h"
#include "preferencias/idioma.h"
#include "database/base_datos.h"
#include "galeria.h"
#include "ui/theme/app_theme.h"
#include "utilidades/reloj.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

QList<QList<Escena> (*)()> &fuentes()
{
    // A function-local static exists before any other file's static RegistroEscenas appends to it,
    // whatever the order of static initialisation.
    static QList<QList<Escena> (*)()> f;
    return f;
}

void procesarEventos()
{
    // Five passes of up to 20 ms each let queued layouts, paints and posted events settle.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace

RegistroEscenas::RegistroEscenas(QList<Escena> (*fuente)())
{
    fuentes().append(fuente);
}

QList<Escena> RegistroEscenas::todas()
{
    QList<Escena> r;
    for (auto f : fuentes())
        r << f();
    // Sorting by name makes the order independent of which file registered first.
    std::sort(r.begin(), r.end(), [](const Escena &a, const Escena &b) { return a.nombre < b.nombre; });
    return r;
}

int main(int argc, char *argv[])
{
    // A private home: the demo ledger never touches the user's own files.
    QTemporaryDir casa;
    qputenv("HOME", casa.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (casa.path() + QStringLiteral("/.config")).toUtf8());
    qputenv("XDG_DATA_HOME", (casa.path() + QStringLiteral("/.local/share")).toUtf8());
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    // Offscreen unless the caller chose a platform, so no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    // "--escala=2" draws every scene at device pixel ratio 2, as on a
    // high-density screen; the pictures end in "@2x".
    QStringList posicionales;
    QString sufijo;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a.startsWith(QLatin1String("--escala="))) {
            // The text after "--escala=" becomes QT_SCALE_FACTOR, set before QApplication exists
            // so Qt picks it up. "2" gives the suffix "@2x", while "1" adds none.
            const QString escala = a.mid(9);
            qputenv("QT_SCALE_FACTOR", escala.toUtf8());
            if (escala != QLatin1String("1"))
                sufijo = QStringLiteral("@%1x").arg(escala);
        } else {
            posicionales << a;
        }
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ordavi Finance"));
    // As in the application: buttons that lead to another screen are drawn
    // enabled, as a user sees them.
    instalarDestinos();
    // The first positional argument is the output folder, and the second is a substring filter on
    // scene names. An empty filter keeps every scene.
    const QString salida = posicionales.size() > 0 ? posicionales[0] : QStringLiteral(ORDAVI_RAIZ "/build/galeria");
    const QString filtro = posicionales.size() > 1 ? posicionales[1] : QString();
    QDir().mkpath(salida);

    // A fixed clock makes dates in every picture the same on each run.
    Reloj::establecer(QDateTime(QDate(2026, 3, 18), QTime(10, 30)));
    BaseDatos::instancia().db();
    llenarLibroDemo();

    const QList<Escena> escenas = RegistroEscenas::todas();

    int escritas = 0;
    for (const QString &lengua : {QStringLiteral("en"), QStringLiteral("es")}) {
        idioma::aplicar(lengua);
        for (bool oscuro : {false, true}) {
            AppTheme::aplicar(oscuro ? AppTheme::dark() : AppTheme::light());
            for (const Escena &escena : escenas) {
                if (!filtro.isEmpty() && !escena.nombre.contains(filtro))
                    continue;
                QWidget *w = escena.crear();
                w->resize(1024, 768);
                w->show();
                procesarEventos();
                if (escena.preparar) {
                    escena.preparar(w);
                    procesarEventos();
                    QTimer::singleShot(0, [] {});
                    procesarEventos();
                }
                // A dialog opened over the screen is grabbed on its own.
                QWidget *objetivo = w;
                // The last visible dialog found is grabbed; with none, the screen itself is.
                for (QWidget *top : QApplication::topLevelWidgets())
                    if (auto *d = qobject_cast<QDialog *>(top); d && d->isVisible())
                        objetivo = d;
                const QString archivo = QStringLiteral("%1/%2_%3_%4%5.png").arg(salida, escena.nombre, oscuro ? QStringLiteral("oscuro") : QStringLiteral("claro"), lengua, sufijo);
                objetivo->grab().save(archivo);
                ++escritas;
                if (escena.despues)
                    escena.despues(w);
                // Visible dialogs are rejected before the widget is deleted, so none is grabbed
                // with the next scene.
                for (QWidget *top : QApplication::topLevelWidgets())
                    if (auto *d = qobject_cast<QDialog *>(top); d && d->isVisible())
                        d->reject();
                w->close();
                delete w;
                procesarEventos();
            }
        }
    }
    std::printf("%d pictures in %s\n", escritas, qPrintable(salida));
    return 0;
}
