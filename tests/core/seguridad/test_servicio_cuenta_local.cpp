/*
 * Tests the local account service: making, validating, changing and removing a PIN or password
 * verifier, the back-off after wrong unlocks, and the profile kept in preferences. Each service is
 * built over one of two secure-store adapters. The real platform adapter has no session bus here,
 * so it keeps the credential in the preference store under kRespaldo. LlaveroFalso runs the same
 * adapter's choice between keychain, fallback and failure, but answers keychain calls from a
 * Llavero map. Llavero and Biometria are shared state that the test keeps after the service takes
 * the adapters, so it can steer answers and check calls. init resets the environment before each
 * test, and most checks read back what the service wrote through prefs() and the stored JSON
 * credential.
 */
#include "comun/entorno_prueba.h"
#include "database/errores.h"
#include "preferencias/almacen_preferencias.h"
#include "seguridad/almacen_seguro_local.h"
#include "seguridad/servicio_cuenta_local.h"
#include "seguridad/intentos_desbloqueo.h"
#include "utilidades/fechas.h"
#include "utilidades/reloj.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QPasswordDigestor>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QtConcurrent>

namespace {

// Few rounds keep the tests fast; one test below uses the real count.
constexpr int kIteracionesPrueba = 3;

const QString kCredencial = QStringLiteral("cuenta_local_credencial");
// Key that holds the credential in preferences when no keychain takes it; tests check whether it
// is present to tell where the service wrote.
const QString kRespaldo = QStringLiteral("seguro_local_cuenta_local_credencial");

AlmacenPreferencias &prefs() { return AlmacenPreferencias::instancia(); }

// What a keychain holds and how it answers, shared with the test after the
// service has taken the adapter.
struct Llavero {
    // When false, the adapter does not call the keychain at all (llamadas stays 0) and uses the
    // preference fallback, as conLlaveroNoQuedaCopiaVieja shows.
    bool alcanzable = true;
    QMap<QString, QString> valores;
    // When set, every keychain call returns this error and message, whatever the operation and
    // key.
    std::optional<std::pair<QKeychain::Error, QString>> fallo;
    // Counts every call that reached _ejecutarEnLlavero, failing ones included.
    int llamadas = 0;
};

// The real adapter with the keychain itself replaced: its choice between
// keychain, preference fallback and failure is what runs.
class LlaveroFalso : public AlmacenSeguroLocalPlataforma {
public:
    explicit LlaveroFalso(std::shared_ptr<Llavero> llavero) : _llavero(std::move(llavero)) {}

protected:
    bool _llaveroAlcanzable() override { return _llavero->alcanzable; }

    // A default RespuestaLlavero means success. A read of a missing key answers EntryNotFound, as
    // does removing a missing key. guardar overwrites any earlier value.
    RespuestaLlavero _ejecutarEnLlavero(Operacion operacion, const QString &clave, const QString &valor) override
    {
        ++_llavero->llamadas;
        RespuestaLlavero r;
        if (_llavero->fallo) {
            r.error = _llavero->fallo->first;
            r.mensaje = _llavero->fallo->second;
            return r;
        }
        switch (operacion) {
        case Operacion::leer:
            if (_llavero->valores.contains(clave))
                r.valor = _llavero->valores.value(clave);
            else
                r = {QKeychain::EntryNotFound, QStringLiteral("Entry not found"), QString()};
            break;
        case Operacion::guardar:
            _llavero->valores.insert(clave, valor);
            break;
        case Operacion::eliminar:
            if (!_llavero->valores.remove(clave))
                r = {QKeychain::EntryNotFound, QStringLiteral("Entry not found"), QString()};
            break;
        }
        return r;
    }

private:
    std::shared_ptr<Llavero> _llavero;
};

// motivos records the prompt text of each autenticar call, so tests can tell whether the user
// would have been asked at all.
struct Biometria {
    bool disponible = false;
    bool pasa = false;
    QStringList motivos;
};

class BiometriaFalsa : public AutenticadorBiometricoPlataforma {
public:
    explicit BiometriaFalsa(std::shared_ptr<Biometria> b) : _b(std::move(b)) {}
    bool disponible() override { return _b->disponible; }
    bool autenticar(const QString &motivo) override
    {
        _b->motivos << motivo;
        return _b->pasa;
    }

private:
    std::shared_ptr<Biometria> _b;
};

// The real platform adapters: with no session bus in tests, the credential
// goes to the preference store.
std::unique_ptr<ServicioCuentaLocal> servicioSinLlavero(std::shared_ptr<Biometria> bio = {})
{
    std::unique_ptr<AutenticadorBiometricoPlataforma> autenticador;
    if (bio)
        autenticador = std::make_unique<BiometriaFalsa>(bio);
    // Both factories pass kIteracionesPrueba. A null bio leaves the service with no biometric
    // authenticator.
    return std::make_unique<ServicioCuentaLocal>(std::make_unique<AlmacenSeguroLocalPlataforma>(), std::move(autenticador),
                                                 kIteracionesPrueba);
}

std::unique_ptr<ServicioCuentaLocal> servicioConLlavero(std::shared_ptr<Llavero> llavero, std::shared_ptr<Biometria> bio = {})
{
    std::unique_ptr<AutenticadorBiometricoPlataforma> autenticador;
    if (bio)
        autenticador = std::make_unique<BiometriaFalsa>(bio);
    return std::make_unique<ServicioCuentaLocal>(std::make_unique<LlaveroFalso>(std::move(llavero)), std::move(autenticador),
                                                 kIteracionesPrueba);
}

// Parses the preference copy of the credential. A missing or unparsable value gives an empty
// object, whose members then read as empty or zero.
QJsonObject credencialGuardada()
{
    return QJsonDocument::fromJson(prefs().texto(kRespaldo).value_or(QString()).toUtf8()).object();
}

// Base64-decodes one member of the credential; a missing member decodes to an empty array.
QByteArray base64(const QJsonObject &o, const char *miembro)
{
    return QByteArray::fromBase64(o.value(QLatin1String(miembro)).toString().toLatin1());
}

// Runs f and returns the message of the Error it throws. When nothing is thrown it returns "(sin
// error)", so a comparison with the expected code fails visibly. Exceptions of other types pass
// through.
template <typename Error, typename Funcion>
QString mensajeDeError(Funcion &&f)
{
    try {
        f();
    } catch (const Error &e) {
        return e.mensaje();
    }
    return QStringLiteral("(sin error)");
}

// The six profile preferences the service writes beside the credential. Tests use the list to
// prove nothing was written, or to remove all of them.
const QStringList kPreferenciasPerfil = {
    QStringLiteral("cuenta_local_configurada"), QStringLiteral("cuenta_local_oferta_vista"),
    QStringLiteral("cuenta_local_nombre"),      QStringLiteral("cuenta_local_creado_en"),
    QStringLiteral("cuenta_local_metodo"),      QStringLiteral("cuenta_local_biometria"),
};

} // namespace

class PruebaServicioCuentaLocal : public QObject {
    Q_OBJECT

private slots:
    // The rows fit a rule: no wait through four failures, 30 s at five, and a doubling for each
    // further failure, capped at 900. Seven gives 120, and ten would give 960, so it shows 900.
    // Forty checks that the cap still holds where plain doubling would run far past an int.
    void esperaTrasFallos_data()
    {
        QTest::addColumn<int>("fallos");
        QTest::addColumn<int>("segundos");
        QTest::newRow("ninguno") << 0 << 0;
        QTest::newRow("cuatro, aún libre") << 4 << 0;
        QTest::newRow("cinco") << 5 << 30;
        QTest::newRow("seis, el doble") << 6 << 60;
        QTest::newRow("siete") << 7 << 120;
        QTest::newRow("diez, con tope") << 10 << 900;
        QTest::newRow("cuarenta, sin desbordarse") << 40 << 900;
    }

    void esperaTrasFallos()
    {
        QFETCH(int, fallos);
        QFETCH(int, segundos);
        QCOMPARE(IntentosDesbloqueo::esperaPara(fallos), segundos);
    }

