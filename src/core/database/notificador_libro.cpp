#include "database/notificador_libro.h"

#include <QCoreApplication>
#include <QHash>
#include <QMetaObject>
#include <QMutexLocker>
#include <QThread>
#include <sqlite3.h>

namespace {

// What each connection's open transaction touched, and for a worker's
// connection what its commits touched, until it closes. A connection is used
// by one thread at a time, but different connections' hooks run on
// different threads.
struct Vigilada {
    bool diferir = false;
    QSet<QString> abiertas;
    QSet<QString> confirmadas;
};

QMutex &mutexVigiladas()
{
    static QMutex m;
    return m;
}

QHash<sqlite3 *, Vigilada> &vigiladas()
{
    static QHash<sqlite3 *, Vigilada> h;
    return h;
}

void alEscribir(void *conexion, int, const char *, const char *tabla, sqlite3_int64)
{
    QMutexLocker bloqueo(&mutexVigiladas());
    vigiladas()[static_cast<sqlite3 *>(conexion)].abiertas.insert(QString::fromUtf8(tabla));
}

int alConfirmar(void *conexion)
{
    QSet<QString> tablas;
    {
        QMutexLocker bloqueo(&mutexVigiladas());
        Vigilada &v = vigiladas()[static_cast<sqlite3 *>(conexion)];
        tablas.swap(v.abiertas);
        if (v.diferir) {
            v.confirmadas.unite(tablas);
            return 0;
        }
    }
    // Nothing may call SQLite from here; the news is read on the interface
    // thread, which is the one committing, so after the commit is done.
    if (!tablas.isEmpty())
        NotificadorLibro::instancia().anunciar(tablas);
    return 0;
}

void alDeshacer(void *conexion)
{
    QMutexLocker bloqueo(&mutexVigiladas());
    vigiladas()[static_cast<sqlite3 *>(conexion)].abiertas.clear();
}

} // namespace

NotificadorLibro::NotificadorLibro()
{
    // Lives on the interface thread whichever thread first asked for it, so
    // its signal reaches screens there.
    if (QCoreApplication *app = QCoreApplication::instance(); app && thread() != app->thread())
        moveToThread(app->thread());
}

NotificadorLibro &NotificadorLibro::instancia()
{
    static NotificadorLibro unico;
    return unico;
}

void NotificadorLibro::vigilar(SQLite::Database &db, bool diferir)
{
    sqlite3 *c = db.getHandle();
    {
        QMutexLocker bloqueo(&mutexVigiladas());
        vigiladas().insert(c, Vigilada{diferir, {}, {}});
    }
    sqlite3_update_hook(c, alEscribir, c);
    sqlite3_commit_hook(c, alConfirmar, c);
    sqlite3_rollback_hook(c, alDeshacer, c);
}

void NotificadorLibro::olvidar(SQLite::Database &db)
{
    sqlite3 *c = db.getHandle();
    sqlite3_update_hook(c, nullptr, nullptr);
    sqlite3_commit_hook(c, nullptr, nullptr);
    sqlite3_rollback_hook(c, nullptr, nullptr);
    QSet<QString> confirmadas;
    {
        QMutexLocker bloqueo(&mutexVigiladas());
        confirmadas = vigiladas().take(c).confirmadas;
    }
    if (!confirmadas.isEmpty())
        instancia().anunciar(confirmadas);
}

quint64 NotificadorLibro::secuencia() const
{
    QMutexLocker bloqueo(&_mutex);
    return _secuencia;
}

void NotificadorLibro::anunciar(const QSet<QString> &tablas)
{
    QMutexLocker bloqueo(&_mutex);
    ++_secuencia;
    _pendientes.unite(tablas);
    if (_programado)
        return;
    _programado = true;
    QMetaObject::invokeMethod(this, &NotificadorLibro::_emitirPendientes, Qt::QueuedConnection);
}

void NotificadorLibro::_emitirPendientes()
{
    QSet<QString> tablas;
    {
        QMutexLocker bloqueo(&_mutex);
        tablas.swap(_pendientes);
        _programado = false;
    }
    if (!tablas.isEmpty())
        emit cambiaron(tablas);
}

bool tocaAlguna(const QSet<QString> &cambiadas, const QSet<QString> &mostradas)
{
    return cambiadas.intersects(mostradas) || cambiadas.contains(QString::fromLatin1(NotificadorLibro::kTodas));
}
