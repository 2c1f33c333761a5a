/*
 * Guards the local account with a secret. The secret is stretched with PBKDF2-SHA256 into a
 * verifier, which is kept as a JSON credential in the secure store under a single key. The profile
 * (name, creation date, method, biometrics flag) lives in the preferences, and obtenerEstado mends
 * it whenever it disagrees with the credential. validarSecreto derives the verifier again from the
 * stored salt and iteration count and compares the two. cambiarSecreto checks the unlock wait
 * first, then verifies the current secret and rewrites the credential. crear and cambiarSecreto
 * report whether the credential outlives the session.
 */
#include "seguridad/servicio_cuenta_local.h"

#include "preferencias/almacen_preferencias.h"
#include "seguridad/almacen_seguro_local.h"
#include "seguridad/intentos_desbloqueo.h"
#include "utilidades/fechas.h"

#include <QCryptographicHash>
#include <openssl/evp.h>
#include <QDateTime>
#include <QJsonArray>
#include <QDebug>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <limits>

namespace {

// These are preference keys for the profile. The credential itself is stored under claveCredencial
// in the secure store, not here.
const QString kConfigurada = QStringLiteral("cuenta_local_configurada");
const QString kOfertaVista = QStringLiteral("cuenta_local_oferta_vista");
const QString kNombre = QStringLiteral("cuenta_local_nombre");
const QString kCreadoEn = QStringLiteral("cuenta_local_creado_en");
const QString kMetodo = QStringLiteral("cuenta_local_metodo");
const QString kBiometria = QStringLiteral("cuenta_local_biometria");

// Used when the given name is blank, or when neither the preferences nor the credential hold a
// name.
const QString kNombrePorDefecto = QStringLiteral("Ordavi Finance");

// A new credential gets a 16-byte salt and a 32-byte hash. Verification instead derives as many
// bytes as the stored hash holds.
constexpr int kBytesSalt = 16;
constexpr int kBytesClave = 32;

// A JSON string literal, escaped by the JSON writer itself (which writes a
// bare string only inside an array).
QString literalJson(const QString &texto)
{
    const QByteArray arreglo = QJsonDocument(QJsonArray{texto}).toJson(QJsonDocument::Compact);
    // For the text ab the writer produces ["ab"]; dropping the first and last character leaves
    // "ab" with its quotes and any escapes intact.
    return QString::fromUtf8(arreglo.mid(1, arreglo.size() - 2));
}

std::optional<QString> textoDe(const std::optional<QJsonObject> &credencial, const QString &miembro)
{
    // Gives nothing when there is no credential, or when the member is missing or is not a string
    // (a number, for instance).
    if (!credencial)
        return std::nullopt;
    const QJsonValue v = credencial->value(miembro);
    if (!v.isString())
        return std::nullopt;
    return v.toString();
}

QByteArray base64Estricto(const QJsonObject &credencial, const QString &miembro)
{
    const QJsonValue v = credencial.value(miembro);
    if (!v.isString())
        throw ErrorCredencial(QStringLiteral("credencial_invalida: falta \"%1\"").arg(miembro));
    // toLatin1 turns any character outside Latin-1 into '?', which is not Base64. With the abort
    // option, any stray character leaves the optional empty, and the function throws instead of
    // returning partial bytes.
    const auto decodificado = QByteArray::fromBase64Encoding(v.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decodificado)
        throw ErrorCredencial(QStringLiteral("credencial_invalida: \"%1\" no es Base64").arg(miembro));
    return *decodificado;
}

} // namespace

MetodoCuentaLocal metodoDesdePersistido(const std::optional<QString> &texto)
{
    // Anything other than exactly "contrasena", including a missing value, reads as a PIN.
    return texto && *texto == QLatin1String("contrasena") ? MetodoCuentaLocal::contrasena : MetodoCuentaLocal::pin;
}

QString metodoPersistido(MetodoCuentaLocal metodo)
{
    return metodo == MetodoCuentaLocal::contrasena ? QStringLiteral("contrasena") : QStringLiteral("pin");
}

ServicioCuentaLocal &ServicioCuentaLocal::instance()
{
    // One instance per process, built on the platform store and biometrics with the default
    // iteration count.
    static ServicioCuentaLocal unico(std::make_unique<AlmacenSeguroLocalPlataforma>(),
                                     std::make_unique<AutenticadorBiometricoPlataforma>(), iteracionesPorDefecto);
    return unico;
}

