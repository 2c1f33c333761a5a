#pragma once

#include "database/modelos/ambito.h"

#include <QList>
#include <SQLiteCpp/Database.h>

// Spaces. Stateless: every call takes the shared connection.
class AmbitoRepositorio {
public:
    // By order, then name, then id: of two spaces alike the older comes
    // first, so every screen opens on the same one.
    QList<Ambito> obtenerTodos(bool soloActivos = true) const;
    qint64 crear(const Ambito &ambito) const;
    void actualizar(const Ambito &ambito) const;
    void archivar(qint64 id) const;
    // Refused with ErrorOperacion while any history still points at the space.
    void eliminar(qint64 id) const;

private:
    static void _verificarSinDependencias(SQLite::Database &db, qint64 id);
};
