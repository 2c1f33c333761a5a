/*
 * Wraps SQLiteCpp statements so the rest of the code reads and writes rows as Qt values. enlazar
 * binds a QVariantList to the "?" markers by position, and leerFila turns each result row into a
 * Fila keyed by column name, always giving integers as qint64. The campo readers rely on that when
 * they check types exactly. insertar and actualizarPorId build SQL text from quoted identifiers,
 * bind every value and run it through ejecutar. The opc overloads go the other way, turning an
 * optional field into a value or NULL to bind.
 */
#include "database/sql.h"

#include "database/errores.h"

#include <QLocale>
#include <QStringList>
#include <sqlite3.h>

namespace sql {

void enlazar(SQLite::Statement &st, const QVariantList &parametros)
{
    // SQLite parameter indexes start at 1. i advances for every element, nulls included, so the
    // nth list element always binds to the nth "?".
    int i = 1;
    for (const QVariant &v : parametros) {
        if (!v.isValid() || v.isNull()) {
            // The one-argument bind binds SQL NULL; an invalid QVariant is treated the same as a
            // null one.
            st.bind(i);
        } else {
            switch (v.typeId()) {
            case QMetaType::Bool:
                // Booleans are stored as the integers 1 and 0; booleano reads back only 1 as true.
                st.bind(i, v.toBool() ? 1 : 0);
                break;
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Long:
                // Every integer kind goes through toLongLong and binds as a 64-bit integer, so
                // reading it back always gives qint64.
                st.bind(i, static_cast<int64_t>(v.toLongLong()));
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                st.bind(i, v.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray b = v.toByteArray();
                // A QByteArray binds as a BLOB of exactly its size, embedded zero bytes included.
                st.bind(i, b.constData(), static_cast<int>(b.size()));
                break;
            }
            default:
                // Anything else, QString included, binds as the UTF-8 text of its toString form.
                st.bind(i, v.toString().toStdString());
                break;
            }
        }
        ++i;
    }
}

namespace {

QStringList nombresColumnas(SQLite::Statement &st)
{
    QStringList nombres;
    for (int i = 0; i < st.getColumnCount(); ++i)
        nombres << QString::fromUtf8(st.getColumnName(i));
    return nombres;
}

// The names are read once per statement: decoding them for every row cost
// more than the rows themselves on large months.
Fila leerFila(SQLite::Statement &st, const QStringList &nombres)
{
    Fila fila;
    const int n = st.getColumnCount();
    for (int i = 0; i < n; ++i) {
        SQLite::Column c = st.getColumn(i);
        const QString &nombre = nombres.at(i);
        // Switches on the type stored in this row, not the declared column type, so one column can
        // give qint64 in one row and QString in another; the campo readers reject the wrong one.
        switch (c.getType()) {
        case SQLITE_INTEGER:
            fila.insert(nombre, QVariant::fromValue<qint64>(c.getInt64()));
            break;
        case SQLITE_FLOAT:
            fila.insert(nombre, c.getDouble());
            break;
        case SQLITE_TEXT:
            // getBytes gives the length in bytes, so the text is decoded by exact length rather
            // than up to a terminator.
            fila.insert(nombre, QString::fromUtf8(c.getText(), c.getBytes()));
            break;
        case SQLITE_BLOB:
            fila.insert(nombre, QByteArray(static_cast<const char *>(c.getBlob()), c.getBytes()));
            break;
        default:
            // SQLITE_NULL lands here: the key is still inserted, holding a null QVariant, so campo
            // reports a NULL rather than a missing column.
            fila.insert(nombre, QVariant());
            break;
        }
    }
    return fila;
}

} // namespace

Fila filaActual(SQLite::Statement &st)
{
    // Decodes the column names again on every call; consultar avoids that for multi-row results.
    return leerFila(st, nombresColumnas(st));
}

QList<Fila> consultar(SQLite::Database &db, const QString &consulta, const QVariantList &parametros)
{
    SQLite::Statement st(db, consulta.toStdString());
    enlazar(st, parametros);
    QList<Fila> filas;
    QStringList nombres;
    while (st.executeStep()) {
        // Names are decoded once, at the first row, and reused for the rest; a query with no rows
        // never decodes them.
        if (nombres.isEmpty())
            nombres = nombresColumnas(st);
        filas.append(leerFila(st, nombres));
    }
    return filas;
}

std::optional<Fila> consultarUna(SQLite::Database &db, const QString &consulta, const QVariantList &parametros)
{
    SQLite::Statement st(db, consulta.toStdString());
    enlazar(st, parametros);
    // Only the first row is read; any further rows are left unread.
    if (st.executeStep())
        return filaActual(st);
    return std::nullopt;
}

QVariant escalar(SQLite::Database &db, const QString &consulta, const QVariantList &parametros)
{
    SQLite::Statement st(db, consulta.toStdString());
    enlazar(st, parametros);
    // No row gives a null QVariant. A first column holding NULL or a BLOB gives the same null
    // QVariant below, so callers see both cases alike.
    if (!st.executeStep())
        return {};
    SQLite::Column c = st.getColumn(0);
    switch (c.getType()) {
    case SQLITE_INTEGER: return QVariant::fromValue<qint64>(c.getInt64());
    case SQLITE_FLOAT: return c.getDouble();
    case SQLITE_TEXT: return QString::fromUtf8(c.getText(), c.getBytes());
    default: return {};
    }
}

int ejecutar(SQLite::Database &db, const QString &sentencia, const QVariantList &parametros)
{
    SQLite::Statement st(db, sentencia.toStdString());
    enlazar(st, parametros);
    // Returns the row count that SQLiteCpp's exec reports for the statement.
    return st.exec();
}

QString comillas(const QString &identificador)
{
    QString s = identificador;
    // Doubles each embedded quote, so a"b becomes "a""b".
    s.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

qint64 insertar(SQLite::Database &db, const QString &tabla, const Columnas &columnas, const QString &conflicto)
{
    QStringList nombres, marcas;
    QVariantList valores;
    for (const auto &[nombre, valor] : columnas) {
        nombres << comillas(nombre);
        marcas << QStringLiteral("?");
        valores << valor;
    }
    // conflicto goes in as raw text: "IGNORE" gives INSERT OR IGNORE INTO.
    const QString verbo = conflicto.isEmpty() ? QStringLiteral("INSERT") : QStringLiteral("INSERT OR ") + conflicto;
    const QString s = QStringLiteral("%1 INTO %2 (%3) VALUES (%4)")
                          .arg(verbo, comillas(tabla), nombres.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
    ejecutar(db, s, valores);
    // This is the connection's last inserted rowid. When an OR IGNORE insert adds no row, it still
    // holds the rowid of the previous insert.
    return db.getLastInsertRowid();
}

int actualizarPorId(SQLite::Database &db, const QString &tabla, const Columnas &columnas, qint64 id)
{
    QStringList asignaciones;
    QVariantList valores;
    for (const auto &[nombre, valor] : columnas) {
        asignaciones << comillas(nombre) + QStringLiteral(" = ?");
        valores << valor;
    }
    // id goes last to match the final "?". For example, columns nombre and monto give UPDATE "t"
    // SET "nombre" = ?, "monto" = ? WHERE id = ? with three values.
    valores << id;
    return ejecutar(db, QStringLiteral("UPDATE %1 SET %2 WHERE id = ?").arg(comillas(tabla), asignaciones.join(QStringLiteral(", "))), valores);
}

QStringList columnasDe(SQLite::Database &db, const QString &tabla)
{
    QStringList r;
    // table_info gives one row per column and none for a missing table, so an absent table yields
    // an empty list; aplicarFundacionSync uses that to skip it.
    for (const Fila &f : consultar(db, QStringLiteral("PRAGMA table_info(%1)").arg(comillas(tabla))))
        r << f.value(QStringLiteral("name")).toString();
    return r;
}

bool existeTabla(SQLite::Database &db, const QString &tabla)
{
    return consultarUna(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?"), {tabla}).has_value();
}

int userVersion(SQLite::Database &db)
{
    return static_cast<int>(escalar(db, QStringLiteral("PRAGMA user_version")).toLongLong());
}

} // namespace sql

QString textoNumero(double v)
{
    // The shortest form that reads back the same value. 100 gives "100", which becomes "100.0";
    // 12.5 stays as it is; 1e+20, inf and nan are left without ".0".
    QString s = QString::number(v, 'g', QLocale::FloatingPointShortest);
    if (!s.contains(QLatin1Char('.')) && !s.contains(QLatin1Char('e')) && !s.contains(QLatin1String("inf")) && !s.contains(QLatin1String("nan")))
        s += QStringLiteral(".0");
    return s;
}

namespace campo {

static QVariant valor(const Fila &f, const char *columna)
{
    return f.value(QString::fromUtf8(columna));
}

static ErrorTipo nulo(const char *columna)
{
    return ErrorTipo(QStringLiteral("Valor nulo o ausente en la columna obligatoria %1").arg(QString::fromUtf8(columna)));
}

std::optional<qint64> enteroOpc(const Fila &f, const char *columna)
{
    const QVariant v = valor(f, columna);
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    // Only qint64 counts, because leerFila stores every integer that way; a REAL such as 3.0
    // throws here.
    if (v.typeId() != QMetaType::LongLong)
        throw ErrorTipo(QStringLiteral("La columna %1 no contiene un entero").arg(QString::fromUtf8(columna)));
    return v.toLongLong();
}

qint64 entero(const Fila &f, const char *columna)
{
    if (auto v = enteroOpc(f, columna))
        return *v;
    throw nulo(columna);
}

std::optional<double> realOpc(const Fila &f, const char *columna)
{
    const QVariant v = valor(f, columna);
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    // Accepts integers as well, so a whole amount stored as an INTEGER still reads as a double.
    if (v.typeId() != QMetaType::LongLong && v.typeId() != QMetaType::Double)
        throw ErrorTipo(QStringLiteral("La columna %1 no contiene un número").arg(QString::fromUtf8(columna)));
    return v.toDouble();
}

double real(const Fila &f, const char *columna)
{
    if (auto v = realOpc(f, columna))
        return *v;
    throw nulo(columna);
}

std::optional<QString> textoOpc(const Fila &f, const char *columna)
{
    const QVariant v = valor(f, columna);
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    if (v.typeId() != QMetaType::QString)
        throw ErrorTipo(QStringLiteral("La columna %1 no contiene texto").arg(QString::fromUtf8(columna)));
    return v.toString();
}

QString texto(const Fila &f, const char *columna)
{
    if (auto v = textoOpc(f, columna))
        return *v;
    throw nulo(columna);
}

bool booleano(const Fila &f, const char *columna)
{
    const QVariant v = valor(f, columna);
    if (!v.isValid() || v.isNull())
        throw nulo(columna);
    // Any non-null value other than the integer 1 gives false, including 2 and the text "1".
    return v.typeId() == QMetaType::LongLong && v.toLongLong() == 1;
}

// nullopt becomes a null QVariant, which enlazar binds as SQL NULL.
QVariant opc(const std::optional<QString> &v) { return v ? QVariant(*v) : QVariant(); }
QVariant opc(const std::optional<qint64> &v) { return v ? QVariant::fromValue<qint64>(*v) : QVariant(); }
QVariant opc(const std::optional<double> &v) { return v ? QVariant(*v) : QVariant(); }

} // namespace campo
