#include "comun/entorno_prueba.h"
#include "preferencias/almacen_preferencias.h"
#include "preferencias/preferencias_backup.h"
#include "preferencias/preferencias_idioma.h"
#include "preferencias/preferencias_onboarding.h"
#include "preferencias/preferencias_tema.h"
#include "preferencias/preferencias_terminos.h"

#include <QFile>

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
