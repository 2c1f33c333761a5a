/*
 * Keeps the count of failed unlock attempts and the time their wait ends as text in the
 * preferences, and turns the count into a doubling wait. registrarFallo writes both values,
 * registrarExito removes both, and segundosRestantes reads them against the program's clock. The
 * file also overwrites secret buffers before letting them go.
 */
#include "seguridad/intentos_desbloqueo.h"

#include "preferencias/almacen_preferencias.h"
#include "utilidades/reloj.h"

#include <algorithm>

int IntentosDesbloqueo::esperaPara(int fallos)
{
    if (fallos < kLibres)
        return 0;
    // Capping the shift at 16 keeps 30 << pasos within an int before the maximum clamps it. Five
    // failures wait 30 s, six wait 60 s, and ten would wait 960 s but are clamped to 900 s.
    const int pasos = std::min(fallos - kLibres, 16);
    return std::min(kEsperaInicialSegundos << pasos, kEsperaMaximaSegundos);
}

int IntentosDesbloqueo::fallos() const
{
    bool ok = false;
    const int n = AlmacenPreferencias::instancia().texto(QString::fromLatin1(kClaveFallos)).value_or(QString()).toInt(&ok);
    // A count that is missing, unparseable, zero or negative reads as 0.
    return ok && n > 0 ? n : 0;
}

int IntentosDesbloqueo::segundosRestantes() const
{
    const int maximo = esperaPara(fallos());
    if (maximo == 0)
        return 0;
    bool ok = false;
    const qint64 hasta = AlmacenPreferencias::instancia().texto(QString::fromLatin1(kClaveHasta)).value_or(QString()).toLongLong(&ok);
    // An end time that cannot be read counts as the full wait.
    if (!ok)
        return maximo;
    const qint64 restantesMs = hasta - Reloj::ahora().toMSecsSinceEpoch();
    if (restantesMs <= 0)
        return 0;
    // Rounds up to whole seconds, so 1500 ms left shows as 2 s.
    return int(std::min<qint64>((restantesMs + 999) / 1000, maximo));
}

void IntentosDesbloqueo::registrarFallo()
{
    AlmacenPreferencias &prefs = AlmacenPreferencias::instancia();
    const int n = fallos() + 1;
    prefs.guardarTexto(QString::fromLatin1(kClaveFallos), QString::number(n));
    // The end time comes from the new count: the fifth failure sets it 30 s ahead of now.
    const qint64 hasta = Reloj::ahora().toMSecsSinceEpoch() + qint64(esperaPara(n)) * 1000;
    prefs.guardarTexto(QString::fromLatin1(kClaveHasta), QString::number(hasta));
}

void IntentosDesbloqueo::registrarExito()
{
    AlmacenPreferencias &prefs = AlmacenPreferencias::instancia();
    if (prefs.contiene(QString::fromLatin1(kClaveFallos)))
        prefs.eliminar(QString::fromLatin1(kClaveFallos));
    if (prefs.contiene(QString::fromLatin1(kClaveHasta)))
        prefs.eliminar(QString::fromLatin1(kClaveHasta));
}

namespace secretos {

namespace {

// Through a volatile pointer, so the stores are not dropped as dead.
template <typename T>
void sobrescribir(T *datos, qsizetype n)
{
    volatile T *p = datos;
    for (qsizetype i = 0; i < n; ++i)
        p[i] = T();
}

} // namespace

void borrar(QString &texto)
{
    if (texto.isDetached())
        sobrescribir(reinterpret_cast<char16_t *>(texto.data()), texto.size());
    else
        texto = QString();
    // The emptied block stays allocated until the string goes.
    texto.resize(0);
}

void borrar(QByteArray &bytes)
{
    if (bytes.isDetached())
        sobrescribir(bytes.data(), bytes.size());
    else
        bytes = QByteArray();
    bytes.resize(0);
}

} // namespace secretos
