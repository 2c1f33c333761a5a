#include "comun/entorno_prueba.h"
#include "comun/sin_privilegios.h"
#include "database/errores.h"
#include "preferencias/almacen_preferencias.h"
#include "preferencias/preferencias_backup.h"
#include "preferencias/preferencias_idioma.h"
#include "preferencias/preferencias_onboarding.h"
#include "preferencias/preferencias_tema.h"
#include "preferencias/preferencias_terminos.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <memory>

namespace {

enum class FalloPreferencias { basura, carpeta, modo000, soloLectura, carpetaSoloLectura };

QByteArray huella(const QString &r)
{
    QFile f(r);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

} // namespace

Q_DECLARE_METATYPE(FalloPreferencias)

class PruebaPreferencias : public QObject {
    Q_OBJECT

private slots:
    void init() { EntornoPrueba::reiniciar(); }

    void almacenVacio()
    {
        QVERIFY(!PreferenciasIdioma().obtenerIdioma().has_value());
        QCOMPARE(PreferenciasTema().obtenerTema(), ModoTema::dark);
        QVERIFY(!PreferenciasTerminos().estaAceptado());
        QVERIFY(!PreferenciasOnboarding().estaCompletado());
        QVERIFY(!PreferenciasBackup().obtenerCarpeta().has_value());
        QVERIFY(!AlmacenPreferencias::instancia().booleano(QStringLiteral("cuenta_local_configurada")).value_or(false));
    }

