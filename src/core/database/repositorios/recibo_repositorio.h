#pragma once

#include "database/modelos/recibo.h"

#include <QList>
#include <optional>

// Receipt rows. The files themselves are handled by AlmacenRecibos.
// Stateless: every call takes the shared connection.
class ReciboRepositorio {
public:
    // Newest first.
    QList<Recibo> obtenerPorTransaccion(qint64 transaccionId) const;
    std::optional<Recibo> obtenerPorId(qint64 id) const;
    qint64 crear(const Recibo &recibo) const;
    // Deletes the row only; the file stays where it is.
    void eliminar(qint64 id) const;
    // How many rows name this stored path; older databases may hold several.
    qint64 contarPorRuta(const QString &rutaArchivo) const;
};
