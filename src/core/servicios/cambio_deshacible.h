#pragma once

#include "database/modelos/transaccion.h"
#include "database/sql.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// A delete or an edit that can still be taken back for a while. What it
// removed or overwrote is kept in memory, whole (every column, the receipt
// rows of a transaction); the receipt files stay on disk until the chance to
// undo ends, so an undo gives back the very same files.
//
// Each operation runs the repository's own call inside one transaction, with
// its checks and refusals: nothing changes when it throws.
class CambioDeshacible {
public:
    static std::shared_ptr<CambioDeshacible> eliminarTransaccion(qint64 id);
    static std::shared_ptr<CambioDeshacible> eliminarRecurrente(qint64 id);
    // Refused, as the repository refuses it, while transactions are linked.
    static std::shared_ptr<CambioDeshacible> eliminarMeta(qint64 id);
    static std::shared_ptr<CambioDeshacible> eliminarViaje(qint64 id);
    static std::shared_ptr<CambioDeshacible> actualizarTransaccion(const Transaccion &transaccion);

    // Whatever is still pending is finished: files are never left waiting.
    ~CambioDeshacible();
    CambioDeshacible(const CambioDeshacible &) = delete;
    CambioDeshacible &operator=(const CambioDeshacible &) = delete;

    // Puts back what the change took, in one transaction: a deleted row under
    // its own id (a new one only if that id was taken since), an edited row's
    // previous values. Throws when that cannot be done; nothing is then
    // changed and the change stands, finished.
    void deshacer();
    // The chance to undo is over: the files of receipts whose rows went are
    // removed, unless another row names them. Never throws; runs once.
    void finalizar();
    bool pendiente() const { return _pendiente; }
    // The id of the row the change was about (after an undo, where it is).
    qint64 id() const { return _id; }

private:
    enum class Tipo { eliminacion, edicion };
    struct Guardada {
        QString tabla;
        Fila fila;
    };

    CambioDeshacible(Tipo tipo, qint64 id) : _tipo(tipo), _id(id) {}
    static std::shared_ptr<CambioDeshacible> _eliminar(const QString &tabla, qint64 id, const std::function<void()> &borrar);
    void _reinsertar(SQLite::Database &db);
    void _restaurarValores(SQLite::Database &db);

    Tipo _tipo;
    qint64 _id;
    bool _pendiente = true;
    // The row first, then the rows that hang from it.
    QList<Guardada> _filas;
    QStringList _archivos;
};
