#include "comun/entorno_prueba.h"
#include "database/errores.h"
#include "ui/plataforma/compartir_exportacion.h"
#include "ui/plataforma/plataforma_linux.h"

#include <QApplication>
#include <QFileDialog>
#include <QCameraDevice>
#include <QMediaDevices>
#include <QScreen>
#include <QTimer>

namespace {

// Answers the next file dialog with a path, or cancels it.
void responderDialogoArchivo(const QString &ruta)
{
    auto *intentos = new int(0);
    auto *t = new QTimer;
    t->setInterval(20);
    QObject::connect(t, &QTimer::timeout, [t, ruta, intentos] {
        auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (d || ++*intentos > 250) {
            t->stop();
            t->deleteLater();
            delete intentos;
            if (!d)
                return;
            if (ruta.isEmpty()) {
                d->reject();
            } else {
                d->selectFile(ruta);
                QMetaObject::invokeMethod(d, "accept");
            }
        }
    });
    t->start();
}

QByteArray leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestPlataformaLinux : public QObject {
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
        QVERIFY(p.compartir(nullptr, origen, QStringLiteral("text/csv"), QStringLiteral("ordavi_march_2025.csv"), QRect(0, 0, 1, 1)));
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
        QVERIFY(!p.compartir(nullptr, origen, QStringLiteral("text/csv"), QStringLiteral("a.csv"), QRect()));
    }

    void compartirArchivoQueFaltaEsError()
    {
        PlataformaLinux p;
        responderDialogoArchivo(QDir::homePath() + QStringLiteral("/destino.csv"));
        QVERIFY_THROWS_EXCEPTION(ErrorOperacion, p.compartir(nullptr, QDir::homePath() + QStringLiteral("/no-such.csv"),
                                                             QStringLiteral("text/csv"), QStringLiteral("x"), QRect()));
        QVERIFY(!QFile::exists(QDir::homePath() + QStringLiteral("/destino.csv")));
    }

    void sinCamaraEsError()
    {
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
        QCOMPARE(centro.size(), QSize(1, 1));
        QCOMPARE(centro.topLeft(), QGuiApplication::primaryScreen()->geometry().center());
        w.resize(300, 200);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(exportacion::origenCompartir(&w), QRect(w.mapToGlobal(QPoint(0, 0)), QSize(300, 200)));
    }
};

ORDAVI_TEST_MAIN(TestPlataformaLinux)
#include "test_plataforma_linux.moc"
