/*
 * Tests PlataformaLinux: compartir asks for a destination through a file dialog and copies the
 * exported file there, elegirImagen from the camera fails when no camera is found, and
 * exportacion::origenCompartir gives the screen rectangle that a share starts from.
 * responderDialogoArchivo queues the answer for the next file dialog before compartir runs, so no
 * file chooser waits for a person, and leer reads a file back to compare it. Files go under
 * QDir::homePath(), and each sharing test checks that its queued answer was used.
 */
#include "comun/entorno_prueba.h"
#include "database/errores.h"
#include "ui/plataforma/compartir_exportacion.h"
#include "ui/navegacion/dialogos.h"
#include "ui/plataforma/plataforma_linux.h"

#include <QApplication>
#include <QFileDialog>
#include <QCameraDevice>
#include <QMediaDevices>
#include <QScreen>

namespace {

// Answers the next file dialog with a path, or cancels it.
void responderDialogoArchivo(const QString &ruta)
{
    dialogos::responderSiguiente([ruta](QDialog &d) {
        auto *archivo = qobject_cast<QFileDialog *>(&d);
        QVERIFY(archivo);
        // An empty path cancels the dialog instead of choosing a file.
        if (ruta.isEmpty()) {
            archivo->reject();
        } else {
            // selectFile sets the chosen path first, so the dialog reports it as selected once
            // accepted.
            archivo->selectFile(ruta);
            // QFileDialog keeps its accept() protected; through QDialog it still runs.
            d.accept();
        }
    });
}

QByteArray leer(const QString &ruta)
{
    QFile f(ruta);
    // A file that cannot be opened reads as an empty array, so a missing copy shows up as a
    // mismatch rather than an error.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class PruebaPlataformaLinux : public QObject {
    Q_OBJECT

private slots:
    void init() { EntornoPrueba::reiniciar(); }

    void compartirCopiaDondeSeElige()
    {
        const QString origen = QDir::homePath() + QStringLiteral("/ordavi_march_2025.csv");
        QFile f(origen);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Date,Description\n");
        f.close();
        const QString destino = QDir::homePath() + QStringLiteral("/copia.csv");
        PlataformaLinux p;
        responderDialogoArchivo(destino);
        // compartir returns true once the file is copied to the path chosen in the dialog.
        QVERIFY(p.compartir(nullptr, origen, QStringLiteral("text/csv"), QStringLiteral("ordavi_march_2025.csv"), QRect(0, 0, 1, 1)));
        QCOMPARE(dialogos::respuestasPendientes(), 0);
        QCOMPARE(leer(destino), QByteArray("Date,Description\n"));
        // The exported file stays where it was written.
        QCOMPARE(leer(origen), QByteArray("Date,Description\n"));
    }

    void compartirCanceladoNoCopia()
    {
        const QString origen = QDir::homePath() + QStringLiteral("/a.csv");
        QFile f(origen);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        PlataformaLinux p;
        responderDialogoArchivo(QString());
        // Cancelling the dialog makes compartir return false.
        QVERIFY(!p.compartir(nullptr, origen, QStringLiteral("text/csv"), QStringLiteral("a.csv"), QRect()));
        QCOMPARE(dialogos::respuestasPendientes(), 0);
    }

    void compartirArchivoQueFaltaEsError()
    {
        PlataformaLinux p;
        responderDialogoArchivo(QDir::homePath() + QStringLiteral("/destino.csv"));
        // A source that does not exist throws ErrorOperacion; the dialog's answer is still used
        // up, as the next check shows.
        QVERIFY_THROWS_EXCEPTION(ErrorOperacion, p.compartir(nullptr, QDir::homePath() + QStringLiteral("/no-such.csv"),
                                                             QStringLiteral("text/csv"), QStringLiteral("x"), QRect()));
        QCOMPARE(dialogos::respuestasPendientes(), 0);
        // Nothing is created at the chosen destination when the copy fails.
        QVERIFY(!QFile::exists(QDir::homePath() + QStringLiteral("/destino.csv")));
    }

    void sinCamaraEsError()
    {
        // This case can only be checked on a machine without a camera.
        if (!QMediaDevices::videoInputs().isEmpty())
            QSKIP("this machine has a camera");
        PlataformaLinux p;
        QVERIFY_THROWS_EXCEPTION(ErrorOperacion, p.elegirImagen(nullptr, FuenteImagen::camara));
    }

    void origenDeUnControl()
    {
        QWidget w;
        // Not shown yet: the centre of the screen.
        const QRect centro = exportacion::origenCompartir(&w);
        // A widget that has never been shown gives a 1x1 rectangle at the centre of the primary
        // screen.
        QCOMPARE(centro.size(), QSize(1, 1));
        QCOMPARE(centro.topLeft(), QGuiApplication::primaryScreen()->geometry().center());
        w.resize(300, 200);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Once shown, the origin is the widget's own rectangle, 300 by 200, in global coordinates.
        QCOMPARE(exportacion::origenCompartir(&w), QRect(w.mapToGlobal(QPoint(0, 0)), QSize(300, 200)));
    }
};

ORDAVI_TEST_MAIN(PruebaPlataformaLinux)
#include "test_plataforma_linux.moc"
