#pragma once

#include <QString>
#include <QtGlobal>

// The shared check that a repository's writes stamp their row for change
// tracking. The triggers that would otherwise stamp it are held first, so
// only the repository's own mark can pass.
namespace marcado_sync {

// The rows "crear", "actualizar" and, unless the repository has no archive,
// "archivar" (column "operacion") of a _data() table.
void filasEscritura(bool conArchivar = true);

// Holds the triggers and clears the stamps of every row of `tabla`.
void retenerDisparadores(const QString &tabla);

// Empty when row `id` of `tabla` is stamped and is the only one; otherwise
// what is wrong, for QVERIFY2.
QString problemaDeMarca(const QString &tabla, qint64 id);

} // namespace marcado_sync
