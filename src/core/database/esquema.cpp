/*
 * Builds the SQL text for a new ledger's tables, their indexes and the seed rows; nothing here
 * runs it. sentenciasCreacion lists the tables before the indexes, and crearEsquema runs that list
 * before sentenciasSemilla, whose inserts need the tables. Every statement carries IF NOT EXISTS
 * or a NOT EXISTS guard, so running the lists again on a file that already has them adds nothing
 * twice.
 */
#include "database/esquema.h"

namespace esquema {

// Spaces, which other tables point at through ambito_id. tipo accepts only 'personal' or 'negocio'
// and activo only 0 or 1; any other value makes the insert fail.
QString tablaAmbitos()
{
    return QStringLiteral(
        "CREATE TABLE IF NOT EXISTS ambitos ("
        " id INTEGER PRIMARY KEY AUTOINCREMENT,"
        " nombre TEXT NOT NULL,"
        " tipo TEXT NOT NULL CHECK (tipo IN ('personal', 'negocio')),"
        " descripcion TEXT,"
        " icono TEXT,"
        " color TEXT,"
        " activo INTEGER NOT NULL DEFAULT 1 CHECK (activo IN (0, 1)),"
        " orden INTEGER NOT NULL DEFAULT 0,"
        " creado_en TEXT NOT NULL)");
}

// Accounts start with saldo_inicial 0 and currency 'USD' unless the insert sets them. id_externo
// and institucion are added later by aplicarColumnasBanca.
QString tablaCuentas()
{
    return QStringLiteral(
        "CREATE TABLE IF NOT EXISTS cuentas ("
        " id INTEGER PRIMARY KEY AUTOINCREMENT,"
        " nombre TEXT NOT NULL,"
        " tipo TEXT NOT NULL CHECK (tipo IN ('banco', 'efectivo', 'tarjeta_credito', 'tarjeta_debito', 'paypal', 'otro')),"
        " numero_ultimos_4 TEXT,"
        " saldo_inicial REAL NOT NULL DEFAULT 0,"
        " moneda TEXT NOT NULL DEFAULT 'USD',"
        " activa INTEGER NOT NULL DEFAULT 1 CHECK (activa IN (0, 1)),"
        " notas TEXT,"
        " creado_en TEXT NOT NULL)");
}

// Each category belongs to a space and is either income or expense. codigo_semilla is NULL except
// on seeded rows, such as 'seed_food'.
QString tablaCategorias()
{
    return QStringLiteral(
        "CREATE TABLE IF NOT EXISTS categorias ("
        " id INTEGER PRIMARY KEY AUTOINCREMENT,"
        " ambito_id INTEGER NOT NULL REFERENCES ambitos(id),"
        " nombre TEXT NOT NULL,"
        " tipo TEXT NOT NULL CHECK (tipo IN ('ingreso', 'gasto')),"
        " icono TEXT,"
        " color TEXT,"
        " activa INTEGER NOT NULL DEFAULT 1 CHECK (activa IN (0, 1)),"
        " orden INTEGER NOT NULL DEFAULT 0,"
        " codigo_semilla TEXT,"
        " schedule_c_linea TEXT,"
        " creado_en TEXT NOT NULL)");
}

// Savings goals of a space. fecha_objetivo may be NULL; completada and activa are 0/1 flags.
QString tablaMetasAhorro()
{
    return QStringLiteral(
        "CREATE TABLE IF NOT EXISTS metas_ahorro ("
        " id INTEGER PRIMARY KEY AUTOINCREMENT,"
        " ambito_id INTEGER NOT NULL REFERENCES ambitos(id),"
        " nombre TEXT NOT NULL,"
        " monto_objetivo REAL NOT NULL,"
        " fecha_objetivo TEXT,"
        " descripcion TEXT,"
        " completada INTEGER NOT NULL DEFAULT 0 CHECK (completada IN (0, 1)),"
        " activa INTEGER NOT NULL DEFAULT 1 CHECK (activa IN (0, 1)),"
        " creado_en TEXT NOT NULL)");
}

// monto is never negative, so tipo gives the direction: an expense of 12.50 is stored as 12.50. A
// NULL tipo_fiscal passes its CHECK, because SQLite fails a CHECK only when it is false. origen
// and id_externo come later from aplicarColumnasBanca.
QString tablaTransacciones()
{
    return QStringLiteral(
        "CREATE TABLE IF NOT EXISTS transacciones ("
        " id INTEGER PRIMARY KEY AUTOINCREMENT,"
        " fecha TEXT NOT NULL,"
        " descripcion TEXT NOT NULL,"
        " monto REAL NOT NULL CHECK (monto >= 0),"
        " tipo TEXT NOT NULL CHECK (tipo IN ('ingreso', 'gasto', 'transferencia')),"
        " cuenta_id INTEGER NOT NULL REFERENCES cuentas(id),"
        " cuenta_destino_id INTEGER REFERENCES cuentas(id),"
        " categoria_id INTEGER REFERENCES categorias(id),"
        " ambito_id INTEGER REFERENCES ambitos(id),"
        " tipo_fiscal TEXT CHECK (tipo_fiscal IN ('salario', 'honorarios', 'dividendos_intereses', 'regalo', 'reembolso', 'gasto_negocio', 'donacion', 'gasto_personal')),"
        " meta_id INTEGER REFERENCES metas_ahorro(id),"
        " notas TEXT,"
        " creado_en TEXT NOT NULL,"
        " actualizado_en TEXT)");
}

// With foreign keys on, which every opening sets, deleting a transaction deletes its rows here.
// The cascade removes rows only, not whatever ruta_archivo names.
QString tablaRecibos()
{
    return QStringLiteral(
        "CREATE TABLE IF NOT EXISTS recibos ("
        " id INTEGER PRIMARY KEY AUTOINCREMENT,"
        " transaccion_id INTEGER NOT NULL REFERENCES transacciones(id) ON DELETE CASCADE,"
        " tipo TEXT NOT NULL CHECK (tipo IN ('imagen', 'pdf', 'otro')),"
        " ruta_archivo TEXT NOT NULL,"
        " nombre_archivo TEXT NOT NULL,"
        " \"tamaño_bytes\" INTEGER NOT NULL,"
        " creado_en TEXT NOT NULL)");
}

// Tax documents of a space for one año_fiscal. Every file column may be NULL, so a document can be
// recorded without a file.
QString tablaDocumentosFiscales()
{
    return QStringLiteral(
        "CREATE TABLE IF NOT EXISTS documentos_fiscales ("
        " id INTEGER PRIMARY KEY AUTOINCREMENT,"
        " ambito_id INTEGER NOT NULL REFERENCES ambitos(id),"
        " tipo TEXT NOT NULL CHECK (tipo IN ('W-2', '1099-NEC', '1099-MISC', '1099-INT', 'otro')),"
        " \"año_fiscal\" INTEGER NOT NULL,"
        " nombre_emisor TEXT NOT NULL,"
        " descripcion TEXT,"
        " ruta_archivo TEXT,"
        " nombre_archivo TEXT,"
        " \"tamaño_bytes\" INTEGER,"
        " creado_en TEXT NOT NULL)");
}

// Business mileage. millas may be 0 but not negative; origen, destino and proposito may be NULL.
QString tablaMillasNegocio()
{
    return QStringLiteral(
        "CREATE TABLE IF NOT EXISTS millas_negocio ("
        " id INTEGER PRIMARY KEY AUTOINCREMENT,"
        " ambito_id INTEGER NOT NULL REFERENCES ambitos(id),"
        " fecha TEXT NOT NULL,"
        " descripcion TEXT NOT NULL,"
        " origen TEXT,"
        " destino TEXT,"
        " millas REAL NOT NULL CHECK (millas >= 0),"
        " proposito TEXT,"
        " creado_en TEXT NOT NULL)");
}

// Month closes. mes must lie between 1 and 12, so a 13 fails the insert. ambito_id may be NULL.
QString tablaCierreMensual()
{
    return QStringLiteral(
        "CREATE TABLE IF NOT EXISTS cierre_mensual ("
        " id INTEGER PRIMARY KEY AUTOINCREMENT,"
        " ambito_id INTEGER REFERENCES ambitos(id),"
        " \"año\" INTEGER NOT NULL,"
        " mes INTEGER NOT NULL CHECK (mes BETWEEN 1 AND 12),"
        " saldo_inicio REAL NOT NULL,"
        " total_ingresos REAL NOT NULL,"
        " total_gastos REAL NOT NULL,"
        " saldo_final REAL NOT NULL,"
        " notas TEXT,"
        " cerrado_en TEXT NOT NULL)");
}

// UNIQUE(categoria_id, mes) keeps one allocation per category and month, so a second plain insert
// for the same pair fails. Deleting the category deletes its rows while foreign keys are on.
QString tablaPresupuestoCategoria()
{
    return QStringLiteral(
        "CREATE TABLE IF NOT EXISTS presupuesto_categoria ("
        " id INTEGER PRIMARY KEY AUTOINCREMENT,"
        " categoria_id INTEGER NOT NULL REFERENCES categorias(id) ON DELETE CASCADE,"
        " mes TEXT NOT NULL,"
        " asignado REAL NOT NULL DEFAULT 0,"
        " saldo_inicial REAL NOT NULL DEFAULT 0,"
        " porcentaje REAL,"
        " UNIQUE(categoria_id, mes))");
}

// One settings row per space and month. modo stays 'manual' unless it is set to 'porcentaje'.
QString tablaPresupuestoConfig()
{
    return QStringLiteral(
        "CREATE TABLE IF NOT EXISTS presupuesto_config ("
        " id INTEGER PRIMARY KEY AUTOINCREMENT,"
        " ambito_id INTEGER NOT NULL REFERENCES ambitos(id) ON DELETE CASCADE,"
        " mes TEXT NOT NULL,"
        " ingresos_override REAL,"
        " modo TEXT NOT NULL DEFAULT 'manual' CHECK (modo IN ('manual', 'porcentaje')),"
        " UNIQUE(ambito_id, mes))");
}

// Unlike transacciones, monto must be strictly positive, so 0 fails, and tipo cannot be
// 'transferencia'.
QString tablaTransaccionesRecurrentes()
{
    return QStringLiteral(
        "CREATE TABLE IF NOT EXISTS transacciones_recurrentes ("
        " id INTEGER PRIMARY KEY AUTOINCREMENT,"
        " descripcion TEXT NOT NULL,"
        " monto REAL NOT NULL CHECK (monto > 0),"
        " tipo TEXT NOT NULL CHECK (tipo IN ('ingreso', 'gasto')),"
        " cuenta_id INTEGER NOT NULL REFERENCES cuentas(id),"
        " categoria_id INTEGER REFERENCES categorias(id),"
        " ambito_id INTEGER REFERENCES ambitos(id),"
        " frecuencia TEXT NOT NULL CHECK (frecuencia IN ('diaria', 'semanal', 'quincenal', 'mensual', 'anual')),"
        " proxima_fecha TEXT NOT NULL,"
        " activa INTEGER NOT NULL DEFAULT 1 CHECK (activa IN (0, 1)),"
        " notas TEXT,"
        " creado_en TEXT NOT NULL)");
}

QStringList indicesPresupuesto()
{
    return {
        QStringLiteral("CREATE INDEX IF NOT EXISTS idx_presupuesto_cat_cat ON presupuesto_categoria (categoria_id)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS idx_presupuesto_cat_mes ON presupuesto_categoria (mes)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS idx_presupuesto_cfg_amb ON presupuesto_config (ambito_id)"),
    };
}

QStringList sentenciasCreacion()
{
    // Tables come first because CREATE INDEX fails on a table that does not exist yet. Each table
    // also follows the tables its foreign keys name.
    QStringList s{
        tablaAmbitos(), tablaCuentas(), tablaCategorias(), tablaMetasAhorro(),
        tablaTransacciones(), tablaRecibos(), tablaDocumentosFiscales(), tablaMillasNegocio(),
        tablaCierreMensual(), tablaPresupuestoCategoria(), tablaPresupuestoConfig(),
        tablaTransaccionesRecurrentes(),
        QStringLiteral("CREATE INDEX IF NOT EXISTS idx_categorias_ambito ON categorias (ambito_id)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS idx_transacciones_cuenta ON transacciones (cuenta_id)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS idx_transacciones_ambito ON transacciones (ambito_id)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS idx_transacciones_fecha ON transacciones (fecha)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS idx_transacciones_meta ON transacciones (meta_id)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS idx_recibos_transaccion ON recibos (transaccion_id)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS idx_metas_ambito ON metas_ahorro (ambito_id)"),
    };
    // The budget indexes go last, after their two tables.
    s << indicesPresupuesto();
    return s;
}

// The first insert adds 'Personal' only when ambitos is empty. The second gives each 'Personal'
// space that has no categories nine of them: two income (orden 0–1) and seven expense (orden 0–6).
// A rerun adds nothing, and a renamed space gets none.
QStringList sentenciasSemilla()
{
    return {
        QStringLiteral(
            "INSERT INTO ambitos (nombre, tipo, activo, orden, creado_en)"
            " SELECT 'Personal', 'personal', 1, 0, datetime('now')"
            " WHERE NOT EXISTS (SELECT 1 FROM ambitos)"),
        QStringLiteral(
            "WITH s(nombre, tipo, orden, codigo) AS (VALUES"
            " ('Salario', 'ingreso', 0, 'seed_salary'),"
            " ('Otros ingresos', 'ingreso', 1, 'seed_other_income'),"
            " ('Comida', 'gasto', 0, 'seed_food'),"
            " ('Transporte', 'gasto', 1, 'seed_transport'),"
            " ('Vivienda', 'gasto', 2, 'seed_housing'),"
            " ('Salud', 'gasto', 3, 'seed_health'),"
            " ('Entretenimiento', 'gasto', 4, 'seed_entertainment'),"
            " ('Ropa', 'gasto', 5, 'seed_clothing'),"
            " ('Otros gastos', 'gasto', 6, 'seed_other_expense'))"
            " INSERT INTO categorias (ambito_id, nombre, tipo, activa, orden, codigo_semilla, creado_en)"
            " SELECT a.id, s.nombre, s.tipo, 1, s.orden, s.codigo, datetime('now')"
            " FROM ambitos a CROSS JOIN s"
            " WHERE a.nombre = 'Personal'"
            " AND NOT EXISTS (SELECT 1 FROM categorias c WHERE c.ambito_id = a.id)"),
    };
}

} // namespace esquema