    void guardaYLee()
    {
        PreferenciasIdioma().guardarIdioma(QStringLiteral("es"));
        PreferenciasTerminos().aceptar();
        PreferenciasOnboarding().completar();
        PreferenciasBackup().guardarCarpeta(QStringLiteral("/copias"));
        // A fresh store reads what the file holds, not a cache.
        AlmacenPreferencias::instancia().reiniciar();
        QCOMPARE(PreferenciasIdioma().obtenerIdioma(), std::optional<QString>(QStringLiteral("es")));
        QVERIFY(PreferenciasTerminos().estaAceptado());
        QVERIFY(PreferenciasOnboarding().estaCompletado());
        QCOMPARE(PreferenciasBackup().obtenerCarpeta(), std::optional<QString>(QStringLiteral("/copias")));
        PreferenciasBackup().limpiarCarpeta();
        QVERIFY(!PreferenciasBackup().obtenerCarpeta().has_value());
        // Only the user may read the file.
        QCOMPARE(QFile::permissions(AlmacenPreferencias::instancia().rutaArchivo()) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
        QVERIFY(AlmacenPreferencias::instancia().rutaArchivo().endsWith(QStringLiteral("Ordavi/Ordavi Finance.ini")));
    }

    void nombresDeTema_data()
    {
        QTest::addColumn<QString>("guardado");
        QTest::addColumn<int>("esperado");
        QTest::newRow("system") << "system" << int(ModoTema::system);
        QTest::newRow("light") << "light" << int(ModoTema::light);
        QTest::newRow("dark") << "dark" << int(ModoTema::dark);
        QTest::newRow("Light") << "Light" << int(ModoTema::dark);
        QTest::newRow("vacio") << "" << int(ModoTema::dark);
        QTest::newRow("otro") << "sepia" << int(ModoTema::dark);
    }

    void nombresDeTema()
    {
        QFETCH(QString, guardado);
        QFETCH(int, esperado);
        AlmacenPreferencias::instancia().guardarTexto(QString::fromLatin1(PreferenciasTema::kClave), guardado);
        QCOMPARE(int(PreferenciasTema().obtenerTema()), esperado);
    }

    void escrituraQueFallaEsUnError_data()
    {
        QTest::addColumn<FalloPreferencias>("fallo");
        QTest::addColumn<QString>("operacion");
        const QList<std::pair<const char *, FalloPreferencias>> fallos{
            {"archivo basura", FalloPreferencias::basura},
            {"carpeta en su lugar", FalloPreferencias::carpeta},
            {"modo 000", FalloPreferencias::modo000},
            {"archivo de solo lectura", FalloPreferencias::soloLectura},
            {"carpeta de solo lectura", FalloPreferencias::carpetaSoloLectura},
        };
        for (const auto &[nombre, fallo] : fallos)
            for (const char *operacion : {"idioma", "tema", "terminos", "onboarding", "carpeta de backup", "quitar backup"})
                QTest::addRow("%s, %s", nombre, operacion) << fallo << QString::fromLatin1(operacion);
    }

    // Every write to a store that cannot be written is an error its caller
    // can catch (and show), never a crash; the file stays as it was.
    void escrituraQueFallaEsUnError()
    {
        QFETCH(FalloPreferencias, fallo);
        QFETCH(QString, operacion);
        AlmacenPreferencias &prefs = AlmacenPreferencias::instancia();
        PreferenciasIdioma().guardarIdioma(QStringLiteral("en"));
        PreferenciasBackup().guardarCarpeta(QStringLiteral("/copias"));
        const QString archivo = prefs.rutaArchivo();
        const QString carpeta = QFileInfo(archivo).path();
        prefs.reiniciar();

        std::unique_ptr<SinPrivilegios> sinPrivilegios;
        switch (fallo) {
        case FalloPreferencias::basura: {
            QFile f(archivo);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QByteArray("\x01\x02 esto no es un archivo de ajustes\n[sin cerrar\n\xff\xfe"));
            break;
        }
        case FalloPreferencias::carpeta:
            QVERIFY(QFile::remove(archivo));
            QVERIFY(QDir().mkpath(archivo));
            break;
        case FalloPreferencias::modo000:
        case FalloPreferencias::soloLectura:
        case FalloPreferencias::carpetaSoloLectura:
            SinPrivilegios::abrirCamino(QDir::homePath(), carpeta);
            if (fallo == FalloPreferencias::modo000)
                QFile::setPermissions(archivo, QFileDevice::Permissions());
            else
                QFile::setPermissions(archivo, QFileDevice::Permissions(0x4444));
            if (fallo == FalloPreferencias::carpetaSoloLectura)
                QFile::setPermissions(carpeta, QFileDevice::Permissions(0x5555));
            break;
        }
        const QByteArray antes = huella(archivo);
        if (fallo != FalloPreferencias::basura && fallo != FalloPreferencias::carpeta)
            sinPrivilegios = std::make_unique<SinPrivilegios>();

        const QHash<QString, std::function<void()>> escrituras{
            {QStringLiteral("idioma"), [] { PreferenciasIdioma().guardarIdioma(QStringLiteral("es")); }},
            {QStringLiteral("tema"), [] { PreferenciasTema().guardarTema(ModoTema::light); }},
            {QStringLiteral("terminos"), [] { PreferenciasTerminos().aceptar(); }},
            {QStringLiteral("onboarding"), [] { PreferenciasOnboarding().completar(); }},
            {QStringLiteral("carpeta de backup"), [] { PreferenciasBackup().guardarCarpeta(QStringLiteral("/otra")); }},
            {QStringLiteral("quitar backup"), [] { PreferenciasBackup().limpiarCarpeta(); }},
        };
        QVERIFY_THROWS_EXCEPTION(ErrorOrdavi, escrituras.value(operacion)());
        sinPrivilegios.reset();
        prefs.reiniciar();
        QFile::setPermissions(carpeta, QFileDevice::Permissions(0x7700));
        QCOMPARE(huella(archivo), antes);
        if (QFileInfo(archivo).isDir())
            QDir(archivo).removeRecursively();
    }

    void temaGuardadoSeLeeIgual()
    {
        for (ModoTema m : {ModoTema::system, ModoTema::light, ModoTema::dark}) {
            PreferenciasTema().guardarTema(m);
            QCOMPARE(PreferenciasTema().obtenerTema(), m);
        }
    }
};

ORDAVI_TEST_MAIN(PruebaPreferencias)
#include "test_preferencias.moc"
