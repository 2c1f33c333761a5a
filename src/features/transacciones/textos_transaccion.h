#pragma once

#include <QHash>
#include <QString>
#include <optional>

// How the transaction screens name a type, an account or a category.
namespace textos_transaccion {

// The type's name as a chip or a choice shows it (singular, unlike the
// summary's figures).
QString tipo(const QString &tipo);
// The name for an id, "?" for an unknown one or none.
QString nombreO(const QHash<qint64, QString> &nombres, const std::optional<qint64> &id);

} // namespace textos_transaccion
