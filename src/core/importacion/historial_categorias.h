#pragma once

#include <QHash>
#include <QString>
#include <optional>

namespace SQLite {
class Database;
}

// The category a description usually gets in a space, learnt from the
// ledger: what the statement import proposes for a row and what a read
// receipt proposes for its merchant. Descriptions are compared cleaned
// (ServicioImportacion::limpiarDescripcion), so "CORNER CAFE #12" and
// "Corner Cafe" are one merchant.
namespace historial_categorias {

// "tipo|cleaned description" → the category used most often for it (the
// lowest id on a tie), over the active categories of the space.
QHash<QString, qint64> porDescripcion(SQLite::Database &db, qint64 ambitoId);

QString clave(QStringView tipo, const QString &descripcion);

// The one proposal for a description, or none when it was never used.
std::optional<qint64> propuesta(SQLite::Database &db, qint64 ambitoId, QStringView tipo, const QString &descripcion);

} // namespace historial_categorias
