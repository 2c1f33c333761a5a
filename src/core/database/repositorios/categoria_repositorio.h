#pragma once

#include "database/modelos/categoria.h"

#include <QList>
#include <optional>

// Categories of a space. Stateless: every call takes the shared connection.
class CategoriaRepositorio {
public:
    // Income categories first, then expenses, each by name.
    QList<Categoria> obtenerPorAmbito(qint64 ambitoId, bool soloActivas = true,
                                      std::optional<QString> tipo = std::nullopt) const;
    qint64 crear(const Categoria &categoria) const;
    void actualizar(const Categoria &categoria) const;
    void archivar(qint64 id) const;
    // Refused with ErrorOperacion while a transaction is filed under it; its
    // monthly budget rows go with it.
    void eliminar(qint64 id) const;
};
