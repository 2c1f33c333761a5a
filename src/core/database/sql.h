#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <optional>
#include <utility>

// A result row, column name to value: integers as qint64, REAL as double,
// TEXT as QString, NULL as a null QVariant.
using Fila = QVariantMap;
// The columns a record writes, in the order of the table.
using Columnas = QList<std::pair<QString, QVariant>>;

namespace sql {

void enlazar(SQLite::Statement &st, const QVariantList &parametros);
Fila filaActual(SQLite::Statement &st);

QList<Fila> consultar(SQLite::Database &db, const QString &consulta, const QVariantList &parametros = {});
std::optional<Fila> consultarUna(SQLite::Database &db, const QString &consulta, const QVariantList &parametros = {});
// The first column of the first row; a null QVariant when there is no row.
QVariant escalar(SQLite::Database &db, const QString &consulta, const QVariantList &parametros = {});
int ejecutar(SQLite::Database &db, const QString &sentencia, const QVariantList &parametros = {});

// Identifiers come only from the code; values are always bound.
qint64 insertar(SQLite::Database &db, const QString &tabla, const Columnas &columnas,
                const QString &conflicto = {});
int actualizarPorId(SQLite::Database &db, const QString &tabla, const Columnas &columnas, qint64 id);
QString comillas(const QString &identificador);

QStringList columnasDe(SQLite::Database &db, const QString &tabla);
bool existeTabla(SQLite::Database &db, const QString &tabla);
int userVersion(SQLite::Database &db);

// Runs a function inside one transaction; rolls back when it throws.
template <typename F>
auto enTransaccion(SQLite::Database &db, F &&f)
{
    SQLite::Transaction t(db);
    if constexpr (std::is_void_v<decltype(f())>) {
        f();
        t.commit();
    } else {
        auto r = f();
        t.commit();
        return r;
    }
}

} // namespace sql

// Reading typed values out of a row; a NULL where a value is required fails.
namespace campo {
qint64 entero(const Fila &f, const char *columna);
std::optional<qint64> enteroOpc(const Fila &f, const char *columna);
double real(const Fila &f, const char *columna);
std::optional<double> realOpc(const Fila &f, const char *columna);
QString texto(const Fila &f, const char *columna);
std::optional<QString> textoOpc(const Fila &f, const char *columna);
bool booleano(const Fila &f, const char *columna);
QVariant opc(const std::optional<QString> &v);
QVariant opc(const std::optional<qint64> &v);
QVariant opc(const std::optional<double> &v);
} // namespace campo

// A number as the records' text forms write it: 100.0, 12.5.
QString textoNumero(double v);
