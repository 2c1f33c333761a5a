#pragma once

#include <QDate>
#include <QString>

// A large household ledger for the benchmarks: ten years of a family with two
// small businesses, written through the application's own schema into a real
// database file. The same version and end day always give the same ledger.
namespace generador_libro {

// Raise it whenever the generated data changes, so cached ledgers are rebuilt.
inline constexpr int kVersion = 1;

// What the ledger holds. Generation fails unless the written file holds
// exactly these counts.
struct Conteos {
    int anios = 10;
    int transacciones = 200000;
    int cuentas = 12;
    int cuentasArchivadas = 2;
    int ambitos = 4;
    int ambitosNegocio = 2;
    int categorias = 60;
    // Every active expense category of the personal space has a budget row in
    // each of the last mesesPresupuesto months.
    int categoriasPresupuestadas = 30;
    int mesesPresupuesto = 60;
    int recurrentes = 40;
    int metas = 20;
    int viajes = 5000;
};
inline constexpr Conteos kConteos{};

// Replaces whatever database `carpeta` holds with a freshly generated
// ledger whose dates end on `hoy`, in one transaction. Leaves BaseDatos
// pointed at `carpeta` with the file open. Throws when the file does not end
// with exactly the counts above.
void generar(const QString &carpeta, const QDate &hoy);

// Identifies a ledger made by this generator version, with the current
// schema, for that end day.
QString sello(const QDate &hoy);

} // namespace generador_libro