    // A clock set back does not lengthen the wait past what is due.
    void esperaConRelojAtrasado()
    {
        EntornoPrueba::reiniciar();
        const QDateTime ahora(QDate(2026, 5, 1), QTime(12, 0));
        Reloj::establecer(ahora);
        // Each IntentosDesbloqueo() is a fresh object, so the count and the time of the last
        // failure live outside it. Six failures at noon give a 60 s wait.
        for (int i = 0; i < 6; ++i)
            IntentosDesbloqueo().registrarFallo();
        QCOMPARE(IntentosDesbloqueo().segundosRestantes(), 60);
        // With the clock three days back, the wait stays 60 s rather than three days plus 60: it
        // never exceeds what the failure count allows.
        Reloj::establecer(ahora.addDays(-3));
        QCOMPARE(IntentosDesbloqueo().segundosRestantes(), 60);
        // 61 s after the failures the wait is over, but the count stays 6 until registrarExito
        // clears it.
        Reloj::establecer(ahora.addSecs(61));
        QCOMPARE(IntentosDesbloqueo().segundosRestantes(), 0);
        QCOMPARE(IntentosDesbloqueo().fallos(), 6);
        IntentosDesbloqueo().registrarExito();
        QCOMPARE(IntentosDesbloqueo().fallos(), 0);
        EntornoPrueba::reiniciar();
    }

    // Without a keychain the verifier lives in the settings file: when that
    // cannot be saved, creating the account works for the session and says
    // the verifier will not last; the next start finds no account.
    void verificadorQueSoloDuraLaSesion_data()
    {
        QTest::addColumn<bool>("archivoRoto");
        QTest::newRow("archivo sano") << false;
        QTest::newRow("archivo dañado") << true;
    }

