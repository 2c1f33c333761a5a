#pragma once

#include "database/modelos/registro_millas.h"

#include <QList>

// The business mileage log. Stateless: every call takes the shared connection.
class RegistroMillasRepositorio {
public:
    // The space's trips of the year, newest date first, then last recorded first.
    QList<RegistroMillas> obtenerPorAmbitoYAno(qint64 ambitoId, int anio) const;
    double totalMillasPorAmbitoYAno(qint64 ambitoId, int anio) const;
    qint64 crear(const RegistroMillas &registro) const;
    // Throws ErrorArgumentoInvalido for a record without id.
    void actualizar(const RegistroMillas &registro) const;
    void eliminar(qint64 id) const;
};
