#pragma once

#include <QMutex>
#include <QObject>
#include <QSet>
#include <QString>
#include <SQLiteCpp/Database.h>

// Says which tables of the ledger changed, after each commit of any of the
// program's connections (the interface thread's and a worker's writer), so
// that what is on screen follows a write made anywhere without its opener
// having to remember a reload.
//
// The connection's own hooks collect the tables a transaction touched; a
// rollback forgets them; a commit hands them over. The signal is emitted on
// the interface thread, once per turn of its event loop however many commits
// came before it.
class NotificadorLibro : public QObject {
    Q_OBJECT
public:
    static NotificadorLibro &instancia();

    // Installs the hooks on a connection, on the thread that opened it. The
    // interface thread's connection announces at each commit. A worker's
    // (`diferir`) keeps its commits until `olvidar`, when it closes: its
    // commit hook runs before the commit is done, and a screen that reloaded
    // on that news could still read the rows as they were.
    static void vigilar(SQLite::Database &db, bool diferir = false);
    // Removes the hooks of a connection that is about to close and announces
    // what it committed and kept.
    static void olvidar(SQLite::Database &db);

    void anunciar(const QSet<QString> &tablas);
    // Grows with every announced commit, as it is announced. A screen that
    // notes it when a load starts can tell whether a later announcement
    // brings anything that load did not already read.
    quint64 secuencia() const;
    // The whole ledger changed (the file was replaced by a restore): every
    // subscriber reloads.
    void anunciarTodo() { anunciar({QString::fromLatin1(kTodas)}); }
    static constexpr const char *kTodas = "*";

signals:
    void cambiaron(const QSet<QString> &tablas);

private:
    NotificadorLibro();
    void _emitirPendientes();

    mutable QMutex _mutex;
    QSet<QString> _pendientes;
    bool _programado = false;
    quint64 _secuencia = 0;
};

// Whether a change touches any of the tables a screen shows.
bool tocaAlguna(const QSet<QString> &cambiadas, const QSet<QString> &mostradas);