    void verificadorQueSoloDuraLaSesion()
    {
        // A corrupted settings file makes crear return false, yet the secret still validates in
        // this process. After prefs.reiniciar() the account is still there only when the file
        // could be saved.
        QFETCH(bool, archivoRoto);
        EntornoPrueba::reiniciar();
        AlmacenPreferencias &prefs = AlmacenPreferencias::instancia();
        const QString archivo = prefs.rutaArchivo();
        prefs.reiniciar();
        if (archivoRoto) {
            QVERIFY(QDir().mkpath(QFileInfo(archivo).path()));
            QFile f(archivo);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QByteArray("\x01\x02 esto no es un archivo de ajustes\n[sin cerrar\n\xff\xfe"));
        }
        // Uses the real platform authenticator and 16 rounds rather than the test factories.
        ServicioCuentaLocal servicio(std::make_unique<AlmacenSeguroLocalPlataforma>(), std::make_unique<AutenticadorBiometricoPlataforma>(), 16);
        QCOMPARE(servicio.crear(false, MetodoCuentaLocal::pin, QStringLiteral("Ana"), QStringLiteral("2580")), !archivoRoto);
        QVERIFY(servicio.validarSecreto(QStringLiteral("2580")));
        QVERIFY(servicio.obtenerEstado().configurada);
        prefs.reiniciar();
        QCOMPARE(servicio.obtenerEstado().configurada, !archivoRoto);
        EntornoPrueba::reiniciar();
    }

    void borrarSobrescribeElSecreto()
    {
        QString texto = QStringLiteral("2580");
        // detach gives the string a buffer of its own, so borrar has a single owner to overwrite.
        // The pointer kept in antes shows that this same memory is zeroed, not swapped for new
        // memory.
        texto.detach();
        const QChar *antes = texto.constData();
        secretos::borrar(texto);
        QVERIFY(texto.isEmpty());
        // Same buffer as before, now empty, with its first four characters zeroed.
        QCOMPARE(texto.constData(), antes);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(antes[i], QChar());
        QByteArray bytes("2580");
        bytes.detach();
        const char *b = bytes.constData();
        secretos::borrar(bytes);
        QVERIFY(bytes.isEmpty());
        QCOMPARE(bytes.constData(), b);
        QCOMPARE(QByteArray(b, 4), QByteArray(4, '\0'));
        // A copy someone else holds is let go, not written.
        QString compartido = QStringLiteral("1234");
        compartido.detach();
        // mio shares compartido's buffer. borrar empties mio without writing into the shared data,
        // so compartido keeps "1234".
        QString mio = compartido;
        secretos::borrar(mio);
        QVERIFY(mio.isEmpty());
        QCOMPARE(compartido, QStringLiteral("1234"));
    }

    void init() { EntornoPrueba::reiniciar(); }
    void cleanupTestCase() { EntornoPrueba::reiniciar(); }

    // derivarClave is PBKDF2 over HMAC-SHA-256, as mismosBytesQueAntes checks against Qt. The rows
    // vary the rounds and the output length. The 64-byte row needs two 32-byte blocks. The 20-byte
    // row is the first 40 hex digits of the 2-round result, so a shorter length cuts the output
    // rather than changing it.
    void vectoresPbkdf2_data()
    {
        QTest::addColumn<QString>("secreto");
        QTest::addColumn<QByteArray>("salt");
        QTest::addColumn<int>("iteraciones");
        QTest::addColumn<int>("longitud");
        QTest::addColumn<QByteArray>("esperado");
        // Two blocks: the second block's index is appended to the salt.
        QTest::newRow("rfc7914 passwd") << "passwd" << QByteArray("salt") << 1 << 64
                                        << QByteArray("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
                                                      "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783");
        QTest::newRow("1 vuelta") << "password" << QByteArray("salt") << 1 << 32
                                  << QByteArray("120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b");
        QTest::newRow("2 vueltas") << "password" << QByteArray("salt") << 2 << 32
                                   << QByteArray("ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43");
        QTest::newRow("4096 vueltas") << "password" << QByteArray("salt") << 4096 << 32
                                      << QByteArray("c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a");
        QTest::newRow("corte a 20") << "password" << QByteArray("salt") << 2 << 20
                                    << QByteArray("ae4d0c95af6b46d32d0adff928f06dd02a303f8e");
    }

    void vectoresPbkdf2()
    {
        QFETCH(QString, secreto);
        QFETCH(QByteArray, salt);
        QFETCH(int, iteraciones);
        QFETCH(int, longitud);
        QFETCH(QByteArray, esperado);
        // Compared as lowercase hex, as the expected values are written.
        QCOMPARE(ServicioCuentaLocal::derivarClave(secreto, salt, iteraciones, longitud).toHex(), esperado);
    }

    // A verifier written before the derivation moved to OpenSSL still
    // verifies: the same bytes as Qt's own PBKDF2 at the lock's real rounds.
    void mismosBytesQueAntes_data()
    {
        QTest::addColumn<QString>("secreto");
        QTest::addColumn<QByteArray>("salt");
        QTest::addColumn<int>("iteraciones");
        QTest::newRow("PIN, the lock's rounds") << QStringLiteral("4821") << QByteArray::fromHex("00ff10203040506070809aabbccddeef") << 60000;
        QTest::newRow("password with accents") << QStringLiteral("contraseña Ñandú") << QByteArray("0123456789abcdef") << 60000;
        QTest::newRow("empty salt, one round") << QStringLiteral("x") << QByteArray() << 1;
    }

    void mismosBytesQueAntes()
    {
        QFETCH(QString, secreto);
        QFETCH(QByteArray, salt);
        QFETCH(int, iteraciones);
        // Both sides take the secret's UTF-8 bytes and a 32-byte length. The rows include the real
        // round count and an empty salt at one round.
        QCOMPARE(ServicioCuentaLocal::derivarClave(secreto, salt, iteraciones, 32),
                 QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, secreto.toUtf8(), salt, iteraciones, 32));
    }

    void secretoEnUtf8()
    {
        // The secret's UTF-8 bytes, not Latin-1 or UTF-16.
        const QByteArray salt("sal");
        QCOMPARE(ServicioCuentaLocal::derivarClave(QStringLiteral("año"), salt, 2, 32),
                 QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, QByteArray("a\xc3\xb1o"), salt, 2, 32));
        QVERIFY(ServicioCuentaLocal::derivarClave(QStringLiteral("año"), salt, 2, 32)
                != QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, QByteArray("a\xf1o"), salt, 2, 32));
    }

    // Rows cover equal arrays, a difference in the last byte, a difference only in the first
    // byte's top bit, a prefix, a trailing zero byte, and empty inputs.
    void comparacionConstante_data()
    {
        QTest::addColumn<QByteArray>("a");
        QTest::addColumn<QByteArray>("b");
        QTest::addColumn<bool>("iguales");
        QTest::newRow("iguales") << QByteArray("\x01\x02\xff", 3) << QByteArray("\x01\x02\xff", 3) << true;
        QTest::newRow("ultimo byte") << QByteArray("\x01\x02\xff", 3) << QByteArray("\x01\x02\xfe", 3) << false;
        QTest::newRow("primer byte") << QByteArray("\x00\x02", 2) << QByteArray("\x80\x02", 2) << false;
        QTest::newRow("prefijo") << QByteArray("abc") << QByteArray("abcd") << false;
        // A missing byte counts as zero, but the lengths still differ.
        QTest::newRow("cero final") << QByteArray("ab") << QByteArray("ab\0", 3) << false;
        QTest::newRow("vacias") << QByteArray() << QByteArray() << true;
        QTest::newRow("una vacia") << QByteArray() << QByteArray("a") << false;
    }

    void comparacionConstante()
    {
        QFETCH(QByteArray, a);
        QFETCH(QByteArray, b);
        QFETCH(bool, iguales);
        QCOMPARE(ServicioCuentaLocal::comparacionConstante(a, b), iguales);
        // Each pair is also checked in reverse, so the result must not depend on argument order.
        QCOMPARE(ServicioCuentaLocal::comparacionConstante(b, a), iguales);
    }

    // Only the exact lowercase text "contrasena" reads as a password. A capitalised, empty or
    // absent value reads as a PIN.
    void metodoPersistido_data()
    {
        QTest::addColumn<std::optional<QString>>("texto");
        QTest::addColumn<bool>("contrasena");
        QTest::newRow("contrasena") << std::optional<QString>(QStringLiteral("contrasena")) << true;
        QTest::newRow("pin") << std::optional<QString>(QStringLiteral("pin")) << false;
        QTest::newRow("mayuscula") << std::optional<QString>(QStringLiteral("Contrasena")) << false;
        QTest::newRow("vacio") << std::optional<QString>(QString()) << false;
        QTest::newRow("ausente") << std::optional<QString>() << false;
    }

    void metodoPersistido()
    {
        QFETCH(std::optional<QString>, texto);
        QFETCH(bool, contrasena);
        const MetodoCuentaLocal m = metodoDesdePersistido(texto);
        QCOMPARE(m == MetodoCuentaLocal::contrasena, contrasena);
        // Writing a method and reading it back must give the same method, for both values.
        QCOMPARE(metodoDesdePersistido(::metodoPersistido(m)), m);
    }

    // A PIN is four or more ASCII digits; a leading zero is fine, and no blank, newline, letter or
    // other script's digit is allowed. A password needs eight characters once the outer blanks are
    // dropped. Inner blanks count, so "  abc defg " passes, and a password made only of digits is
    // fine.
    void formatoDelSecreto_data()
    {
        QTest::addColumn<bool>("contrasena");
        QTest::addColumn<QString>("secreto");
        QTest::addColumn<QString>("error");
        QTest::newRow("pin de cuatro que empieza por cero") << false << "0123" << "";
        QTest::newRow("pin largo") << false << "98765432101" << "";
        QTest::newRow("pin de tres") << false << "123" << "pin_invalido";
        QTest::newRow("pin con blanco entre cifras") << false << "12 34" << "pin_invalido";
        QTest::newRow("pin con blanco delante") << false << " 1234" << "pin_invalido";
        QTest::newRow("pin con salto final") << false << "1234\n" << "pin_invalido";
        QTest::newRow("pin con letra") << false << "12a4" << "pin_invalido";
        QTest::newRow("pin con cifras arabes") << false << QStringLiteral("\u0661\u0662\u0663\u0664") << "pin_invalido";
        QTest::newRow("pin vacio") << false << "" << "pin_invalido";
        QTest::newRow("contrasena de siete entre blancos") << true << "   abcdefg   " << "contrasena_invalida";
        QTest::newRow("contrasena de solo blancos") << true << "          " << "contrasena_invalida";
        QTest::newRow("contrasena de ocho") << true << "abcdefgh" << "";
        QTest::newRow("contrasena de ocho entre blancos") << true << "  abc defg " << "";
        QTest::newRow("contrasena con cifras como pin") << true << "12345678" << "";
    }

    void formatoDelSecreto()
    {
        QFETCH(bool, contrasena);
        QFETCH(QString, secreto);
        QFETCH(QString, error);
        auto servicio = servicioSinLlavero();
        const MetodoCuentaLocal metodo = contrasena ? MetodoCuentaLocal::contrasena : MetodoCuentaLocal::pin;
        // Valid rows: the account is configured, and the exact text given, outer blanks included,
        // opens it.
        if (error.isEmpty()) {
            servicio->crear(false, metodo, QStringLiteral("Casa"), secreto);
            QVERIFY(servicio->obtenerEstado().configurada);
            QVERIFY(servicio->validarSecreto(secreto));
            return;
        }
        // Invalid rows: crear throws ErrorArgumentoInvalido with the row's code before it writes
        // the credential or any profile key.
        QCOMPARE(mensajeDeError<ErrorArgumentoInvalido>([&] { servicio->crear(false, metodo, QStringLiteral("Casa"), secreto); }), error);
        // Nothing was written.
        QVERIFY(!prefs().contiene(kRespaldo));
        for (const QString &clave : kPreferenciasPerfil)
            QVERIFY2(!prefs().contiene(clave), qPrintable(clave));
        QVERIFY(!servicio->obtenerEstado().configurada);
    }

    // The verifier is for the text exactly as typed: outer blanks, letter case and a leading zero
    // all matter, and an empty attempt fails.
    void desbloqueoConElTextoExacto_data()
    {
        QTest::addColumn<bool>("contrasena");
        QTest::addColumn<QString>("creado");
        QTest::addColumn<QString>("intento");
        QTest::addColumn<bool>("abre");
        const QString clave = QStringLiteral("  Clave 123 ");
        QTest::newRow("contrasena igual con sus blancos") << true << clave << clave << true;
        QTest::newRow("contrasena sin los blancos") << true << clave << "Clave 123" << false;
        QTest::newRow("contrasena sin el blanco final") << true << clave << "  Clave 123" << false;
        QTest::newRow("contrasena con otra mayuscula") << true << clave << "  clave 123 " << false;
        QTest::newRow("pin igual") << false << "0123" << "0123" << true;
        QTest::newRow("pin sin el cero") << false << "0123" << "123" << false;
        QTest::newRow("pin con una cifra mas") << false << "0123" << "01234" << false;
        QTest::newRow("vacio") << false << "0123" << "" << false;
    }

    void desbloqueoConElTextoExacto()
    {
        QFETCH(bool, contrasena);
        QFETCH(QString, creado);
        QFETCH(QString, intento);
        QFETCH(bool, abre);
        auto servicio = servicioSinLlavero();
        servicio->crear(false, contrasena ? MetodoCuentaLocal::contrasena : MetodoCuentaLocal::pin, QString(), creado);
        // Read back from the file, not from what this process still holds.
        prefs().reiniciar();
        QCOMPARE(servicio->validarSecreto(intento), abre);
    }

    // With no credential anywhere, validation returns false rather than throwing, for an empty
    // secret too. An empty reachable keychain gives the same answer.
    void validarSinCuentaEsFalso()
    {
        auto servicio = servicioSinLlavero();
        QVERIFY(!servicio->validarSecreto(QStringLiteral("1234")));
        QVERIFY(!servicio->validarSecreto(QString()));
        auto conLlavero = servicioConLlavero(std::make_shared<Llavero>());
        QVERIFY(!conLlavero->validarSecreto(QStringLiteral("1234")));
    }

    void crearEscribeCredencialYPerfil()
    {
        // The clock is fixed with milliseconds, so the check on creado_en shows they are kept
        // (".123").
        Reloj::establecer(QDateTime(QDate(2025, 3, 4), QTime(10, 20, 30, 123)));
        auto servicio = servicioSinLlavero();
        servicio->crear(true, MetodoCuentaLocal::contrasena, QStringLiteral("  Hogar  "), QStringLiteral("secreto-largo"));
        QCOMPARE(prefs().booleano(QStringLiteral("cuenta_local_configurada")), std::optional<bool>(true));
        QCOMPARE(prefs().booleano(QStringLiteral("cuenta_local_oferta_vista")), std::optional<bool>(true));
        // The name's outer blanks are trimmed before it is stored.
        QCOMPARE(prefs().texto(QStringLiteral("cuenta_local_nombre")), std::optional<QString>(QStringLiteral("Hogar")));
        QCOMPARE(prefs().texto(QStringLiteral("cuenta_local_creado_en")), std::optional<QString>(QStringLiteral("2025-03-04T10:20:30.123")));
        QCOMPARE(prefs().texto(QStringLiteral("cuenta_local_metodo")), std::optional<QString>(QStringLiteral("contrasena")));
        // Stored as given, without asking whether the platform has biometrics.
        QCOMPARE(prefs().booleano(QStringLiteral("cuenta_local_biometria")), std::optional<bool>(true));

        const QJsonObject c = credencialGuardada();
        QCOMPARE(c.value(QStringLiteral("version")).toInt(), 1);
        // A 16-byte salt and a 32-byte hash.
        QCOMPARE(base64(c, "salt").size(), 16);
        QCOMPARE(base64(c, "hash").size(), 32);
        QCOMPARE(c.value(QStringLiteral("iteraciones")).toInt(), kIteracionesPrueba);
        QCOMPARE(c.value(QStringLiteral("nombre")).toString(), QStringLiteral("Hogar"));
        QCOMPARE(c.value(QStringLiteral("creadoEn")).toString(), QStringLiteral("2025-03-04T10:20:30.123"));
        QCOMPARE(c.value(QStringLiteral("metodo")).toString(), QStringLiteral("contrasena"));
        // The hash must equal the key derived again from the stored salt and rounds, so what is
        // stored is the derived key of this secret.
        QCOMPARE(base64(c, "hash"), ServicioCuentaLocal::derivarClave(QStringLiteral("secreto-largo"), base64(c, "salt"), kIteracionesPrueba, 32));

        const EstadoCuentaLocal e = servicio->obtenerEstado();
        QVERIFY(e.configurada);
        // No authenticator was given, so biometrics count as unavailable while the profile still
        // records the choice.
        QVERIFY(!e.biometriaDisponible);
        QVERIFY(e.perfil);
        QCOMPARE(e.perfil->nombre, QStringLiteral("Hogar"));
        QCOMPARE(e.perfil->metodo, MetodoCuentaLocal::contrasena);
        QVERIFY(e.perfil->biometria);
    }

    // The stored name is trimmed, and a blank one becomes the default name. Quotes, backslash,
    // %-markers, newline, non-ASCII text and JSON-like text are all kept exactly.
    void credencialEnSuOrden_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("guardado");
        QTest::newRow("simple") << "Casa" << "Casa";
        QTest::newRow("recortado") << "  Casa  " << "Casa";
        QTest::newRow("en blanco") << "   " << "Ordavi Finance";
        QTest::newRow("comillas y barra") << "Mi \"casa\" \\ tienda" << "Mi \"casa\" \\ tienda";
        QTest::newRow("marcadores") << "%1 %2 %6" << "%1 %2 %6";
        QTest::newRow("salto y tilde") << QStringLiteral("Año\ncafé 💰") << QStringLiteral("Año\ncafé 💰");
        QTest::newRow("llaves y comas") << "a\",\"hash\":\"x\"}" << "a\",\"hash\":\"x\"}";
    }

    void credencialEnSuOrden()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, guardado);
        Reloj::establecer(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58, 7)));
        auto servicio = servicioSinLlavero();
        servicio->crear(false, MetodoCuentaLocal::pin, nombre, QStringLiteral("2468"));
        const QString texto = prefs().texto(kRespaldo).value_or(QString());
        // The pattern pins the member order and the shapes. The base64 of the 16-byte salt is 22
        // characters plus "==", and of the 32-byte hash 43 plus "=". DotMatchesEverythingOption
        // lets the name match across the newline row.
        const QRegularExpression forma(QStringLiteral(
            "^\\{\"version\":1,\"salt\":\"[A-Za-z0-9+/]{22}==\",\"hash\":\"[A-Za-z0-9+/]{43}=\",\"iteraciones\":3,"
            "\"nombre\":\".*\",\"creadoEn\":\"2024-12-31T23:59:58\\.007\",\"metodo\":\"pin\"\\}$"),
            QRegularExpression::DotMatchesEverythingOption);
        QVERIFY2(forma.match(texto).hasMatch(), qPrintable(texto));
        const QJsonDocument doc = QJsonDocument::fromJson(texto.toUtf8());
        QVERIFY(doc.isObject());
        // Exactly seven members. The name must parse back to the expected text, so the writer's
        // escaping round-trips even for the JSON-like row.
        QCOMPARE(doc.object().size(), 7);
        QCOMPARE(doc.object().value(QStringLiteral("nombre")).toString(), guardado);
        QCOMPARE(doc.object().value(QStringLiteral("metodo")).toString(), QStringLiteral("pin"));
        QVERIFY(servicio->validarSecreto(QStringLiteral("2468")));
    }

    // Two creations with the same PIN draw different salts, so the hashes differ too. Only the
    // latest verifier is kept, and it opens.
    void mismoPinOtraSalYOtroHash()
    {
        auto servicio = servicioSinLlavero();
        servicio->crear(false, MetodoCuentaLocal::pin, QString(), QStringLiteral("1234"));
        const QJsonObject primera = credencialGuardada();
        servicio->crear(false, MetodoCuentaLocal::pin, QString(), QStringLiteral("1234"));
        const QJsonObject segunda = credencialGuardada();
        QVERIFY(base64(primera, "salt") != base64(segunda, "salt"));
        QVERIFY(base64(primera, "hash") != base64(segunda, "hash"));
        QVERIFY(servicio->validarSecreto(QStringLiteral("1234")));
    }

    void ningunSecretoEnElArchivo()
    {
        const QString secreto = QStringLiteral("nadie-debe-leer-esto");
        auto servicio = servicioSinLlavero();
        servicio->crear(false, MetodoCuentaLocal::contrasena, QString(), secreto);
        QFile archivo(prefs().rutaArchivo());
        QVERIFY(archivo.open(QIODevice::ReadOnly));
        const QByteArray contenido = archivo.readAll();
        QVERIFY(contenido.contains("seguro_local_cuenta_local_credencial"));
        QVERIFY(!contenido.contains(secreto.toUtf8()));
        // Only the user may read or write the file that holds the verifier.
        QCOMPARE(archivo.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    void perfilRestauradoDesdeLaCredencial_data()
    {
        QTest::addColumn<QStringList>("quitadas");
        QTest::newRow("sin la marca") << QStringList{QStringLiteral("cuenta_local_configurada")};
        QTest::newRow("marca en falso") << QStringList();
        QTest::newRow("sin ninguna preferencia") << kPreferenciasPerfil;
    }

    // Rows break the profile in different ways: the flag removed, the flag false with the name
    // removed, or all six keys removed. obtenerEstado then rebuilds it from the credential and
    // writes every profile key back.
    void perfilRestauradoDesdeLaCredencial()
    {
        QFETCH(QStringList, quitadas);
        Reloj::establecer(QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5)));
        auto bio = std::make_shared<Biometria>();
        bio->disponible = true;
        auto servicio = servicioSinLlavero(bio);
        servicio->crear(true, MetodoCuentaLocal::contrasena, QStringLiteral("Taller"), QStringLiteral("contraseña!"));
        if (quitadas.isEmpty()) {
            prefs().guardarBooleano(QStringLiteral("cuenta_local_configurada"), false);
            prefs().eliminar(QStringLiteral("cuenta_local_nombre"));
        }
        for (const QString &clave : quitadas)
            prefs().eliminar(clave);

        const EstadoCuentaLocal e = servicio->obtenerEstado();
        QVERIFY(e.configurada);
        QVERIFY(e.perfil);
        QCOMPARE(e.perfil->nombre, QStringLiteral("Taller"));
        QCOMPARE(e.perfil->metodo, MetodoCuentaLocal::contrasena);
        // The credential carries no biometrics member, so the rebuilt profile has biometrics off,
        // though they were on and available at creation.
        QVERIFY(!e.perfil->biometria);
        QCOMPARE(prefs().booleano(QStringLiteral("cuenta_local_configurada")), std::optional<bool>(true));
        QCOMPARE(prefs().booleano(QStringLiteral("cuenta_local_oferta_vista")), std::optional<bool>(true));
        QCOMPARE(prefs().texto(QStringLiteral("cuenta_local_nombre")), std::optional<QString>(QStringLiteral("Taller")));
        // Whole seconds show as ".000" milliseconds.
        QCOMPARE(prefs().texto(QStringLiteral("cuenta_local_creado_en")), std::optional<QString>(QStringLiteral("2025-01-02T03:04:05.000")));
        QCOMPARE(prefs().texto(QStringLiteral("cuenta_local_metodo")), std::optional<QString>(QStringLiteral("contrasena")));
        QCOMPARE(prefs().booleano(QStringLiteral("cuenta_local_biometria")), std::optional<bool>(false));
        QVERIFY(servicio->validarSecreto(QStringLiteral("contraseña!")));
    }

    // Missing or wrong-typed members fall back to the default name, to PIN unless the method reads
    // "contrasena", and to the epoch as creation time. Even text that is not JSON still counts as
    // a configured account.
    void restauracionConCredencialIncompleta_data()
    {
        QTest::addColumn<QString>("credencial");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("contrasena");
        QTest::newRow("sin perfil") << R"({"version":1,"salt":"AAAA","hash":"AAAA"})" << "Ordavi Finance" << false;
        QTest::newRow("metodo desconocido") << R"({"salt":"AAAA","hash":"AAAA","nombre":"Tienda","metodo":"huella"})" << "Tienda" << false;
        QTest::newRow("miembros de otro tipo") << R"({"nombre":7,"creadoEn":false,"metodo":["contrasena"]})" << "Ordavi Finance" << false;
        QTest::newRow("con contrasena") << R"({"metodo":"contrasena"})" << "Ordavi Finance" << true;
        QTest::newRow("no es json") << "{roto" << "Ordavi Finance" << false;
    }

    void restauracionConCredencialIncompleta()
    {
        QFETCH(QString, credencial);
        QFETCH(QString, nombre);
        QFETCH(bool, contrasena);
        prefs().guardarTexto(kRespaldo, credencial);
        auto servicio = servicioSinLlavero();
        const EstadoCuentaLocal e = servicio->obtenerEstado();
        QVERIFY(e.configurada);
        QVERIFY(e.perfil);
        QCOMPARE(e.perfil->nombre, nombre);
        QCOMPARE(e.perfil->metodo == MetodoCuentaLocal::contrasena, contrasena);
        QVERIFY(!e.perfil->biometria);
        // The creation time falls back to the start of the epoch, in local time.
        QCOMPARE(prefs().texto(QStringLiteral("cuenta_local_creado_en")),
                 std::optional<QString>(fechas::isoLocal(QDateTime::fromMSecsSinceEpoch(0).toLocalTime())));
    }

    // Profile keys without a credential are not taken as an account: obtenerEstado reports none
    // and writes both flags back as false.
    void preferenciaSinCredencialSeLimpia()
    {
        auto servicio = servicioSinLlavero();
        servicio->crear(true, MetodoCuentaLocal::pin, QStringLiteral("Casa"), QStringLiteral("1234"));
        prefs().eliminar(kRespaldo);
        const EstadoCuentaLocal e = servicio->obtenerEstado();
        QVERIFY(!e.configurada);
        QVERIFY(!e.perfil);
        QCOMPARE(prefs().booleano(QStringLiteral("cuenta_local_configurada")), std::optional<bool>(false));
        QCOMPARE(prefs().booleano(QStringLiteral("cuenta_local_biometria")), std::optional<bool>(false));
        QVERIFY(!servicio->validarSecreto(QStringLiteral("1234")));
    }

    void almacenVacioSinCuenta()
    {
        auto servicio = servicioSinLlavero();
        const EstadoCuentaLocal e = servicio->obtenerEstado();
        QVERIFY(!e.configurada);
        QVERIFY(!e.biometriaDisponible);
        QVERIFY(!e.perfil);
        // Reading the state of an empty store writes nothing.
        for (const QString &clave : kPreferenciasPerfil)
            QVERIFY2(!prefs().contiene(clave), qPrintable(clave));
    }

    // Rows cover text that fails to parse or is not an object, a missing salt or hash, a salt of
    // the wrong type, a hash that is not base64 or is empty, and a round count that is zero,
    // negative, fractional or written as text.
    void credencialIlegible_data()
    {
        QTest::addColumn<QString>("credencial");
        QTest::newRow("no es json") << "{\"salt\":";
        QTest::newRow("texto vacio") << "";
        QTest::newRow("lista") << R"(["salt","hash"])";
        QTest::newRow("sin salt") << R"({"hash":"AAAA","iteraciones":3})";
        QTest::newRow("sin hash") << R"({"salt":"AAAA","iteraciones":3})";
        QTest::newRow("salt numerico") << R"({"salt":12,"hash":"AAAA"})";
        QTest::newRow("hash que no es base64") << R"({"salt":"AAAA","hash":"no*es*base64"})";
        // An empty hash would accept any secret at all.
        QTest::newRow("hash vacio") << R"({"salt":"AAAA","hash":""})";
        QTest::newRow("iteraciones cero") << R"({"salt":"AAAA","hash":"AAAA","iteraciones":0})";
        QTest::newRow("iteraciones negativas") << R"({"salt":"AAAA","hash":"AAAA","iteraciones":-5})";
        QTest::newRow("iteraciones con decimales") << R"({"salt":"AAAA","hash":"AAAA","iteraciones":2.5})";
        QTest::newRow("iteraciones en texto") << R"({"salt":"AAAA","hash":"AAAA","iteraciones":"3"})";
    }

    void credencialIlegible()
    {
        QFETCH(QString, credencial);
        prefs().guardarTexto(kRespaldo, credencial);
        auto servicio = servicioSinLlavero();
        // An unreadable credential still counts as an account, so the lock stays in place. Only
        // validation fails, with an ErrorCredencial whose message starts with
        // "credencial_invalida".
        QVERIFY(servicio->obtenerEstado().configurada);
        const QString mensaje = mensajeDeError<ErrorCredencial>([&] { servicio->validarSecreto(QStringLiteral("1234")); });
        QVERIFY2(mensaje.startsWith(QStringLiteral("credencial_invalida")), qPrintable(mensaje));
    }

    // A verifier is checked with the rounds and hash length it holds. Without an iteraciones
    // member it means iteracionesPorDefecto, and 20- or 48-byte hashes are compared at their own
    // length.
    void credencialAjenaSeValidaConSusDatos_data()
    {
        QTest::addColumn<int>("iteraciones");
        QTest::addColumn<int>("longitud");
        QTest::addColumn<bool>("conMiembroIteraciones");
        // Without the member, the credential was made with the standard count.
        QTest::newRow("sin iteraciones") << ServicioCuentaLocal::iteracionesPorDefecto << 32 << false;
        QTest::newRow("hash de 20 bytes") << 5 << 20 << true;
        QTest::newRow("hash de 48 bytes") << 2 << 48 << true;
    }

    void credencialAjenaSeValidaConSusDatos()
    {
        QFETCH(int, iteraciones);
        QFETCH(int, longitud);
        QFETCH(bool, conMiembroIteraciones);
        const QByteArray salt("0123456789abcdef");
        const QByteArray hash = ServicioCuentaLocal::derivarClave(QStringLiteral("9876"), salt, iteraciones, longitud);
        // Only salt, hash and maybe iteraciones: validation needs no version or profile members.
        QJsonObject o{{QStringLiteral("salt"), QString::fromLatin1(salt.toBase64())},
                      {QStringLiteral("hash"), QString::fromLatin1(hash.toBase64())}};
        if (conMiembroIteraciones)
            o.insert(QStringLiteral("iteraciones"), iteraciones);
        prefs().guardarTexto(kRespaldo, QString::fromUtf8(QJsonDocument(o).toJson()));
        auto servicio = servicioSinLlavero();
        QVERIFY(servicio->validarSecreto(QStringLiteral("9876")));
        QVERIFY(!servicio->validarSecreto(QStringLiteral("9875")));
    }

    // A change proves the current secret first; a wrong one counts exactly
    // as a wrong unlock, and while the lock makes the user wait nothing is
    // checked. The new verifier is made as at set-up and keeps the account.
    void cambiarSecreto_data()
    {
        QTest::addColumn<bool>("contrasena");
        QTest::addColumn<QString>("original");
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("nuevo");
        QTest::addColumn<int>("fallosAntes");
        QTest::addColumn<int>("resultado");
        QTest::addColumn<QString>("error");
        // Results are compared as ints so that rows with an invalid new secret can use -1, since
        // that call throws instead of returning.
        const int cambiado = int(ResultadoCambioSecreto::cambiado);
        const int incorrecto = int(ResultadoCambioSecreto::actualIncorrecto);
        const int espera = int(ResultadoCambioSecreto::enEspera);
        QTest::newRow("pin correcto") << false << "2580" << "2580" << "0147" << 0 << cambiado << QString();
        // Three earlier failures leave no wait, so the change goes through.
        QTest::newRow("pin correcto tras fallos libres") << false << "2580" << "2580" << "0147" << 3 << cambiado << QString();
        QTest::newRow("contraseña correcta") << true << "vieja clave" << "vieja clave" << " nueva clave " << 0 << cambiado << QString();
        QTest::newRow("pin actual incorrecto") << false << "2580" << "2581" << "0147" << 0 << incorrecto << QString();
        QTest::newRow("contraseña actual sin sus blancos") << true << " vieja clave" << "vieja clave" << "otra clave larga" << 0
                                                         << incorrecto << QString();
        // Four earlier failures plus this wrong one make five. The result is still
        // actualIncorrecto, and the count rises to five.
        QTest::newRow("quinto fallo") << false << "2580" << "0000" << "0147" << 4 << incorrecto << QString();
        // Five failures mean a wait is running. The change answers enEspera without checking the
        // secret and without counting a failure.
        QTest::newRow("en espera, aun con el actual bueno") << false << "2580" << "2580" << "0147" << 5 << espera << QString();
        QTest::newRow("pin nuevo corto") << false << "2580" << "2580" << "147" << 0 << -1 << "pin_invalido";
        QTest::newRow("pin nuevo con letras") << false << "2580" << "2580" << "01a7" << 0 << -1 << "pin_invalido";
        QTest::newRow("contraseña nueva corta") << true << "vieja clave" << "vieja clave" << "  corta  " << 0 << -1
                                               << "contrasena_invalida";
    }

    void cambiarSecreto()
    {
        QFETCH(bool, contrasena);
        QFETCH(QString, original);
        QFETCH(QString, actual);
        QFETCH(QString, nuevo);
        QFETCH(int, fallosAntes);
        QFETCH(int, resultado);
        QFETCH(QString, error);
        const MetodoCuentaLocal metodo = contrasena ? MetodoCuentaLocal::contrasena : MetodoCuentaLocal::pin;
        // The clock is set at creation and moved one second before the change. An unchanged
        // creadoEn then shows that the new verifier keeps the original time. qScopeGuard restores
        // the clock even when a failed check returns early.
        Reloj::establecer(QDateTime(QDate(2025, 5, 6), QTime(7, 8, 9)));
        const auto reloj = qScopeGuard([] { Reloj::restablecer(); });
        auto servicio = servicioSinLlavero();
        servicio->crear(false, metodo, QStringLiteral("Taller"), original);
        const QString antes = prefs().texto(kRespaldo).value_or(QString());
        for (int i = 0; i < fallosAntes; ++i)
            IntentosDesbloqueo().registrarFallo();
        Reloj::establecer(QDateTime(QDate(2025, 5, 6), QTime(7, 8, 10)));

        if (!error.isEmpty()) {
            // The new secret's format is checked first: no failure is counted and the credential
            // is untouched.
            QCOMPARE(mensajeDeError<ErrorArgumentoInvalido>([&] { servicio->cambiarSecreto(actual, nuevo); }), error);
            QCOMPARE(IntentosDesbloqueo().fallos(), fallosAntes);
        } else {
            QCOMPARE(int(servicio->cambiarSecreto(actual, nuevo)), resultado);
        }
        if (resultado != int(ResultadoCambioSecreto::cambiado)) {
            // After any result other than cambiado, the stored text is exactly as before and the
            // original secret still opens.
            QCOMPARE(prefs().texto(kRespaldo).value_or(QString()), antes);
            // A wrong current secret counts one failure, as a wrong unlock does. A running wait or
            // an invalid new secret counts none.
            if (resultado == int(ResultadoCambioSecreto::actualIncorrecto))
                QCOMPARE(IntentosDesbloqueo().fallos(), fallosAntes + 1);
            else
                QCOMPARE(IntentosDesbloqueo().fallos(), fallosAntes);
            QVERIFY(servicio->validarSecreto(original));
            QVERIFY(!servicio->validarSecreto(nuevo));
            return;
        }
        // The right secret ends the run of wrong ones, as an unlock does.
        QCOMPARE(IntentosDesbloqueo().fallos(), 0);
        QVERIFY(servicio->validarSecreto(nuevo));
        QVERIFY(!servicio->validarSecreto(original));
        const QJsonObject c = credencialGuardada();
        const QJsonObject viejo = QJsonDocument::fromJson(antes.toUtf8()).object();
        // Same members as at set-up. The salt is new and 16 bytes long, and the hash is the new
        // secret's derived key at the test rounds.
        QCOMPARE(c.keys(), viejo.keys());
        QVERIFY(base64(c, "salt") != base64(viejo, "salt"));
        QCOMPARE(base64(c, "salt").size(), 16);
        QCOMPARE(base64(c, "hash"), ServicioCuentaLocal::derivarClave(nuevo, base64(c, "salt"), kIteracionesPrueba, 32));
        QCOMPARE(c.value(QStringLiteral("iteraciones")).toInt(), kIteracionesPrueba);
        QCOMPARE(c.value(QStringLiteral("nombre")).toString(), QStringLiteral("Taller"));
        QCOMPARE(c.value(QStringLiteral("creadoEn")).toString(), QStringLiteral("2025-05-06T07:08:09.000"));
        QCOMPARE(c.value(QStringLiteral("metodo")).toString(), ::metodoPersistido(metodo));
        const EstadoCuentaLocal e = servicio->obtenerEstado();
        QVERIFY(e.configurada);
        QCOMPARE(e.perfil->metodo, metodo);
        QCOMPARE(e.perfil->nombre, QStringLiteral("Taller"));
    }

    void cambiarSinCuenta()
    {
        auto servicio = servicioSinLlavero();
        // Without an account the call throws ErrorEstado "sin_cuenta_local" and records no
        // failure.
        QCOMPARE(mensajeDeError<ErrorEstado>([&] { servicio->cambiarSecreto(QStringLiteral("1234"), QStringLiteral("5678")); }),
                 QStringLiteral("sin_cuenta_local"));
        QVERIFY(!servicio->obtenerEstado().configurada);
        QCOMPARE(IntentosDesbloqueo().fallos(), 0);
    }

    void desactivarQuitaLaCuenta()
    {
        auto servicio = servicioSinLlavero();
        servicio->crear(true, MetodoCuentaLocal::pin, QStringLiteral("Casa"), QStringLiteral("1234"));
        // An unrelated preference, to show that desactivar leaves other settings alone.
        prefs().guardarTexto(QStringLiteral("idioma_elegido"), QStringLiteral("es"));
        servicio->desactivar();
        QVERIFY(!prefs().contiene(kRespaldo));
        QCOMPARE(prefs().booleano(QStringLiteral("cuenta_local_configurada")), std::optional<bool>(false));
        QCOMPARE(prefs().booleano(QStringLiteral("cuenta_local_biometria")), std::optional<bool>(false));
        // The other profile keys are removed, while the configured and biometrics flags stay
        // present as false.
        QVERIFY(!prefs().contiene(QStringLiteral("cuenta_local_metodo")));
        QVERIFY(!prefs().contiene(QStringLiteral("cuenta_local_nombre")));
        QVERIFY(!prefs().contiene(QStringLiteral("cuenta_local_creado_en")));
        // The offer stays seen, and other settings are not touched.
        QCOMPARE(prefs().booleano(QStringLiteral("cuenta_local_oferta_vista")), std::optional<bool>(true));
        QCOMPARE(prefs().texto(QStringLiteral("idioma_elegido")), std::optional<QString>(QStringLiteral("es")));

        const EstadoCuentaLocal e = servicio->obtenerEstado();
        QVERIFY(!e.configurada);
        QVERIFY(!e.perfil);
        QVERIFY(!servicio->validarSecreto(QStringLiteral("1234")));
        // A new account can be made afterwards.
        servicio->crear(false, MetodoCuentaLocal::pin, QString(), QStringLiteral("5555"));
        QVERIFY(servicio->validarSecreto(QStringLiteral("5555")));
    }

    void desactivarSinCuenta()
    {
        auto servicio = servicioSinLlavero();
        // Removing with no account is no error, and it still writes the configured flag as false.
        servicio->desactivar();
        QVERIFY(!servicio->obtenerEstado().configurada);
        QCOMPARE(prefs().booleano(QStringLiteral("cuenta_local_configurada")), std::optional<bool>(false));
    }

    void biometriaEnLaPlataforma()
    {
        // The platform authenticator here reports no biometrics and refuses any prompt. So both
        // biometric unlocks return false, and switching biometrics on throws.
        AutenticadorBiometricoPlataforma plataforma;
        QVERIFY(!plataforma.disponible());
        QVERIFY(!plataforma.autenticar(QStringLiteral("Desbloquear")));
        auto servicio = servicioSinLlavero();
        servicio->crear(true, MetodoCuentaLocal::pin, QString(), QStringLiteral("1234"));
        QVERIFY(!servicio->obtenerEstado().biometriaDisponible);
        QVERIFY(!servicio->desbloquearConBiometria(QStringLiteral("Desbloquear")));
        QVERIFY(!servicio->activarYDesbloquearConBiometria(QStringLiteral("Desbloquear")));
        QCOMPARE(mensajeDeError<ErrorEstado>([&] { servicio->activarBiometria(true); }), QStringLiteral("biometria_no_disponible"));
    }

    // Switching biometrics on without them available is refused with ErrorEstado. Switching them
    // off works either way.
    void activarBiometria_data()
    {
        QTest::addColumn<bool>("disponible");
        QTest::addColumn<bool>("activar");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("guardado");
        QTest::newRow("encender sin biometria") << false << true << "biometria_no_disponible" << true;
        QTest::newRow("apagar sin biometria") << false << false << "" << false;
        QTest::newRow("encender con biometria") << true << true << "" << true;
        QTest::newRow("apagar con biometria") << true << false << "" << false;
    }

    void activarBiometria()
    {
        QFETCH(bool, disponible);
        QFETCH(bool, activar);
        QFETCH(QString, error);
        QFETCH(bool, guardado);
        auto bio = std::make_shared<Biometria>();
        bio->disponible = disponible;
        auto servicio = servicioSinLlavero(bio);
        // Start from the opposite, so a refusal that still wrote would show.
        servicio->crear(!activar, MetodoCuentaLocal::pin, QString(), QStringLiteral("1234"));
        if (error.isEmpty())
            servicio->activarBiometria(activar);
        else
            QCOMPARE(mensajeDeError<ErrorEstado>([&] { servicio->activarBiometria(activar); }), error);
        // After a refusal the stored value is still the opposite one set at creation. Changing the
        // setting never prompts the user.
        QCOMPARE(prefs().booleano(QStringLiteral("cuenta_local_biometria")), std::optional<bool>(error.isEmpty() ? guardado : !activar));
        QCOMPARE(servicio->obtenerEstado().perfil->biometria, error.isEmpty() ? guardado : !activar);
        QVERIFY(bio->motivos.isEmpty());
    }

    // The prompt is shown only with an account, biometrics switched on, and biometrics available.
    // Only then does the unlock follow the prompt's result.
    void desbloquearConBiometria_data()
    {
        QTest::addColumn<bool>("cuenta");
        QTest::addColumn<bool>("encendida");
        QTest::addColumn<bool>("disponible");
        QTest::addColumn<bool>("pasa");
        QTest::addColumn<bool>("abre");
        QTest::addColumn<bool>("pregunta");
        QTest::newRow("sin cuenta") << false << false << true << true << false << false;
        QTest::newRow("biometria apagada") << true << false << true << true << false << false;
        QTest::newRow("no disponible") << true << true << false << true << false << false;
        QTest::newRow("pasa la prueba") << true << true << true << true << true << true;
        QTest::newRow("no pasa la prueba") << true << true << true << false << false << true;
    }

    void desbloquearConBiometria()
    {
        QFETCH(bool, cuenta);
        QFETCH(bool, encendida);
        QFETCH(bool, disponible);
        QFETCH(bool, pasa);
        QFETCH(bool, abre);
        QFETCH(bool, pregunta);
        auto bio = std::make_shared<Biometria>();
        bio->disponible = disponible;
        bio->pasa = pasa;
        auto servicio = servicioSinLlavero(bio);
        if (cuenta)
            servicio->crear(encendida, MetodoCuentaLocal::pin, QString(), QStringLiteral("1234"));
        QCOMPARE(servicio->desbloquearConBiometria(QStringLiteral("Desbloquear Ordavi")), abre);
        QCOMPARE(bio->motivos, pregunta ? QStringList{QStringLiteral("Desbloquear Ordavi")} : QStringList());
    }

    // Switches biometrics on and unlocks in one step. The prompt needs an account and
    // availability, and biometrics are stored as on only when the prompt passes.
    void activarYDesbloquear_data()
    {
        QTest::addColumn<bool>("cuenta");
        QTest::addColumn<bool>("disponible");
        QTest::addColumn<bool>("pasa");
        QTest::addColumn<bool>("abre");
        QTest::addColumn<bool>("pregunta");
        QTest::newRow("sin cuenta") << false << true << true << false << false;
        QTest::newRow("no disponible") << true << false << true << false << false;
        QTest::newRow("no pasa la prueba") << true << true << false << false << true;
        QTest::newRow("pasa la prueba") << true << true << true << true << true;
    }

    void activarYDesbloquear()
    {
        QFETCH(bool, cuenta);
        QFETCH(bool, disponible);
        QFETCH(bool, pasa);
        QFETCH(bool, abre);
        QFETCH(bool, pregunta);
        auto bio = std::make_shared<Biometria>();
        bio->disponible = disponible;
        bio->pasa = pasa;
        auto servicio = servicioSinLlavero(bio);
        if (cuenta)
            servicio->crear(false, MetodoCuentaLocal::pin, QString(), QStringLiteral("1234"));
        QCOMPARE(servicio->activarYDesbloquearConBiometria(QStringLiteral("Activar")), abre);
        QCOMPARE(bio->motivos.size(), pregunta ? 1 : 0);
        if (cuenta)
            QCOMPARE(prefs().booleano(QStringLiteral("cuenta_local_biometria")), std::optional<bool>(abre));
        else
            QVERIFY(!prefs().contiene(QStringLiteral("cuenta_local_biometria")));
    }

    void conLlaveroLaCredencialVaAlLlavero()
    {
        auto llavero = std::make_shared<Llavero>();
        auto servicio = servicioConLlavero(llavero);
        servicio->crear(false, MetodoCuentaLocal::pin, QStringLiteral("Casa"), QStringLiteral("1234"));
        // With a reachable keychain, the credential goes only to the keychain.
        QVERIFY(llavero->valores.contains(kCredencial));
        QVERIFY(!prefs().contiene(kRespaldo));
        QVERIFY(servicio->validarSecreto(QStringLiteral("1234")));

        // A keychain that carried the credential to a new device.
        EntornoPrueba::reiniciar();
        const EstadoCuentaLocal e = servicio->obtenerEstado();
        QVERIFY(e.configurada);
        QCOMPARE(e.perfil->nombre, QStringLiteral("Casa"));
        // After the preferences were reset, obtenerEstado rebuilt the profile and the flag from
        // the keychain entry.
        QCOMPARE(prefs().booleano(QStringLiteral("cuenta_local_configurada")), std::optional<bool>(true));

        servicio->desactivar();
        // desactivar removes the keychain entry as well.
        QVERIFY(llavero->valores.isEmpty());
        QVERIFY(!servicio->obtenerEstado().configurada);
    }

    void conLlaveroNoQuedaCopiaVieja()
    {
        // A credential written while no keychain could be reached...
        auto llavero = std::make_shared<Llavero>();
        llavero->alcanzable = false;
        auto servicio = servicioConLlavero(llavero);
        servicio->crear(false, MetodoCuentaLocal::pin, QString(), QStringLiteral("1111"));
        QVERIFY(prefs().contiene(kRespaldo));
        // The keychain was never called; the credential went to the preferences.
        QCOMPARE(llavero->llamadas, 0);
        // ...still opens once the keychain is there but has no entry,
        llavero->alcanzable = true;
        QVERIFY(servicio->obtenerEstado().configurada);
        // The keychain answers but has no entry, so the preference copy is found and used.
        QVERIFY(servicio->validarSecreto(QStringLiteral("1111")));
        // and a new one in the keychain leaves no older copy behind.
        servicio->crear(false, MetodoCuentaLocal::pin, QString(), QStringLiteral("2222"));
        // A credential written to the keychain removes the preference copy.
        QVERIFY(!prefs().contiene(kRespaldo));
        QVERIFY(servicio->validarSecreto(QStringLiteral("2222")));
        QVERIFY(!servicio->validarSecreto(QStringLiteral("1111")));

        // Removing clears both places, so nothing comes back later.
        prefs().guardarTexto(kRespaldo, QStringLiteral("{\"salt\":\"AAAA\",\"hash\":\"AAAA\"}"));
        servicio->desactivar();
        QVERIFY(llavero->valores.isEmpty());
        QVERIFY(!prefs().contiene(kRespaldo));
        llavero->alcanzable = false;
        // With the keychain out of reach again, nothing left in preferences brings an account
        // back.
        QVERIFY(!servicio->obtenerEstado().configurada);
    }

    // Rows split keychain errors. No backend, not implemented, and an OtherError whose text names
    // a missing D-Bus service fall back to preferences. Access denials, other errors, a failed
    // delete and an OtherError with no text reach the caller.
    void respuestaDelLlavero_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<bool>("respaldo");
        QTest::newRow("sin backend") << int(QKeychain::NoBackendAvailable) << "No keychain service available" << true;
        QTest::newRow("no implementado") << int(QKeychain::NotImplemented) << "Not implemented" << true;
        QTest::newRow("kwallet ausente")
            << int(QKeychain::OtherError)
            << "Could not open wallet: org.freedesktop.DBus.Error.ServiceUnknown; The name org.kde.kwalletd was not provided by any .service files"
            << true;
        QTest::newRow("secret service ausente")
            << int(QKeychain::OtherError)
            << "GDBus.Error:org.freedesktop.DBus.Error.ServiceUnknown: The name org.freedesktop.secrets was not provided by any .service files"
            << true;
        QTest::newRow("acceso denegado") << int(QKeychain::AccessDenied) << "Access to keychain denied" << false;
        QTest::newRow("el usuario lo nego") << int(QKeychain::AccessDeniedByUser) << "Access denied by user" << false;
        QTest::newRow("otro error") << int(QKeychain::OtherError) << "Unknown error" << false;
        QTest::newRow("no se pudo borrar") << int(QKeychain::CouldNotDeleteEntry) << "Could not delete entry" << false;
        QTest::newRow("error sin texto") << int(QKeychain::OtherError) << "" << false;
    }

    void respuestaDelLlavero()
    {
        QFETCH(int, error);
        QFETCH(QString, mensaje);
        QFETCH(bool, respaldo);
        auto llavero = std::make_shared<Llavero>();
        llavero->fallo = std::make_pair(QKeychain::Error(error), mensaje);
        auto servicio = servicioConLlavero(llavero);
        if (respaldo) {
            // Nothing listens: the preference store takes the credential.
            servicio->crear(false, MetodoCuentaLocal::pin, QStringLiteral("Casa"), QStringLiteral("1234"));
            QVERIFY(prefs().contiene(kRespaldo));
            QVERIFY(servicio->obtenerEstado().configurada);
            QVERIFY(servicio->validarSecreto(QStringLiteral("1234")));
            servicio->desactivar();
            QVERIFY(!prefs().contiene(kRespaldo));
            QVERIFY(!servicio->obtenerEstado().configurada);
            return;
        }
        // Any other failure reaches the caller, and nothing is written.
        const QString esperado = mensaje.isEmpty() ? QStringLiteral("Error del llavero (%1)").arg(error) : mensaje;
        QCOMPARE(mensajeDeError<ErrorAlmacenSeguro>([&] { servicio->crear(false, MetodoCuentaLocal::pin, QString(), QStringLiteral("1234")); }),
                 esperado);
        QVERIFY(!prefs().contiene(kRespaldo));
        QVERIFY(!prefs().contiene(QStringLiteral("cuenta_local_configurada")));
        // Reads fail the same way: state, validation and biometric unlock all throw rather than
        // report that there is no account.
        QCOMPARE(mensajeDeError<ErrorAlmacenSeguro>([&] { servicio->obtenerEstado(); }), esperado);
        QCOMPARE(mensajeDeError<ErrorAlmacenSeguro>([&] { servicio->validarSecreto(QStringLiteral("1234")); }), esperado);
        QCOMPARE(mensajeDeError<ErrorAlmacenSeguro>([&] { servicio->desbloquearConBiometria(QString()); }), esperado);

        // A failed removal keeps the account as it was.
        prefs().guardarBooleano(QStringLiteral("cuenta_local_configurada"), true);
        prefs().guardarTexto(QStringLiteral("cuenta_local_nombre"), QStringLiteral("Casa"));
        QCOMPARE(mensajeDeError<ErrorAlmacenSeguro>([&] { servicio->desactivar(); }), esperado);
        QCOMPARE(prefs().booleano(QStringLiteral("cuenta_local_configurada")), std::optional<bool>(true));
        QVERIFY(prefs().contiene(QStringLiteral("cuenta_local_nombre")));
    }

    void desdeUnHiloDeTrabajo()
    {
        auto servicio = servicioSinLlavero();
        // Creation and then validation run on pool threads, one after the other, with the result
        // read on the test thread.
        QFuture<void> creacion = QtConcurrent::run([&] {
            servicio->crear(false, MetodoCuentaLocal::contrasena, QStringLiteral("Casa"), QStringLiteral("desde-otro-hilo"));
        });
        creacion.waitForFinished();
        QFuture<bool> validacion = QtConcurrent::run([&] { return servicio->validarSecreto(QStringLiteral("desde-otro-hilo")); });
        QVERIFY(validacion.result());
        QVERIFY(servicio->obtenerEstado().configurada);
    }

    void instanciaConLasIteracionesReales()
    {
        // The shared instance is the same object on every call and uses the real round count.
        // desactivar at the end leaves no account behind.
        ServicioCuentaLocal &servicio = ServicioCuentaLocal::instance();
        QCOMPARE(&servicio, &ServicioCuentaLocal::instance());
        servicio.crear(false, MetodoCuentaLocal::pin, QString(), QStringLiteral("0000"));
        const QJsonObject c = credencialGuardada();
        QCOMPARE(c.value(QStringLiteral("iteraciones")).toInt(), 60000);
        QCOMPARE(base64(c, "hash"), ServicioCuentaLocal::derivarClave(QStringLiteral("0000"), base64(c, "salt"), 60000, 32));
        QVERIFY(servicio.validarSecreto(QStringLiteral("0000")));
        const EstadoCuentaLocal e = servicio.obtenerEstado();
        QVERIFY(e.configurada);
        QVERIFY(!e.biometriaDisponible);
        // A blank name at creation gives the default name.
        QCOMPARE(e.perfil->nombre, QStringLiteral("Ordavi Finance"));
        servicio.desactivar();
        QVERIFY(!servicio.obtenerEstado().configurada);
    }
};

ORDAVI_TEST_MAIN(PruebaServicioCuentaLocal)
#include "test_servicio_cuenta_local.moc"