// Null parts are replaced with the platform defaults. An iteration count below 1 throws once the
// members are built.
ServicioCuentaLocal::ServicioCuentaLocal(std::unique_ptr<AlmacenSeguroLocalPlataforma> almacen,
                                         std::unique_ptr<AutenticadorBiometricoPlataforma> biometria, int iteraciones)
    : _almacen(almacen ? std::move(almacen) : std::make_unique<AlmacenSeguroLocalPlataforma>()),
      _biometria(biometria ? std::move(biometria) : std::make_unique<AutenticadorBiometricoPlataforma>()),
      _iteraciones(iteraciones)
{
    if (iteraciones < 1)
        throw ErrorArgumentoInvalido(QStringLiteral("El número de iteraciones debe ser positivo"));
}

ServicioCuentaLocal::~ServicioCuentaLocal() = default;

QString ServicioCuentaLocal::claveCredencial()
{
    return QStringLiteral("cuenta_local_credencial");
}

QByteArray ServicioCuentaLocal::derivarClave(const QString &secreto, const QByteArray &salt, int iteraciones, int longitud)
{
    QByteArray bytes = secreto.toUtf8();
    // OpenSSL's PBKDF2 gives the very bytes Qt's did (verifiers written
    // before still verify) in a fraction of the time, which the user waits
    // for at every unlock.
    QByteArray clave(longitud, Qt::Uninitialized);
    // If the length or the iteration count is not positive, the && stops before the OpenSSL call
    // and ok is 0. The UTF-8 copy of the secret is wiped before the throw as well.
    const int ok = longitud > 0 && iteraciones > 0
                   && PKCS5_PBKDF2_HMAC(bytes.constData(), int(bytes.size()), reinterpret_cast<const unsigned char *>(salt.constData()),
                                        int(salt.size()), iteraciones, EVP_sha256(), longitud, reinterpret_cast<unsigned char *>(clave.data()));
    secretos::borrar(bytes);
    if (!ok)
        throw ErrorArgumentoInvalido(QStringLiteral("No se pudo derivar la clave"));
    return clave;
}

bool ServicioCuentaLocal::comparacionConstante(const QByteArray &a, const QByteArray &b)
{
    // Runs over the longer of the two lengths, padding with zeros, and folds the size difference
    // in first. So "ab" against "abc" starts at 2^3 = 1 and never compares equal, whatever the
    // bytes are.
    const qsizetype largo = std::max(a.size(), b.size());
    quint64 diferencia = quint64(a.size()) ^ quint64(b.size());
    for (qsizetype i = 0; i < largo; ++i) {
        const quint8 x = i < a.size() ? quint8(a[i]) : 0;
        const quint8 y = i < b.size() ? quint8(b[i]) : 0;
        diferencia |= quint64(x ^ y);
    }
    return diferencia == 0;
}

void ServicioCuentaLocal::_validarFormato(const QString &secreto, MetodoCuentaLocal metodo)
{
    if (metodo == MetodoCuentaLocal::pin) {
        // ASCII digits only: other scripts' digits and a final line break
        // are not part of a PIN.
        bool valido = secreto.size() >= 4;
        // "0123" passes. "123" fails on length, and an empty secret fails before the loop runs.
        for (const QChar c : secreto)
            valido = valido && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (!valido)
            throw ErrorArgumentoInvalido(QStringLiteral("pin_invalido"));
    } else if (secreto.trimmed().size() < 8) {
        throw ErrorArgumentoInvalido(QStringLiteral("contrasena_invalida"));
    }
}

QByteArray ServicioCuentaLocal::_bytesAleatorios()
{
    QByteArray bytes(kBytesSalt, Qt::Uninitialized);
    // Each byte comes from the system generator in the range 0–255. The size is the salt length.
    for (char &b : bytes)
        b = char(QRandomGenerator::system()->bounded(256));
    return bytes;
}

std::optional<QJsonObject> ServicioCuentaLocal::_decodificarCredencial(const std::optional<QString> &texto)
{
    // Unlike validarSecreto, text that cannot be parsed or is not an object gives nothing instead
    // of throwing.
    if (!texto)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(texto->toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return doc.object();
}

void ServicioCuentaLocal::_restaurarPerfilDesdeCredencial(const std::optional<QJsonObject> &credencial)
{
    AlmacenPreferencias &prefs = AlmacenPreferencias::instancia();
    // Marks the offer as seen, since an account already exists. A missing creation date falls back
    // to epoch 0 in local time. The method is passed through both conversions, so an unknown value
    // is stored as "pin".
    prefs.guardarBooleano(kConfigurada, true);
    prefs.guardarBooleano(kOfertaVista, true);
    prefs.guardarTexto(kNombre, textoDe(credencial, QStringLiteral("nombre")).value_or(kNombrePorDefecto));
    prefs.guardarTexto(kCreadoEn, textoDe(credencial, QStringLiteral("creadoEn"))
                                      .value_or(fechas::isoLocal(QDateTime::fromMSecsSinceEpoch(0).toLocalTime())));
    prefs.guardarTexto(kMetodo, metodoPersistido(metodoDesdePersistido(textoDe(credencial, QStringLiteral("metodo")))));
    // Biometrics are a choice of this device and are turned on here again.
    prefs.guardarBooleano(kBiometria, false);
}

EstadoCuentaLocal ServicioCuentaLocal::obtenerEstado()
{
    AlmacenPreferencias &prefs = AlmacenPreferencias::instancia();
    // This read can throw when the store fails for a reason other than having no keychain; the
    // mending below does not catch that.
    const std::optional<QString> texto = _almacen->leer(claveCredencial());
    const bool preferenciaConfigurada = prefs.booleano(kConfigurada).value_or(false);
    const std::optional<QJsonObject> credencial = _decodificarCredencial(texto);

    EstadoCuentaLocal estado;
    // The credential is the truth, even one that no longer decodes.
    estado.configurada = texto.has_value();
    // Mending the profile is a courtesy of reading: a store that cannot be
    // written must not turn a read into a failure.
    try {
        // The preferences claim an account but no credential exists, so the preferences are
        // cleared, and biometrics with them.
        if (preferenciaConfigurada && !estado.configurada) {
            prefs.guardarBooleano(kConfigurada, false);
            prefs.guardarBooleano(kBiometria, false);
        } else if (!preferenciaConfigurada && estado.configurada) {
            _restaurarPerfilDesdeCredencial(credencial);
        }
    } catch (const ErrorOrdavi &e) {
        qDebug().noquote() << "[Cuenta local] No se pudo actualizar el perfil guardado:" << e.mensaje();
    }
    estado.biometriaDisponible = _biometria->disponible();
    if (estado.configurada) {
        PerfilLocal perfil;
        // The name comes from the preferences first, then from the credential, then the default.
        perfil.nombre = prefs.texto(kNombre).value_or(textoDe(credencial, QStringLiteral("nombre")).value_or(kNombrePorDefecto));
        // The method likewise prefers the preferences over the credential.
        std::optional<QString> metodo = prefs.texto(kMetodo);
        if (!metodo)
            metodo = textoDe(credencial, QStringLiteral("metodo"));
        perfil.metodo = metodoDesdePersistido(metodo);
        perfil.biometria = prefs.booleano(kBiometria).value_or(false);
        estado.perfil = perfil;
    }
    return estado;
}

void ServicioCuentaLocal::_guardarCredencial(const QString &secreto, const QString &nombre, const QString &creadoEn,
                                             const QString &metodo)
{
    // Each save draws a new salt, so the same secret yields a different hash every time.
    const QByteArray salt = _bytesAleatorios();
    const QByteArray hash = derivarClave(secreto, salt, _iteraciones, kBytesClave);
    // Written by hand: the members keep this order.
    const QString credencial = QStringLiteral("{\"version\":1,\"salt\":%1,\"hash\":%2,\"iteraciones\":%3,"
                                              "\"nombre\":%4,\"creadoEn\":%5,\"metodo\":%6}")
                                   .arg(literalJson(QString::fromLatin1(salt.toBase64())),
                                        literalJson(QString::fromLatin1(hash.toBase64())),
                                        QString::number(_iteraciones), literalJson(nombre), literalJson(creadoEn),
                                        literalJson(metodo));
    // May throw. In crear this happens before any preference is written, so a failed save leaves
    // the profile as it was.
    _almacen->guardar(claveCredencial(), credencial);
}

bool ServicioCuentaLocal::crear(bool biometria, MetodoCuentaLocal metodo, const QString &nombre, const QString &secreto)
{
    _validarFormato(secreto, metodo);
    // The name is trimmed, and a blank one becomes the default.
    const QString nombrePerfil = nombre.trimmed().isEmpty() ? kNombrePorDefecto : nombre.trimmed();
    const QString creadoEn = fechas::ahoraIso();
    const QString metodoTexto = metodoPersistido(metodo);
    _guardarCredencial(secreto, nombrePerfil, creadoEn, metodoTexto);

    AlmacenPreferencias &prefs = AlmacenPreferencias::instancia();
    prefs.guardarBooleano(kConfigurada, true);
    prefs.guardarBooleano(kOfertaVista, true);
    prefs.guardarTexto(kNombre, nombrePerfil);
    prefs.guardarTexto(kCreadoEn, creadoEn);
    prefs.guardarTexto(kMetodo, metodoTexto);
    prefs.guardarBooleano(kBiometria, biometria);
    // False when the credential only lives in preferences that are not saved.
    return _almacen->duradero(claveCredencial());
}

bool ServicioCuentaLocal::validarSecreto(const QString &secreto)
{
    const std::optional<QString> texto = _almacen->leer(claveCredencial());
    // No credential means no match, not an error. A malformed credential throws instead.
    if (!texto)
        return false;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(texto->toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        throw ErrorCredencial(QStringLiteral("credencial_invalida: %1").arg(error.errorString()));
    if (!doc.isObject())
        throw ErrorCredencial(QStringLiteral("credencial_invalida: no es un objeto"));
    const QJsonObject credencial = doc.object();
    const QByteArray salt = base64Estricto(credencial, QStringLiteral("salt"));
    const QByteArray hash = base64Estricto(credencial, QStringLiteral("hash"));
    // An empty hash would match the empty derivation of any secret.
    if (hash.isEmpty())
        throw ErrorCredencial(QStringLiteral("credencial_invalida: \"hash\" vacío"));
    // A credential without "iteraciones" uses the default count.
    int iteraciones = iteracionesPorDefecto;
    if (credencial.contains(QStringLiteral("iteraciones"))) {
        const double n = credencial.value(QStringLiteral("iteraciones")).toDouble(-1);
        if (!(n >= 1 && n <= std::numeric_limits<int>::max()) || n != double(qint64(n)))
            throw ErrorCredencial(QStringLiteral("credencial_invalida: \"iteraciones\" no válido"));
        iteraciones = int(n);
    }
    // Deriving at the stored hash length means the comparison is between equal lengths. A 32-byte
    // hash is matched against 32 derived bytes.
    const QByteArray derivada = derivarClave(secreto, salt, iteraciones, int(hash.size()));
    return comparacionConstante(derivada, hash);
}

ResultadoCambioSecreto ServicioCuentaLocal::cambiarSecreto(const QString &actual, const QString &nuevo)
{
    IntentosDesbloqueo intentos;
    // While a wait runs, nothing is verified and no failure is counted.
    if (intentos.segundosRestantes() > 0)
        return ResultadoCambioSecreto::enEspera;
    const EstadoCuentaLocal estado = obtenerEstado();
    if (!estado.configurada || !estado.perfil)
        throw ErrorEstado(QStringLiteral("sin_cuenta_local"));
    const MetodoCuentaLocal metodo = estado.perfil->metodo;
    // The new secret's format is checked before the current one is verified. A malformed new
    // secret therefore throws without counting as a failed attempt.
    _validarFormato(nuevo, metodo);
    if (!validarSecreto(actual)) {
        intentos.registrarFallo();
        return ResultadoCambioSecreto::actualIncorrecto;
    }
    intentos.registrarExito();
    // The account stays the same one: only its verifier is new.
    const std::optional<QJsonObject> credencial = _decodificarCredencial(_almacen->leer(claveCredencial()));
    const QString creadoEn = textoDe(credencial, QStringLiteral("creadoEn"))
                                 .value_or(AlmacenPreferencias::instancia().texto(kCreadoEn).value_or(fechas::ahoraIso()));
    _guardarCredencial(nuevo, estado.perfil->nombre, creadoEn, metodoPersistido(metodo));
    return _almacen->duradero(claveCredencial()) ? ResultadoCambioSecreto::cambiado
                                                 : ResultadoCambioSecreto::cambiadoSoloEstaSesion;
}

void ServicioCuentaLocal::activarBiometria(bool activar)
{
    // Turning biometrics off is always allowed; turning them on needs them to be available.
    if (activar && !_biometria->disponible())
        throw ErrorEstado(QStringLiteral("biometria_no_disponible"));
    AlmacenPreferencias::instancia().guardarBooleano(kBiometria, activar);
}

bool ServicioCuentaLocal::desbloquearConBiometria(const QString &motivo)
{
    const EstadoCuentaLocal estado = obtenerEstado();
    // All four conditions must hold: an account exists, it has a profile, biometrics are turned on
    // in it, and they are available.
    if (estado.configurada && estado.perfil && estado.perfil->biometria && estado.biometriaDisponible)
        return _biometria->autenticar(motivo);
    return false;
}

bool ServicioCuentaLocal::activarYDesbloquearConBiometria(const QString &motivo)
{
    const EstadoCuentaLocal estado = obtenerEstado();
    // Unlike desbloquearConBiometria, this does not need biometrics already turned on; it turns
    // them on only after a successful check.
    if (!estado.configurada || !estado.biometriaDisponible || !_biometria->autenticar(motivo))
        return false;
    AlmacenPreferencias::instancia().guardarBooleano(kBiometria, true);
    return true;
}

void ServicioCuentaLocal::desactivar()
{
    // Removed first: if the store throws, the preferences stay as they were. The offer-seen flag
    // is kept.
    _almacen->eliminar(claveCredencial());
    AlmacenPreferencias &prefs = AlmacenPreferencias::instancia();
    prefs.guardarBooleano(kConfigurada, false);
    prefs.guardarBooleano(kBiometria, false);
    prefs.eliminar(kMetodo);
    prefs.eliminar(kNombre);
    prefs.eliminar(kCreadoEn);
}
