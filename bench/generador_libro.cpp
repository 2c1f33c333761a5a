/*
 * Builds a large ledger database for benchmarks in one transaction and then checks its row counts.
 * generar deletes any old database file in the folder and opens a fresh one holding the schema and
 * seeded rows. It then runs Generador::escribir, which writes spaces, accounts, categories and
 * goals, plans every transaction in memory, writes them in date order, and adds budget rows,
 * recurring items and trips. Rows refer to each other by position in the fixed tables below, and
 * Generador keeps the inserted ids in vectors with those same positions. Two seeded SplitMix64
 * streams and timestamps taken from day indexes make the rows depend only on the date and the
 * counts in kConteos.
 */
#include "generador_libro.h"

#include "database/base_datos.h"
#include "database/esquema.h"
#include "database/sql.h"
#include "utilidades/fechas.h"

#include <QDir>
#include <QFile>
#include <SQLiteCpp/Statement.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace generador_libro {

namespace {

// SplitMix64: small, fast, and the same sequence with every compiler and
// standard library (the standard distributions are not).
class Azar {
public:
    // siguiente is the only thing that moves the state, so the nth draw depends on the seed and n
    // alone.
    explicit Azar(std::uint64_t semilla) : _s(semilla) {}

    // Adds a fixed increment to the state, then scrambles a copy with two xor-shift-and-multiply
    // rounds and a final xor-shift. The state keeps the unscrambled sum.
    std::uint64_t siguiente()
    {
        std::uint64_t z = (_s += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // [0, n)
    int entero(int n) { return static_cast<int>(siguiente() % static_cast<std::uint64_t>(n)); }
    // [a, b]
    int entre(int a, int b) { return a + entero(b - a + 1); }
    // [0, 1)
    double real() { return static_cast<double>(siguiente() >> 11) * 0x1.0p-53; }
    // True with probability p. real() keeps the top 53 bits of a draw scaled by 2^-53, so it lies
    // in [0, 1): a p of 0 or less gives false and a p of 1 or more gives true.
    bool probabilidad(double p) { return real() < p; }
    // Uniform pick from a vector, which must not be empty, since entero takes the draw modulo its
    // size.
    template <typename T>
    const T &elegir(const std::vector<T> &v) { return v[static_cast<std::size_t>(entero(static_cast<int>(v.size())))]; }

private:
    std::uint64_t _s;
};

// Stands for SQL NULL in a Valor. As the variant's first alternative, it is also what a
// default-built Valor holds.
struct Nulo {};
using Valor = std::variant<Nulo, std::int64_t, double, std::string>;

// A null pointer becomes NULL and anything else becomes text; used for the optional fields of the
// tables below.
Valor opc(const char *texto)
{
    return texto ? Valor(std::string(texto)) : Valor(Nulo{});
}

// Writes the lowest `digitos` hex digits of v, most significant first and zero-padded, and drops
// higher bits. Example: hex(0x1abcd, 3) gives "bcd".
std::string hex(std::uint64_t v, int digitos)
{
    static const char kDigitos[] = "0123456789abcdef";
    std::string r(static_cast<std::size_t>(digitos), '0');
    for (int i = digitos - 1; i >= 0; --i, v >>= 4)
        r[static_cast<std::size_t>(i)] = kDigitos[v & 0xF];
    return r;
}

// One prepared INSERT, reused for every row of its table. Rows of tracked
// tables get what the insert trigger would give them (a version-4 UUID and the
// change stamp), but from the generator's own seed, so the file repeats.
class Insercion {
public:
    // With uuids null, the statement has only the given columns; otherwise two tracking columns
    // are appended. _columnas is declared before _st, so the count is read before sentencia's
    // parameter takes the vector by move.
    Insercion(SQLite::Database &db, const std::string &tabla, std::vector<std::string> columnas, Azar *uuids)
        : _db(db), _columnas(columnas.size()), _uuids(uuids), _st(db, sentencia(tabla, std::move(columnas), uuids != nullptr))
    {
    }

    // Binds the values to placeholders 1..n in list order, then the UUID and change stamp when
    // tracking. It runs the insert and returns the new row's rowid. The list must have exactly as
    // many values as the constructor's columns, or logic_error is thrown before anything is bound.
    std::int64_t operator()(std::initializer_list<Valor> valores, std::int64_t ms = 0)
    {
        if (valores.size() != _columnas)
            throw std::logic_error("generador: número de valores distinto del de columnas");
        int i = 1;
        for (const Valor &v : valores) {
            // Each Valor alternative is bound with its own type. Nulo falls through to the
            // argument-less bind, which binds NULL.
            if (const auto *e = std::get_if<std::int64_t>(&v))
                _st.bind(i, static_cast<int64_t>(*e));
            else if (const auto *d = std::get_if<double>(&v))
                _st.bind(i, *d);
            else if (const auto *s = std::get_if<std::string>(&v))
                _st.bind(i, *s);
            else
                _st.bind(i);
            ++i;
        }
        // Two draws per row from the UUID stream build the text in 8-4-4-4-12 groups. The third
        // group is a literal 4 plus three hex digits of a. The fourth group starts with 8, 9, a or
        // b, picked by the top two bits of b (b >> 62 is 0 to 3).
        if (_uuids) {
            const std::uint64_t a = _uuids->siguiente();
            const std::uint64_t b = _uuids->siguiente();
            const std::string uuid = hex(a >> 32, 8) + '-' + hex(a >> 16, 4) + "-4" + hex(a, 3) + '-'
                                     + "89ab"[b >> 62] + hex(b >> 48, 3) + '-' + hex(b, 12);
            _st.bind(i++, uuid);
            _st.bind(i++, static_cast<int64_t>(ms));
        }
        // Reset after each run so the same prepared statement can be bound again for the next row,
        // which rebinds every placeholder.
        _st.exec();
        _st.reset();
        // Read from the connection right after the insert, giving the id that Generador stores at
        // the row's table position.
        return _db.getLastInsertRowid();
    }

private:
    // The table and column names are pasted in as given. Example: table t with columns a, b gives
    // INSERT INTO t (a, b) VALUES (?, ?). With tracking it becomes (a, b, uuid,
    // sync_actualizado_ms) VALUES (?, ?, ?, ?), the same order operator() binds in.
    static std::string sentencia(const std::string &tabla, std::vector<std::string> columnas, bool seguimiento)
    {
        if (seguimiento) {
            columnas.push_back("uuid");
            columnas.push_back("sync_actualizado_ms");
        }
        std::string nombres;
        std::string marcas;
        for (const std::string &c : columnas) {
            nombres += (nombres.empty() ? "" : ", ") + c;
            marcas += marcas.empty() ? "?" : ", ?";
        }
        return "INSERT INTO " + tabla + " (" + nombres + ") VALUES (" + marcas + ")";
    }

    SQLite::Database &_db;
    // Count of the caller's columns only, without the two tracking ones.
    std::size_t _columnas;
    Azar *_uuids;
    SQLite::Statement _st;
};

// ---------------------------------------------------------------------------
// The household. Spaces, accounts and categories are referred to by their
// position in these tables.

enum { kPersonal, kHogar, kEstudio, kConsultoria };

// Spec of a space. kAmbitos lists spaces in the order of the enum above, and the enum values index
// it.
struct EspAmbito {
    const char *nombre;
    const char *tipo;
    const char *descripcion;
};
// Only the entries after the first are inserted. The first is matched to the seeded Personal row
// by name, so its tipo and descripcion are not written.
const EspAmbito kAmbitos[] = {
    {"Personal", "personal", nullptr}, // seeded with the file
    {"Hogar", "personal", "Gastos compartidos de la familia"},
    {"Estudio de diseño", "negocio", "Diseño gráfico por cuenta propia"},
    {"Consultoría", "negocio", "Consultoría para pequeñas empresas"},
};

// Positions in kCuentas; each constant must stay at the index of its row.
enum {
    kCorriente, kAhorros, kEfectivo, kVisa, kDebito, kPaypal,
    kCuentaHogar, kCuentaEstudio, kTarjetaEstudio, kCuentaConsultoria,
    kBancoAnterior, kTarjetaAnterior,
};

struct EspCuenta {
    const char *nombre;
    const char *tipo;
    const char *ultimos4;
    double saldoInicial;
    const char *institucion;
    // Archived accounts were last used on this day; they were replaced by `sucesora`.
    const char *archivadaEn;
    // -1 when there is no successor; otherwise an index into kCuentas. cuentaEnUso and the closing
    // transfers depend on this value.
    int sucesora;
};
// Inserted in this order, so _idCuenta follows these positions. The two rows with an archive date
// are written inactive, and each gets a closing transfer.
const EspCuenta kCuentas[] = {
    {"Cuenta corriente", "banco", "4821", 3200, "Banco Atlántico", nullptr, -1},
    {"Ahorros", "banco", "9034", 12000, "Banco Atlántico", nullptr, -1},
    {"Efectivo", "efectivo", nullptr, 150, nullptr, nullptr, -1},
    {"Visa Oro", "tarjeta_credito", "7712", 0, "Banco Atlántico", nullptr, -1},
    {"Débito", "tarjeta_debito", "3390", 0, "Banco Atlántico", nullptr, -1},
    {"PayPal", "paypal", nullptr, 0, nullptr, nullptr, -1},
    {"Cuenta hogar", "banco", "1187", 2500, "Caja Rural", nullptr, -1},
    {"Cuenta estudio", "banco", "5521", 8000, "Banco Empresa", nullptr, -1},
    {"Tarjeta estudio", "tarjeta_credito", "6604", 0, "Banco Empresa", nullptr, -1},
    {"Cuenta consultoría", "banco", "2278", 5000, "Banco Empresa", nullptr, -1},
    {"Banco anterior", "banco", "0457", 1800, "Caja Antigua", "2019-06-30", kCorriente},
    {"Tarjeta anterior", "tarjeta_credito", "8816", 0, "Caja Antigua", "2020-01-31", kVisa},
};
constexpr int kNumCuentas = static_cast<int>(std::size(kCuentas));

// Spec of a category. Weight, mean and fixed day drive the planned expenses, and income categories
// leave them at zero.
struct EspCategoria {
    int ambito;
    const char *nombre;
    bool ingreso;
    const char *semilla;  // code of a category created with the file
    const char *linea;    // tax line of business categories
    double peso;          // share of the space's everyday expenses
    double media;         // mean amount, in dollars of the first year
    int diaFijo;          // paid once a month on that day instead
    const char *hasta;    // last day it is used; archived afterwards
    std::array<const char *, 3> descripciones;
};
// clang-format off
const EspCategoria kCategorias[] = {
    // Personal: 3 income, 30 expense categories, every expense one budgeted.
    {kPersonal, "Salario", true, "seed_salary", nullptr, 0, 0, 0, nullptr, {"Nómina", nullptr, nullptr}},
    {kPersonal, "Otros ingresos", true, "seed_other_income", nullptr, 0, 0, 0, nullptr, {"Venta de segunda mano", "Devolución de Hacienda", "Reembolso"}},
    {kPersonal, "Inversiones", true, nullptr, nullptr, 0, 0, 0, nullptr, {"Dividendos", "Intereses", nullptr}},
    {kPersonal, "Comida", false, "seed_food", nullptr, 10, 9, 0, nullptr, {"Almuerzo", "Panadería", "Comida para llevar"}},
    {kPersonal, "Transporte", false, "seed_transport", nullptr, 3, 7, 0, nullptr, {"Taxi", "Aparcamiento", "Peaje"}},
    {kPersonal, "Vivienda", false, "seed_housing", nullptr, 0, 1150, 1, nullptr, {"Hipoteca", nullptr, nullptr}},
    {kPersonal, "Salud", false, "seed_health", nullptr, 0.5, 40, 0, nullptr, {"Consulta médica", "Dentista", "Óptica"}},
    {kPersonal, "Entretenimiento", false, "seed_entertainment", nullptr, 2, 15, 0, nullptr, {"Cine", "Concierto", "Videojuego"}},
    {kPersonal, "Ropa", false, "seed_clothing", nullptr, 1, 35, 0, nullptr, {"Zapatos", "Ropa de temporada", "Abrigo"}},
    {kPersonal, "Otros gastos", false, "seed_other_expense", nullptr, 3, 8, 0, nullptr, {"Varios", "Ferretería", "Papelería"}},
    {kPersonal, "Supermercado", false, nullptr, nullptr, 8, 24, 0, nullptr, {"Supermercado", "Frutería", "Mercado"}},
    {kPersonal, "Restaurantes", false, nullptr, nullptr, 3, 26, 0, nullptr, {"Cena", "Restaurante", "Pizzería"}},
    {kPersonal, "Café", false, nullptr, nullptr, 14, 3.5, 0, nullptr, {"Café", "Desayuno", "Merienda"}},
    {kPersonal, "Gasolina", false, nullptr, nullptr, 2, 45, 0, nullptr, {"Gasolinera", "Repostaje", nullptr}},
    {kPersonal, "Transporte público", false, nullptr, nullptr, 10, 2.2, 0, nullptr, {"Metro", "Autobús", "Tren de cercanías"}},
    {kPersonal, "Garaje", false, nullptr, nullptr, 0, 90, 1, nullptr, {"Plaza de garaje", nullptr, nullptr}},
    {kPersonal, "Electricidad", false, nullptr, nullptr, 0, 85, 5, nullptr, {"Factura de la luz", nullptr, nullptr}},
    {kPersonal, "Agua", false, nullptr, nullptr, 0, 35, 8, nullptr, {"Factura del agua", nullptr, nullptr}},
    {kPersonal, "Internet", false, nullptr, nullptr, 0, 45, 10, nullptr, {"Fibra", nullptr, nullptr}},
    {kPersonal, "Teléfono", false, nullptr, nullptr, 0, 30, 12, nullptr, {"Móviles", nullptr, nullptr}},
    {kPersonal, "Seguro médico", false, nullptr, nullptr, 0, 140, 3, nullptr, {"Seguro médico", nullptr, nullptr}},
    {kPersonal, "Farmacia", false, nullptr, nullptr, 1.5, 12, 0, nullptr, {"Farmacia", "Vitaminas", nullptr}},
    {kPersonal, "Gimnasio", false, nullptr, nullptr, 0, 39, 2, nullptr, {"Cuota del gimnasio", nullptr, nullptr}},
    {kPersonal, "Suscripciones", false, nullptr, nullptr, 0, 14, 15, nullptr, {"Streaming", nullptr, nullptr}},
    {kPersonal, "Libros", false, nullptr, nullptr, 0.6, 14, 0, nullptr, {"Librería", "Libro electrónico", nullptr}},
    {kPersonal, "Viajes", false, nullptr, nullptr, 0.3, 150, 0, nullptr, {"Hotel", "Vuelo", "Alquiler de coche"}},
    {kPersonal, "Regalos", false, nullptr, nullptr, 0.6, 30, 0, nullptr, {"Regalo de cumpleaños", "Flores", nullptr}},
    {kPersonal, "Mascotas", false, nullptr, nullptr, 1.5, 12, 0, nullptr, {"Pienso", "Veterinario", "Peluquería canina"}},
    {kPersonal, "Educación", false, nullptr, nullptr, 0.3, 60, 0, nullptr, {"Curso en línea", "Matrícula", nullptr}},
    {kPersonal, "Cuidado personal", false, nullptr, nullptr, 1.5, 10, 0, nullptr, {"Peluquería", "Cosmética", nullptr}},
    {kPersonal, "Hogar y muebles", false, nullptr, nullptr, 0.5, 40, 0, nullptr, {"Muebles", "Menaje", "Decoración"}},
    {kPersonal, "Donaciones", false, nullptr, nullptr, 0, 25, 20, nullptr, {"Donación mensual", nullptr, nullptr}},
    {kPersonal, "Impuestos", false, nullptr, nullptr, 0.05, 250, 0, nullptr, {"Impuesto de circulación", "Tasa de basuras", nullptr}},
    // Hogar: 2 income, 7 expense categories, one of them archived.
    {kHogar, "Aportes familiares", true, nullptr, nullptr, 0, 0, 0, nullptr, {"Aportación mensual", nullptr, nullptr}},
    {kHogar, "Reembolsos", true, nullptr, nullptr, 0, 0, 0, nullptr, {"Reembolso del seguro", "Devolución", nullptr}},
    {kHogar, "Mercado familiar", false, nullptr, nullptr, 6, 30, 0, nullptr, {"Compra semanal", "Carnicería", "Pescadería"}},
    {kHogar, "Colegio", false, nullptr, nullptr, 0, 320, 5, nullptr, {"Cuota del colegio", nullptr, nullptr}},
    {kHogar, "Guardería", false, nullptr, nullptr, 0, 410, 5, "2020-03-31", {"Guardería", nullptr, nullptr}},
    {kHogar, "Reparaciones", false, nullptr, nullptr, 0.5, 80, 0, nullptr, {"Fontanero", "Electricista", "Cerrajero"}},
    {kHogar, "Jardín", false, nullptr, nullptr, 1, 20, 0, nullptr, {"Vivero", "Herramientas de jardín", nullptr}},
    {kHogar, "Seguro del hogar", false, nullptr, nullptr, 0, 48, 25, nullptr, {"Seguro del hogar", nullptr, nullptr}},
    {kHogar, "Comunidad", false, nullptr, nullptr, 0, 75, 1, nullptr, {"Cuota de comunidad", nullptr, nullptr}},
    // Estudio de diseño: 2 income, 7 expense categories.
    {kEstudio, "Proyectos de diseño", true, nullptr, "ingresos", 0, 0, 0, nullptr, {"Factura de proyecto", "Identidad corporativa", "Diseño web"}},
    {kEstudio, "Licencias", true, nullptr, "ingresos", 0, 0, 0, nullptr, {"Licencia de ilustración", "Regalías", nullptr}},
    {kEstudio, "Publicidad", false, nullptr, "advertising", 0.5, 90, 0, nullptr, {"Anuncios en redes", "Campaña de buscadores", nullptr}},
    {kEstudio, "Software", false, nullptr, "officeExpense", 0, 60, 7, nullptr, {"Suscripción de diseño", nullptr, nullptr}},
    {kEstudio, "Material", false, nullptr, "supplies", 3, 20, 0, nullptr, {"Papel y tintas", "Material de bellas artes", "Imprenta"}},
    {kEstudio, "Contratistas", false, nullptr, "contractLabor", 0.2, 400, 0, nullptr, {"Ilustrador externo", "Desarrollador", nullptr}},
    {kEstudio, "Viajes de trabajo", false, nullptr, "travel", 0.4, 120, 0, nullptr, {"Tren a feria", "Hotel de congreso", nullptr}},
    {kEstudio, "Comidas de negocio", false, nullptr, "meals", 2, 25, 0, nullptr, {"Comida con cliente", "Café con proveedor", nullptr}},
    {kEstudio, "Varios del estudio", false, nullptr, nullptr, 1.5, 15, 0, nullptr, {"Mensajería", "Varios", nullptr}},
    // Consultoría: 2 income, 7 expense categories.
    {kConsultoria, "Honorarios", true, nullptr, "ingresos", 0, 0, 0, nullptr, {"Factura de consultoría", "Auditoría de procesos", nullptr}},
    {kConsultoria, "Formación", true, nullptr, "ingresos", 0, 0, 0, nullptr, {"Taller impartido", "Curso para empresa", nullptr}},
    {kConsultoria, "Seguro profesional", false, nullptr, "insurance", 0, 95, 14, nullptr, {"Seguro de responsabilidad civil", nullptr, nullptr}},
    {kConsultoria, "Asesoría legal", false, nullptr, "legalProfessional", 0.2, 200, 0, nullptr, {"Gestoría", "Abogado", nullptr}},
    {kConsultoria, "Alquiler oficina", false, nullptr, "rentLeaseProperty", 0, 700, 1, nullptr, {"Alquiler de la oficina", nullptr, nullptr}},
    {kConsultoria, "Suministros", false, nullptr, "utilities", 0, 110, 9, nullptr, {"Luz e internet de la oficina", nullptr, nullptr}},
    {kConsultoria, "Vehículo", false, nullptr, "carAndTruck", 3, 35, 0, nullptr, {"Combustible", "Taller", "Aparcamiento"}},
    {kConsultoria, "Comisiones bancarias", false, nullptr, "commissionsFees", 3, 6, 0, nullptr, {"Comisión de transferencia", "Comisión de TPV", nullptr}},
    {kConsultoria, "Licencias y tasas", false, nullptr, "taxesLicenses", 0.2, 120, 0, nullptr, {"Tasa municipal", "Licencia de actividad", nullptr}},
};
// clang-format on
constexpr int kNumCategorias = static_cast<int>(std::size(kCategorias));

// Index of the first category with that name, found by a linear scan. An unknown name throws
// logic_error, so every name used in the tables below must appear here.
int categoria(const char *nombre)
{
    for (int i = 0; i < kNumCategorias; ++i)
        if (std::string(kCategorias[i].nombre) == nombre)
            return i;
    throw std::logic_error(std::string("generador: categoría desconocida ") + nombre);
}

// Where each space pays its everyday expenses, with weights.
struct Pago {
    int cuenta;
    int peso;
};
// Indexed by space. The first account of each list also pays that space's monthly bills and,
// outside Personal, receives its goal deposits.
const std::vector<Pago> kPagos[] = {
    {{kCorriente, 28}, {kVisa, 30}, {kEfectivo, 15}, {kDebito, 22}, {kPaypal, 5}},
    {{kCuentaHogar, 70}, {kDebito, 30}},
    {{kCuentaEstudio, 50}, {kTarjetaEstudio, 50}},
    {{kCuentaConsultoria, 80}, {kPaypal, 20}},
};
// Share of the everyday expenses of each space.
constexpr double kPesoAmbito[] = {0.70, 0.12, 0.09, 0.09};

// Income that arrives so many times a month, on random days unless fixed.
struct EspIngreso {
    const char *categoria;
    const char *descripcion;
    int cuenta;
    int vecesAlMes;  // 0: once a quarter
    std::array<int, 2> dias; // fixed days of the month, or {0, 0}
    // Amounts are drawn uniformly between minimo and maximo, then raised by inflation to the day.
    double minimo;
    double maximo;
    // Tax type written to tipo_fiscal; a null pointer writes NULL.
    const char *fiscal;
};
// Income rows with a null description take one from their category's description list.
const EspIngreso kIngresos[] = {
    {"Salario", "Nómina Ana", kCorriente, 2, {14, 28}, 4400, 4600, "salario"},
    {"Salario", "Nómina Luis", kCorriente, 2, {15, 30}, 4100, 4300, "salario"},
    {"Inversiones", "Dividendos", kAhorros, 0, {28, 0}, 120, 600, "dividendos_intereses"},
    {"Otros ingresos", nullptr, kCorriente, 1, {0, 0}, 20, 300, "reembolso"},
    {"Aportes familiares", nullptr, kCuentaHogar, 1, {1, 0}, 4900, 5100, nullptr},
    {"Reembolsos", nullptr, kCuentaHogar, 1, {0, 0}, 30, 200, "reembolso"},
    {"Proyectos de diseño", nullptr, kCuentaEstudio, 6, {0, 0}, 300, 2500, "honorarios"},
    {"Licencias", nullptr, kCuentaEstudio, 2, {0, 0}, 50, 400, "honorarios"},
    {"Honorarios", nullptr, kCuentaConsultoria, 5, {0, 0}, 500, 3000, "honorarios"},
    {"Formación", nullptr, kCuentaConsultoria, 1, {0, 0}, 200, 900, "honorarios"},
};

// Money moved between accounts every month.
struct EspTransferencia {
    int ambito;
    const char *descripcion;
    int origen;
    int destino;
    // Day of the month; in a shorter month it moves to the month's last day.
    int dia;
    // Dollars of the first year; each month's amount gets inflation and a ±10 % draw.
    double monto;
};
const EspTransferencia kTransferencias[] = {
    {kPersonal, "Ahorro mensual", kCorriente, kAhorros, 16, 500},
    {kPersonal, "Pago de la tarjeta", kCorriente, kVisa, 25, 5000},
    {kPersonal, "Recarga de la tarjeta de débito", kCorriente, kDebito, 1, 5500},
    {kPersonal, "Retirada de cajero", kCorriente, kEfectivo, 5, 1200},
    {kPersonal, "Retirada de cajero", kCorriente, kEfectivo, 20, 1200},
    {kHogar, "Aportación al hogar", kCorriente, kCuentaHogar, 2, 900},
    {kEstudio, "Pago de la tarjeta del estudio", kCuentaEstudio, kTarjetaEstudio, 26, 3300},
    {kEstudio, "Retribución del titular", kCuentaEstudio, kCorriente, 27, 2500},
    {kConsultoria, "Retribución del titular", kCuentaConsultoria, kCorriente, 28, 2200},
};

// Goals are written and deposited in kMetas order, and _idMeta uses these positions.
struct EspMeta {
    int ambito;
    const char *nombre;
    double objetivo;
    // Null for goals without a target date; their deposits then run up to today.
    const char *fechaObjetivo;
    bool completada;
    bool activa;
};
const EspMeta kMetas[] = {
    {kPersonal, "Fondo de emergencia", 15000, nullptr, true, true},
    {kPersonal, "Vacaciones en Japón", 6000, "2026-10-01", false, true},
    {kPersonal, "Coche nuevo", 22000, "2027-06-30", false, true},
    {kPersonal, "Entrada del piso", 40000, "2028-12-31", false, true},
    {kPersonal, "Boda", 18000, "2019-09-14", true, false},
    {kPersonal, "Ordenador nuevo", 2200, "2026-05-01", false, true},
    {kPersonal, "Máster", 9000, "2027-09-01", false, true},
    {kPersonal, "Bicicleta", 1400, nullptr, false, true},
    {kPersonal, "Reforma de la cocina", 12000, "2027-03-01", false, true},
    {kPersonal, "Jubilación anticipada", 150000, nullptr, false, true},
    {kPersonal, "Viaje a Islandia", 4500, "2022-07-01", false, false},
    {kPersonal, "Cámara réflex", 1800, nullptr, false, true},
    {kHogar, "Fondo universidad", 30000, "2032-09-01", false, true},
    {kHogar, "Tejado nuevo", 8000, "2026-09-30", false, true},
    {kHogar, "Coche familiar", 25000, "2024-06-01", true, true},
    {kHogar, "Vacaciones familiares", 5000, "2026-07-15", false, true},
    {kEstudio, "Equipo del estudio", 7000, "2026-12-31", false, true},
    {kEstudio, "Reserva de tesorería", 20000, nullptr, false, true},
    {kConsultoria, "Oficina propia", 60000, "2030-01-01", false, true},
    {kConsultoria, "Colchón fiscal", 10000, nullptr, false, true},
};
// Deposits planned per goal; with the 20 goals above that makes 600 income rows.
constexpr int kAportesPorMeta = 30;

// Recurring item spec. monto and frecuencia are written as they stand, and the category is looked
// up by name when the row is written.
struct EspRecurrente {
    int ambito;
    const char *descripcion;
    bool ingreso;
    const char *categoria;
    int cuenta;
    const char *frecuencia;
    double monto;
    bool activa;
};
const EspRecurrente kRecurrentes[] = {
    {kPersonal, "Nómina Ana", true, "Salario", kCorriente, "quincenal", 4500, true},
    {kPersonal, "Nómina Luis", true, "Salario", kCorriente, "quincenal", 4200, true},
    {kPersonal, "Hipoteca", false, "Vivienda", kCorriente, "mensual", 1150, true},
    {kPersonal, "Plaza de garaje", false, "Garaje", kCorriente, "mensual", 90, true},
    {kPersonal, "Luz", false, "Electricidad", kCorriente, "mensual", 85, true},
    {kPersonal, "Agua", false, "Agua", kCorriente, "mensual", 35, true},
    {kPersonal, "Fibra", false, "Internet", kCorriente, "mensual", 45, true},
    {kPersonal, "Móviles", false, "Teléfono", kCorriente, "mensual", 30, true},
    {kPersonal, "Seguro médico", false, "Seguro médico", kCorriente, "mensual", 140, true},
    {kPersonal, "Gimnasio", false, "Gimnasio", kDebito, "mensual", 39, true},
    {kPersonal, "Streaming", false, "Suscripciones", kVisa, "mensual", 14, true},
    {kPersonal, "Donación ONG", false, "Donaciones", kCorriente, "mensual", 25, true},
    {kPersonal, "Música", false, "Suscripciones", kVisa, "mensual", 11, true},
    {kPersonal, "Lotería semanal", false, "Otros gastos", kEfectivo, "semanal", 5, true},
    {kPersonal, "Clases de inglés", false, "Educación", kCorriente, "quincenal", 60, true},
    {kPersonal, "Paseador de perros", false, "Mascotas", kEfectivo, "semanal", 15, true},
    {kPersonal, "Peluquería", false, "Cuidado personal", kDebito, "mensual", 22, true},
    {kPersonal, "Abono transporte", false, "Transporte público", kDebito, "mensual", 40, true},
    {kPersonal, "IBI", false, "Impuestos", kCorriente, "anual", 420, true},
    {kPersonal, "Seguro del coche", false, "Transporte", kCorriente, "anual", 480, true},
    {kPersonal, "Intereses de la cuenta de ahorro", true, "Inversiones", kAhorros, "mensual", 18, true},
    {kPersonal, "Café de la oficina", false, "Café", kEfectivo, "diaria", 1.5, false},
    {kPersonal, "Revista digital", false, "Libros", kVisa, "mensual", 8, false},
    {kHogar, "Aportación mensual", true, "Aportes familiares", kCuentaHogar, "mensual", 5000, true},
    {kHogar, "Colegio", false, "Colegio", kCuentaHogar, "mensual", 320, true},
    {kHogar, "Seguro del hogar", false, "Seguro del hogar", kCuentaHogar, "mensual", 48, true},
    {kHogar, "Comunidad", false, "Comunidad", kCuentaHogar, "mensual", 75, true},
    {kHogar, "Jardinero", false, "Jardín", kCuentaHogar, "quincenal", 40, true},
    {kHogar, "Revisión de la caldera", false, "Reparaciones", kCuentaHogar, "anual", 95, true},
    {kHogar, "Guardería", false, "Guardería", kCuentaHogar, "mensual", 410, false},
    {kEstudio, "Suscripción de diseño", false, "Software", kCuentaEstudio, "mensual", 60, true},
    {kEstudio, "Renovación del dominio", false, "Software", kTarjetaEstudio, "anual", 25, true},
    {kEstudio, "Regalías de fuentes", true, "Licencias", kCuentaEstudio, "mensual", 120, true},
    {kEstudio, "Anuncios en redes", false, "Publicidad", kTarjetaEstudio, "mensual", 90, false},
    {kConsultoria, "Alquiler de la oficina", false, "Alquiler oficina", kCuentaConsultoria, "mensual", 700, true},
    {kConsultoria, "Seguro profesional", false, "Seguro profesional", kCuentaConsultoria, "mensual", 95, true},
    {kConsultoria, "Luz e internet de la oficina", false, "Suministros", kCuentaConsultoria, "mensual", 110, true},
    {kConsultoria, "Cuota del colegio profesional", false, "Licencias y tasas", kCuentaConsultoria, "anual", 180, true},
    {kConsultoria, "Iguala de cliente", true, "Honorarios", kCuentaConsultoria, "mensual", 1500, true},
    {kConsultoria, "Comisión de mantenimiento", false, "Comisiones bancarias", kCuentaConsultoria, "mensual", 6, true},
};

// Trip destinations; each trip's description and destination column come from one entry.
const std::vector<const char *> kDestinos = {
    "Centro", "Polígono industrial", "Aeropuerto", "Cliente norte", "Cliente sur", "Imprenta",
    "Feria de muestras", "Ayuntamiento", "Notaría", "Parque tecnológico", "Estación", "Universidad",
};
const std::vector<const char *> kPropositos = {
    "Reunión con cliente", "Entrega de material", "Visita de obra", "Presentación de propuesta",
    "Compra de suministros", "Gestión administrativa", "Formación",
};
// Notes put on about one planned movement in twenty.
const std::vector<const char *> kNotas = {
    "Pagado a medias", "Con descuento", "Factura pedida", "Revisar el cargo", "Oferta del mes",
};

// ---------------------------------------------------------------------------

struct Movimiento {
    // Index into the ledger's days, not a date.
    int dia = 0;
    std::uint32_t orden = 0; // order of recording within the day
    // Amount in whole cents, at least 1; the direction comes from tipo, not from the sign.
    std::int64_t centavos = 0;
    char tipo = 'g';         // 'i' income, 'g' expense, 't' transfer
    int ambito = 0;
    // Index into kCuentas, already moved to an archived predecessor when the day falls within that
    // account's time.
    int cuenta = 0;
    // Destination account of a transfer; -1 for the other types.
    int destino = -1;
    // -1 is written as NULL, and the monthly budget sums skip such rows.
    int categoria = -1;
    // Index into kMetas, or -1.
    int meta = -1;
    const char *fiscal = nullptr;
    std::string descripcion;
    const char *nota = nullptr;
};

// Holds the calendar of the span and the ids of written rows. Each step of escribir appends to
// vectors whose positions must match the tables above.
class Generador {
public:
    // Content and UUIDs use separate streams. The rows written before planning draw only UUIDs, so
    // they leave the plan's sequence untouched.
    Generador(SQLite::Database &db, const QDate &hoy)
        : _db(db), _hoy(hoy), _azar(0x0DA71F1A5EEDULL), _azarUuid(0x5EEDC0DEULL)
    {
        // First day of the month that lies anios * 12 - 1 months before today's month, so the span
        // holds anios * 12 months and the last one ends today. Example: with anios 2 and today on
        // day 10, the span starts on day 1 of the month 23 months earlier.
        const QDate inicio = QDate(hoy.year(), hoy.month(), 1).addMonths(-(kConteos.anios * 12 - 1));
        // One entry per day in each parallel vector; _msDia is the start of the day in local time.
        for (QDate d = inicio; d <= hoy; d = d.addDays(1)) {
            _dias.push_back(d);
            _textoDia.push_back(fechas::textoFecha(d).toStdString());
            _msDia.push_back(d.startOfDay().toMSecsSinceEpoch());
            // Months are counted from the span's first month. The first day with a new count is
            // recorded as that month's first day.
            const int mes = (d.year() - inicio.year()) * 12 + d.month() - inicio.month();
            if (mes == static_cast<int>(_primerDiaMes.size()))
                _primerDiaMes.push_back(static_cast<int>(_dias.size()) - 1);
            _mesDe.push_back(mes);
        }
        // Accounts without an archive date get numDias(), one past the last day index.
        for (const EspCuenta &c : kCuentas)
            _diaArchivo.push_back(c.archivadaEn ? diaDe(c.archivadaEn) : numDias());
    }

    // The order of steps matters. Categories, goals and the budget need space ids, planning needs
    // the goals' creation days, and transactions need account, category and goal ids. The budget
    // needs the monthly sums that writing the transactions fills in.
    void escribir()
    {
        escribirAmbitos();
        escribirCuentas();
        escribirCategorias();
        escribirMetas();
        planearMovimientos();
        escribirTransacciones();
        escribirPresupuesto();
        escribirRecurrentes();
        escribirViajes();
    }

private:
    int numDias() const { return static_cast<int>(_dias.size()); }
    int numMeses() const { return static_cast<int>(_primerDiaMes.size()); }
    // The last month ends at today's index instead of at its calendar end.
    int ultimoDiaMes(int mes) const { return mes + 1 < numMeses() ? _primerDiaMes[static_cast<std::size_t>(mes) + 1] - 1 : numDias() - 1; }

    // Day index of a date text, clamped to the ledger's span.
    int diaDe(const char *texto) const
    {
        // Dates outside the span clamp to -1 before it and to numDias() after it, so callers can
        // compare them with day indexes.
        const QDate d = QDate::fromString(QString::fromLatin1(texto), QStringLiteral("yyyy-MM-dd"));
        return static_cast<int>(std::clamp<qint64>(_dias.front().daysTo(d), -1, numDias()));
    }
    // The given day of a month, or -1 when that day is still to come.
    int diaDelMes(int mes, int dia) const
    {
        // A day past the month's length moves to its last day. Example: day 30 in a 28-day month
        // starting at index 31 gives 31 + 28 - 1 = 58. Only the last month can yield -1.
        const int primero = _primerDiaMes[static_cast<std::size_t>(mes)];
        const int r = primero + std::min(dia, _dias[static_cast<std::size_t>(primero)].daysInMonth()) - 1;
        return r < numDias() ? r : -1;
    }
    // Prices grow 2.5 % a year, compounded by day: day 0 gives 1, and day 730.5 gives 1.025² ≈
    // 1.0506.
    double inflacion(int dia) const { return std::pow(1.025, dia / 365.25); }
    // Rounds to the nearest cent with a floor of one, so no planned movement has a zero amount:
    // 0.004 dollars becomes 1 cent.
    std::int64_t centavos(double dolares) const { return std::max<std::int64_t>(1, std::llround(dolares * 100)); }

    // Appends the time of day to the day's text: 25282 seconds gives T07:01:22.000.
    std::string creadoEn(int dia, int segundos) const
    {
        char hora[32];
        std::snprintf(hora, sizeof hora, "T%02d:%02d:%02d.000", segundos / 3600, (segundos / 60) % 60, segundos % 60);
        return _textoDia[static_cast<std::size_t>(dia)] + hora;
    }
    // Change stamp paired with creadoEn: the start of the day plus the seconds, in milliseconds.
    std::int64_t ms(int dia, int segundos) const { return _msDia[static_cast<std::size_t>(dia)] + segundos * 1000LL; }

    // Until an old account closed, what later went through its successor went
    // through it.
    int cuentaEnUso(int cuenta, int dia) const
    {
        // Returns the first archived account whose successor is the given account, while the day
        // is on or before its archive day; otherwise the account itself. A movement planned for
        // the current account on an early day therefore lands on the closed bank account.
        for (int i = 0; i < kNumCuentas; ++i)
            if (kCuentas[i].sucesora == cuenta && dia <= _diaArchivo[static_cast<std::size_t>(i)])
                return i;
        return cuenta;
    }

    // The seeded Personal space must already exist, or runtime_error is thrown. Its id goes first
    // so _idAmbito follows the enum. The other spaces are inserted with orden equal to their
    // position and created at 09:00 on days 1 to 3.
    void escribirAmbitos()
    {
        const auto personal = sql::escalar(_db, QStringLiteral("SELECT id FROM ambitos WHERE nombre = 'Personal'"));
        if (!personal.isValid())
            throw std::runtime_error("generador: falta el ámbito Personal sembrado");
        _idAmbito.push_back(personal.toLongLong());
        Insercion ins(_db, "ambitos", {"nombre", "tipo", "descripcion", "icono", "color", "activo", "orden", "creado_en"}, &_azarUuid);
        for (int i = 1; i < static_cast<int>(std::size(kAmbitos)); ++i)
            _idAmbito.push_back(ins({std::string(kAmbitos[i].nombre), std::string(kAmbitos[i].tipo), opc(kAmbitos[i].descripcion),
                                     Valor(Nulo{}), Valor(Nulo{}), std::int64_t{1}, std::int64_t{i}, creadoEn(i, 9 * 3600)},
                                    ms(i, 9 * 3600)));
    }

    // Every account is inserted in table order and created at 08:00 on day 0; archived ones get
    // activa 0.
    void escribirCuentas()
    {
        Insercion ins(_db, "cuentas",
                      {"nombre", "tipo", "numero_ultimos_4", "saldo_inicial", "moneda", "activa", "notas", "creado_en", "institucion"},
                      &_azarUuid);
        for (const EspCuenta &c : kCuentas)
            _idCuenta.push_back(ins({std::string(c.nombre), std::string(c.tipo), opc(c.ultimos4), c.saldoInicial, std::string("USD"),
                                     std::int64_t{c.archivadaEn ? 0 : 1}, Valor(Nulo{}), creadoEn(0, 8 * 3600), opc(c.institucion)},
                                    ms(0, 8 * 3600)));
    }

    // Seeded categories reuse the existing row found by their seed code, or throw runtime_error
    // when it is missing. Either way one id is pushed per table entry, so _idCategoria follows
    // kCategorias.
    void escribirCategorias()
    {
        Insercion ins(_db, "categorias",
                      {"ambito_id", "nombre", "tipo", "icono", "color", "activa", "orden", "codigo_semilla", "schedule_c_linea", "creado_en"},
                      &_azarUuid);
        std::map<std::pair<int, bool>, int> orden;
        for (const EspCategoria &c : kCategorias) {
            if (c.semilla) {
                const auto id = sql::escalar(_db, QStringLiteral("SELECT id FROM categorias WHERE codigo_semilla = ?"),
                                             {QString::fromLatin1(c.semilla)});
                if (!id.isValid())
                    throw std::runtime_error(std::string("generador: falta la categoría sembrada ") + c.semilla);
                _idCategoria.push_back(id.toLongLong());
                continue;
            }
            // orden counts from 10, separately per space and per income or expense, over inserted
            // rows only. Example: the first inserted Personal expense category gets 10 and the
            // next gets 11.
            const int n = orden[{c.ambito, c.ingreso}]++ + 10;
            _idCategoria.push_back(ins({_idAmbito[static_cast<std::size_t>(c.ambito)], std::string(c.nombre),
                                        std::string(c.ingreso ? "ingreso" : "gasto"), Valor(Nulo{}), Valor(Nulo{}),
                                        std::int64_t{c.hasta ? 0 : 1}, std::int64_t{n}, Valor(Nulo{}), opc(c.linea),
                                        creadoEn(0, 8 * 3600 + 60)},
                                       ms(0, 8 * 3600 + 60)));
        }
    }

    // Goal i of n is created on day (numDias() - 400) * i / n, which spreads creation over all but
    // the last 400 days. Example: with 1,000 days and 20 goals, goal 5 gets 600 * 5 / 20 = 150.
    // _diaMeta keeps that day for the deposits.
    void escribirMetas()
    {
        Insercion ins(_db, "metas_ahorro",
                      {"ambito_id", "nombre", "monto_objetivo", "fecha_objetivo", "descripcion", "completada", "activa", "creado_en"},
                      &_azarUuid);
        const int n = static_cast<int>(std::size(kMetas));
        for (int i = 0; i < n; ++i) {
            const EspMeta &m = kMetas[i];
            const int dia = (numDias() - 400) * i / n;
            _diaMeta.push_back(dia);
            _idMeta.push_back(ins({_idAmbito[static_cast<std::size_t>(m.ambito)], std::string(m.nombre), m.objetivo, opc(m.fechaObjetivo),
                                   Valor(Nulo{}), std::int64_t{m.completada ? 1 : 0}, std::int64_t{m.activa ? 1 : 0},
                                   creadoEn(dia, 20 * 3600)},
                                  ms(dia, 20 * 3600)));
        }
    }

    // Draws the order key and then the 5 % note chance, in that order, and redirects the account
    // through cuentaEnUso. The returned reference points into _movimientos and is only good until
    // the next push_back.
    Movimiento &nuevo(int dia, char tipo, int ambito, int cuenta, double dolares)
    {
        Movimiento m;
        m.dia = dia;
        m.orden = static_cast<std::uint32_t>(_azar.siguiente());
        m.tipo = tipo;
        m.ambito = ambito;
        m.cuenta = cuentaEnUso(cuenta, dia);
        m.centavos = centavos(dolares);
        if (_azar.probabilidad(0.05))
            m.nota = _azar.elegir(kNotas);
        _movimientos.push_back(std::move(m));
        return _movimientos.back();
    }

    // Counts the descriptions, taking nulls to trail the filled ones, then picks one uniformly.
    const char *descripcionDe(int cat)
    {
        const auto &d = kCategorias[cat].descripciones;
        const int n = d[2] ? 3 : d[1] ? 2 : 1;
        return d[static_cast<std::size_t>(_azar.entero(n))];
    }

    // Plans in this order: income, goal deposits, transfers, monthly bills, everyday expenses up
    // to kConteos.transacciones, and one closing transfer per archived account. It then sorts by
    // day. Changing this order changes which draws each part gets.
    void planearMovimientos()
    {
        _movimientos.reserve(static_cast<std::size_t>(kConteos.transacciones));
        // Income.
        for (const EspIngreso &e : kIngresos) {
            const int cat = categoria(e.categoria);
            const int ambito = kCategorias[cat].ambito;
            for (int mes = 0; mes < numMeses(); ++mes) {
                std::vector<int> dias;
                // Quarterly income falls on the third month of each group of three, counted from
                // the span's first month, on its first fixed day.
                if (e.vecesAlMes == 0) {
                    if (mes % 3 == 2)
                        dias.push_back(diaDelMes(mes, e.dias[0]));
                } else {
                    // Fixed days take the k-th entry of dias. Otherwise the day is uniform within
                    // the month, which in the last month stops at today.
                    for (int k = 0; k < e.vecesAlMes; ++k)
                        dias.push_back(e.dias[0] ? diaDelMes(mes, e.dias[static_cast<std::size_t>(k)])
                                                 : _azar.entre(_primerDiaMes[static_cast<std::size_t>(mes)], ultimoDiaMes(mes)));
                }
                for (int dia : dias) {
                    // -1 marks a fixed day still to come in the current month.
                    if (dia < 0)
                        continue;
                    const double monto = (e.minimo + (e.maximo - e.minimo) * _azar.real()) * inflacion(dia);
                    int cuenta = e.cuenta;
                    // One consulting payment in five goes to the space's other payment account.
                    if (cuenta == kCuentaConsultoria && _azar.probabilidad(0.2))
                        cuenta = kPaypal;
                    Movimiento &m = nuevo(dia, 'i', ambito, cuenta, monto);
                    m.categoria = cat;
                    m.fiscal = e.fiscal;
                    m.descripcion = e.descripcion ? e.descripcion : descripcionDe(cat);
                }
            }
        }
        // Savings toward the goals, spread from each goal's creation on.
        for (int g = 0; g < static_cast<int>(std::size(kMetas)); ++g) {
            const EspMeta &meta = kMetas[g];
            const int desde = _diaMeta[static_cast<std::size_t>(g)];
            // Deposits run from the goal's creation to its target date, over at least 60 days and
            // not past today; goals without a date run to today.
            const int fin = meta.fechaObjetivo ? std::clamp(diaDe(meta.fechaObjetivo), desde + 60, numDias() - 1) : numDias() - 1;
            // Per deposit: target / 30, times 1.1 for completed goals (so the 30 deposits total
            // about 110 %) or 0.3 to 0.8 for the rest. Example: a 6,000 target gives 200 per
            // deposit, or 220 when completed.
            const double parte = meta.objetivo / kAportesPorMeta * (meta.completada ? 1.1 : 0.3 + 0.5 * _azar.real());
            int cat = -1;
            for (int c = 0; c < kNumCategorias; ++c)
                if (kCategorias[c].ambito == meta.ambito && kCategorias[c].ingreso)
                    cat = c; // the space's last income category
            // Personal goals fill the savings account; other spaces use the first account of their
            // payment list.
            const int cuenta = meta.ambito == kPersonal ? kAhorros : kPagos[meta.ambito][0].cuenta;
            for (int k = 0; k < kAportesPorMeta; ++k) {
                // Evenly spaced steps plus 0 to 4 days of jitter, clamped to today. Example: with
                // desde 0 and fin 600, deposit 15 falls on day 300 to 304.
                const int dia = desde + (fin - desde) * k / kAportesPorMeta + _azar.entero(5);
                Movimiento &m = nuevo(std::min(dia, numDias() - 1), 'i', meta.ambito, cuenta, parte * (0.9 + 0.2 * _azar.real()));
                m.categoria = cat;
                m.meta = g;
                m.descripcion = std::string("Aporte a ") + meta.nombre;
            }
        }
        // Transfers between accounts.
        for (const EspTransferencia &t : kTransferencias)
            for (int mes = 0; mes < numMeses(); ++mes) {
                // The origin goes through cuentaEnUso inside nuevo and the destination on the line
                // after, so both sides follow an archived account.
                const int dia = diaDelMes(mes, t.dia);
                if (dia < 0)
                    continue;
                Movimiento &m = nuevo(dia, 't', t.ambito, t.origen, t.monto * inflacion(dia) * (0.9 + 0.2 * _azar.real()));
                m.destino = cuentaEnUso(t.destino, dia);
                m.descripcion = t.descripcion;
            }
        // Bills paid once a month.
        for (int c = 0; c < kNumCategorias; ++c) {
            const EspCategoria &cat = kCategorias[c];
            if (cat.diaFijo == 0)
                continue;
            // Categories with an end date stop billing after that day; the others run to today.
            const int hasta = cat.hasta ? diaDe(cat.hasta) : numDias() - 1;
            for (int mes = 0; mes < numMeses(); ++mes) {
                const int dia = diaDelMes(mes, cat.diaFijo);
                if (dia < 0 || dia > hasta)
                    continue;
                // Paid from the space's first payment account, at the inflated mean ±5 %.
                Movimiento &m = nuevo(dia, 'g', cat.ambito, kPagos[cat.ambito][0].cuenta, cat.media * inflacion(dia) * (0.95 + 0.1 * _azar.real()));
                m.categoria = c;
                m.descripcion = descripcionDe(c);
            }
        }
        // Everyday expenses make up the rest.
        const std::vector<double> pesoAmbito(std::begin(kPesoAmbito), std::end(kPesoAmbito));
        std::vector<std::vector<int>> candidatas(std::size(kAmbitos));
        std::vector<std::vector<double>> pesoCategoria(std::size(kAmbitos));
        std::vector<std::vector<double>> pesoCuenta(std::size(kAmbitos));
        // Only expense categories with a positive weight compete. Fixed bills have weight 0 and
        // stay out.
        for (int c = 0; c < kNumCategorias; ++c)
            if (!kCategorias[c].ingreso && kCategorias[c].peso > 0) {
                candidatas[static_cast<std::size_t>(kCategorias[c].ambito)].push_back(c);
                pesoCategoria[static_cast<std::size_t>(kCategorias[c].ambito)].push_back(kCategorias[c].peso);
            }
        for (std::size_t a = 0; a < std::size(kAmbitos); ++a)
            for (const Pago &pago : kPagos[a])
                pesoCuenta[a].push_back(pago.peso);
        // One closing transfer per archived account is planned afterwards, so the closings are
        // held back from the everyday count and the total lands exactly on kConteos.transacciones.
        int cierres = 0;
        for (const EspCuenta &c : kCuentas)
            cierres += c.archivadaEn ? 1 : 0;
        // Example: with 20,000 wanted, 8,000 already planned and 2 closings, 11,998 everyday
        // expenses follow. If the earlier parts already reach the total, logic_error is thrown.
        const int restantes = kConteos.transacciones - static_cast<int>(_movimientos.size()) - cierres;
        if (restantes <= 0)
            throw std::logic_error("generador: no quedan transacciones para los gastos diarios");
        for (int k = 0; k < restantes; ++k) {
            const int dia = _azar.entero(numDias());
            const std::size_t ambito = static_cast<std::size_t>(elegirPonderado(pesoAmbito));
            const int cat = candidatas[ambito][static_cast<std::size_t>(elegirPonderado(pesoCategoria[ambito]))];
            const int cuenta = kPagos[ambito][static_cast<std::size_t>(elegirPonderado(pesoCuenta[ambito]))].cuenta;
            // 0.4 to 1.6 times the inflated mean, so amounts average out at the mean.
            const double monto = kCategorias[cat].media * inflacion(dia) * (0.4 + 1.2 * _azar.real());
            Movimiento &m = nuevo(dia, 'g', static_cast<int>(ambito), cuenta, monto);
            m.categoria = cat;
            m.descripcion = descripcionDe(cat);
            // Business spaces mark their everyday expenses with the business-expense tax type.
            if (kAmbitos[ambito].tipo == std::string("negocio")) {
                m.fiscal = "gasto_negocio";
                // Some business receipts are never filed under a category.
                if (_azar.probabilidad(0.02))
                    m.categoria = -1;
            }
        }
        // A closed account hands what it still holds (or owes) to the one
        // that replaced it on its last day.
        for (int i = 0; i < kNumCuentas; ++i) {
            if (!kCuentas[i].archivadaEn)
                continue;
            // The balance replays every planned movement up to the last day, starting from the
            // opening balance in cents. Income adds, expenses and outgoing transfers subtract, and
            // incoming transfers add.
            const int ultimo = _diaArchivo[static_cast<std::size_t>(i)];
            std::int64_t saldo = std::llround(kCuentas[i].saldoInicial * 100);
            for (const Movimiento &m : _movimientos) {
                if (m.dia > ultimo)
                    continue;
                if (m.cuenta == i)
                    saldo += m.tipo == 'i' ? m.centavos : -m.centavos;
                if (m.destino == i)
                    saldo += m.centavos;
            }
            const int sucesora = kCuentas[i].sucesora;
            // A positive balance goes from the closed account to its successor, and a negative one
            // comes back from the successor; a zero balance still moves 1 cent. Example: -250
            // cents makes the successor send 250 cents.
            Movimiento &m = nuevo(ultimo, 't', kPersonal, saldo >= 0 ? i : sucesora, 0);
            m.cuenta = saldo >= 0 ? i : sucesora; // not redirected: the account is still open that day
            m.destino = saldo >= 0 ? sucesora : i;
            m.centavos = std::max<std::int64_t>(1, saldo >= 0 ? saldo : -saldo);
            m.nota = nullptr;
            m.descripcion = std::string("Cierre de ") + kCuentas[i].nombre;
            m.orden = UINT32_MAX; // the day's last movement
        }
        // Recorded day by day, so ids follow the dates as in a real ledger.
        std::sort(_movimientos.begin(), _movimientos.end(),
                  [](const Movimiento &a, const Movimiento &b) { return a.dia != b.dia ? a.dia < b.dia : a.orden < b.orden; });
    }

    // Picks index i with probability pesos[i] / total. Example: weights 28, 30, 15, 22, 5 and a
    // draw of 0.5 give x = 50; 50 - 28 = 22, then 22 - 30 < 0, so the result is index 1.
    int elegirPonderado(const std::vector<double> &pesos)
    {
        double total = 0;
        for (double p : pesos)
            total += p;
        double x = _azar.real() * total;
        for (std::size_t i = 0; i < pesos.size(); ++i) {
            x -= pesos[i];
            if (x < 0)
                return static_cast<int>(i);
        }
        // Reached only when rounding leaves x at or above zero after the last weight.
        return static_cast<int>(pesos.size()) - 1;
    }

    // Writes the sorted plan. Along the way it sums each category's expenses per month and
    // Personal income per month for the budget.
    void escribirTransacciones()
    {
        Insercion ins(_db, "transacciones",
                      {"fecha", "descripcion", "monto", "tipo", "cuenta_id", "cuenta_destino_id", "categoria_id", "ambito_id",
                       "tipo_fiscal", "meta_id", "notas", "creado_en"},
                      &_azarUuid);
        _gastoMes.assign(std::size(kCategorias), std::vector<double>(static_cast<std::size_t>(numMeses()), 0.0));
        _ingresoPersonalMes.assign(static_cast<std::size_t>(numMeses()), 0.0);
        int diaAnterior = -1;
        int enElDia = 0;
        for (const Movimiento &m : _movimientos) {
            // enElDia counts earlier movements on the same day, so creation times go 07:00:00,
            // 07:00:41, 07:01:22 and so on, in id order.
            enElDia = m.dia == diaAnterior ? enElDia + 1 : 0;
            diaAnterior = m.dia;
            const int segundos = 7 * 3600 + enElDia * 41;
            const char *tipo = m.tipo == 'i' ? "ingreso" : m.tipo == 'g' ? "gasto" : "transferencia";
            // -1 becomes NULL; any other index is looked up in its table's id vector.
            auto id = [](const std::vector<qint64> &ids, int i) { return i < 0 ? Valor(Nulo{}) : Valor(std::int64_t{ids[static_cast<std::size_t>(i)]}); };
            ins({_textoDia[static_cast<std::size_t>(m.dia)], m.descripcion, static_cast<double>(m.centavos) / 100.0, std::string(tipo),
                 id(_idCuenta, m.cuenta), id(_idCuenta, m.destino), id(_idCategoria, m.categoria), id(_idAmbito, m.ambito),
                 opc(m.fiscal), id(_idMeta, m.meta), opc(m.nota), creadoEn(m.dia, segundos)},
                ms(m.dia, segundos));
            const std::size_t mes = static_cast<std::size_t>(_mesDe[static_cast<std::size_t>(m.dia)]);
            // Only categorized expenses count toward budgets; uncategorized receipts and transfers
            // are left out.
            if (m.tipo == 'g' && m.categoria >= 0)
                _gastoMes[static_cast<std::size_t>(m.categoria)][mes] += static_cast<double>(m.centavos) / 100.0;
            // Personal income here includes the goal deposits booked as income in that space.
            if (m.tipo == 'i' && m.ambito == kPersonal)
                _ingresoPersonalMes[mes] += static_cast<double>(m.centavos) / 100.0;
        }
    }

    // Every budgeted category has a row in each of the last months, assigned
    // around what it usually costs, so some months end past 80 % and some
    // in the red. The last months are in percentage mode.
    void escribirPresupuesto()
    {
        // Budget months are the last mesesPresupuesto months, today's month included.
        const int primerMes = numMeses() - kConteos.mesesPresupuesto;
        constexpr int kMesesPorcentaje = 6;
        Insercion fila(_db, "presupuesto_categoria", {"categoria_id", "mes", "asignado", "saldo_inicial", "porcentaje"}, &_azarUuid);
        Insercion config(_db, "presupuesto_config", {"ambito_id", "mes", "ingresos_override", "modo"}, &_azarUuid);
        auto clave = [&](int mes) { return fechas::claveMes(_dias[static_cast<std::size_t>(_primerDiaMes[static_cast<std::size_t>(mes)])]).toStdString(); };

        for (int mes = primerMes; mes < numMeses(); ++mes) {
            const bool porcentaje = mes >= numMeses() - kMesesPorcentaje;
            // The override is set only when the month index from the span's start is a multiple of
            // 12. It is Personal income rounded to hundreds: 9,849.37 becomes 9,800.
            const Valor override = mes % 12 == 0 ? Valor(std::round(_ingresoPersonalMes[static_cast<std::size_t>(mes)] / 100.0) * 100.0) : Valor(Nulo{});
            const int dia = _primerDiaMes[static_cast<std::size_t>(mes)];
            config({std::int64_t{_idAmbito[kPersonal]}, clave(mes), override, std::string(porcentaje ? "porcentaje" : "manual")}, ms(dia, 10 * 3600));
        }
        // Every Personal expense category is budgeted, the bills and the zero-weight ones too.
        for (int c = 0; c < kNumCategorias; ++c) {
            const EspCategoria &cat = kCategorias[c];
            if (cat.ambito != kPersonal || cat.ingreso)
                continue;
            double media = 0;
            // Average over the complete budget months, leaving out today's partial one. Example:
            // with 13 budget months, 12 are averaged.
            for (int mes = primerMes; mes < numMeses() - 1; ++mes)
                media += _gastoMes[static_cast<std::size_t>(c)][static_cast<std::size_t>(mes)];
            media /= kConteos.mesesPresupuesto - 1;
            for (int mes = primerMes; mes < numMeses(); ++mes) {
                // Assigned 0.85 to 1.25 times the average, rounded to whole dollars.
                const double asignado = std::round(media * (0.85 + 0.4 * _azar.real()));
                // Categories whose table index is a multiple of 4 start their first budget month
                // with 100 carried in.
                const double saldoInicial = mes == primerMes && c % 4 == 0 ? 100.0 : 0.0;
                Valor porcentaje = Nulo{};
                const double ingresos = _ingresoPersonalMes[static_cast<std::size_t>(mes)];
                // Share of that month's Personal income, to one decimal. Example: 450 assigned of
                // 9,000 gives 450 / 9000 * 1000 = 50, which after rounding and / 10 is 5.0.
                if (mes >= numMeses() - kMesesPorcentaje && ingresos > 0)
                    porcentaje = std::round(asignado / ingresos * 1000.0) / 10.0;
                const int dia = _primerDiaMes[static_cast<std::size_t>(mes)];
                fila({std::int64_t{_idCategoria[static_cast<std::size_t>(c)]}, clave(mes), asignado, saldoInicial, porcentaje}, ms(dia, 10 * 3600));
            }
        }
    }

    // Next dates are set relative to today, and creation days spread over the first half of the
    // span in table order.
    void escribirRecurrentes()
    {
        Insercion ins(_db, "transacciones_recurrentes",
                      {"descripcion", "monto", "tipo", "cuenta_id", "categoria_id", "ambito_id", "frecuencia", "proxima_fecha",
                       "activa", "notas", "creado_en"},
                      &_azarUuid);
        int i = 0;
        for (const EspRecurrente &r : kRecurrentes) {
            // One in five active items has fallen due; the rest come later.
            const qint64 desplazamiento = r.activa && i % 5 == 0 ? -(1 + i % 9) : 1 + (i * 7) % 27;
            // Past offsets run 1 to 9 days (item 0 gives -1, item 5 gives -6). Future offsets run
            // 1 to 27 days (item 1 gives 8). Inactive items at multiples of five also get a future
            // date.
            const std::string proxima = fechas::textoFecha(_hoy.addDays(desplazamiento)).toStdString();
            // Item i of n is created on day numDias() * i / n / 2.
            const int dia = numDias() * i / static_cast<int>(std::size(kRecurrentes)) / 2;
            ins({std::string(r.descripcion), r.monto, std::string(r.ingreso ? "ingreso" : "gasto"), std::int64_t{_idCuenta[static_cast<std::size_t>(r.cuenta)]},
                 std::int64_t{_idCategoria[static_cast<std::size_t>(categoria(r.categoria))]}, std::int64_t{_idAmbito[static_cast<std::size_t>(r.ambito)]},
                 std::string(r.frecuencia), proxima, std::int64_t{r.activa ? 1 : 0}, Valor(Nulo{}), creadoEn(dia, 19 * 3600)},
                ms(dia, 19 * 3600));
            ++i;
        }
    }

    // Trips alternate between the two business spaces, fall on weekdays, and are written sorted by
    // day so ids follow the dates.
    void escribirViajes()
    {
        Insercion ins(_db, "millas_negocio", {"ambito_id", "fecha", "descripcion", "origen", "destino", "millas", "proposito", "creado_en"},
                      &_azarUuid);
        std::vector<std::pair<int, int>> viajes; // day, space
        for (int k = 0; k < kConteos.viajes; ++k) {
            int dia = _azar.entero(numDias());
            // Saturday and Sunday (6 and 7 in Qt) move on to the next day, wrapping to the first
            // day after the last.
            while (_dias[static_cast<std::size_t>(dia)].dayOfWeek() > 5)
                dia = (dia + 1) % numDias();
            viajes.push_back({dia, k % 2 == 0 ? kEstudio : kConsultoria});
        }
        // Sorting comes before the remaining draws, so destinations and miles are drawn in date
        // order.
        std::sort(viajes.begin(), viajes.end());
        for (const auto &[dia, ambito] : viajes) {
            const char *destino = _azar.elegir(kDestinos);
            // 3 plus 180 times the product of two uniform draws, rounded to a tenth. This gives a
            // range of 3 to 183 miles in which short trips are common.
            const double millas = std::round((3 + 180 * _azar.real() * _azar.real()) * 10.0) / 10.0;
            // Four trips in five get a purpose; the rest write NULL.
            const Valor proposito = _azar.probabilidad(0.8) ? Valor(std::string(_azar.elegir(kPropositos))) : Valor(Nulo{});
            ins({std::int64_t{_idAmbito[static_cast<std::size_t>(ambito)]}, _textoDia[static_cast<std::size_t>(dia)],
                 std::string("Viaje a ") + destino, std::string("Oficina"), std::string(destino), millas, proposito,
                 creadoEn(dia, 18 * 3600)},
                ms(dia, 18 * 3600));
        }
    }

    SQLite::Database &_db;
    QDate _hoy;
    Azar _azar;
    Azar _azarUuid;

    // Parallel per-day vectors: date, date text, start in ms, and month index.
    std::vector<QDate> _dias;
    std::vector<std::string> _textoDia;
    std::vector<std::int64_t> _msDia;
    std::vector<int> _mesDe;
    // Day index where each month begins.
    std::vector<int> _primerDiaMes;
    // Last day index of each account; numDias() for accounts never archived.
    std::vector<int> _diaArchivo;

    // Row ids at the positions of kAmbitos, kCuentas, kCategorias and kMetas.
    std::vector<qint64> _idAmbito;
    std::vector<qint64> _idCuenta;
    std::vector<qint64> _idCategoria;
    std::vector<qint64> _idMeta;
    // Creation day of each goal, where its deposits start.
    std::vector<int> _diaMeta;

    std::vector<Movimiento> _movimientos;
    // Dollars per category and month, filled by escribirTransacciones and read by
    // escribirPresupuesto.
    std::vector<std::vector<double>> _gastoMes;
    std::vector<double> _ingresoPersonalMes;
};

// Turns the query's scalar result into a count; used by verificar.
qint64 contar(SQLite::Database &db, const char *consulta, const QVariantList &parametros = {})
{
    return sql::escalar(db, QString::fromUtf8(consulta), parametros).toLongLong();
}

// Recomputes the span the same way Generador does and compares each count with kConteos. Every
// mismatch is gathered first, then one runtime_error lists them all.
void verificar(SQLite::Database &db, const QDate &hoy)
{
    const Conteos &k = kConteos;
    const QDate inicio = QDate(hoy.year(), hoy.month(), 1).addMonths(-(k.anios * 12 - 1));
    const QString desde = fechas::textoFecha(inicio);
    const QString hasta = fechas::textoFecha(hoy);
    const struct {
        const char *que;
        qint64 obtenido;
        qint64 esperado;
    } comprobaciones[] = {
        {"transacciones", contar(db, "SELECT COUNT(*) FROM transacciones"), k.transacciones},
        {"transacciones dentro del periodo",
         contar(db, "SELECT COUNT(*) FROM transacciones WHERE fecha >= ? AND fecha <= ?", {desde, hasta}), k.transacciones},
        {"meses con transacciones", contar(db, "SELECT COUNT(DISTINCT substr(fecha, 1, 7)) FROM transacciones"), k.anios * 12},
        {"años con transacciones", contar(db, "SELECT COUNT(DISTINCT substr(fecha, 1, 4)) FROM transacciones"),
         hoy.year() - inicio.year() + 1},
        {"cuentas", contar(db, "SELECT COUNT(*) FROM cuentas"), k.cuentas},
        {"cuentas archivadas", contar(db, "SELECT COUNT(*) FROM cuentas WHERE activa = 0"), k.cuentasArchivadas},
        {"ámbitos", contar(db, "SELECT COUNT(*) FROM ambitos"), k.ambitos},
        {"ámbitos de negocio", contar(db, "SELECT COUNT(*) FROM ambitos WHERE tipo = 'negocio'"), k.ambitosNegocio},
        {"categorías", contar(db, "SELECT COUNT(*) FROM categorias"), k.categorias},
        {"filas de presupuesto", contar(db, "SELECT COUNT(*) FROM presupuesto_categoria"),
         qint64{k.categoriasPresupuestadas} * k.mesesPresupuesto},
        {"categorías presupuestadas",
         contar(db, "SELECT COUNT(DISTINCT pc.categoria_id) FROM presupuesto_categoria pc "
                    "JOIN categorias c ON c.id = pc.categoria_id WHERE c.tipo = 'gasto'"),
         k.categoriasPresupuestadas},
        {"meses de presupuesto", contar(db, "SELECT COUNT(DISTINCT mes) FROM presupuesto_categoria"), k.mesesPresupuesto},
        {"último mes de presupuesto",
         contar(db, "SELECT COUNT(*) FROM presupuesto_categoria WHERE mes = ?", {fechas::claveMes(hoy)}), k.categoriasPresupuestadas},
        {"recurrentes", contar(db, "SELECT COUNT(*) FROM transacciones_recurrentes"), k.recurrentes},
        {"metas", contar(db, "SELECT COUNT(*) FROM metas_ahorro"), k.metas},
        {"metas con ingresos vinculados",
         contar(db, "SELECT COUNT(DISTINCT meta_id) FROM transacciones WHERE meta_id IS NOT NULL AND tipo = 'ingreso'"), k.metas},
        {"viajes", contar(db, "SELECT COUNT(*) FROM millas_negocio"), k.viajes},
        {"filas sin uuid",
         contar(db, "SELECT (SELECT COUNT(*) FROM transacciones WHERE uuid IS NULL) + (SELECT COUNT(*) FROM categorias WHERE uuid IS NULL)"), 0},
    };
    std::string errores;
    for (const auto &c : comprobaciones)
        if (c.obtenido != c.esperado)
            errores += std::string("\n  ") + c.que + ": " + std::to_string(c.obtenido) + " (se esperaban " + std::to_string(c.esperado) + ")";
    if (!errores.empty())
        throw std::runtime_error("generador: el libro no tiene los conteos previstos:" + errores);
}

} // namespace

QString sello(const QDate &hoy)
{
    // A newer schema would upgrade the cached file on opening; a fresh one is
    // made instead, so every run measures the same rows.
    return QStringLiteral("ordavi-libro-grande v%1 esquema %2 %3").arg(kVersion).arg(esquema::kVersionActual).arg(fechas::textoFecha(hoy));
}

void generar(const QString &carpeta, const QDate &hoy)
{
    BaseDatos &bd = BaseDatos::instancia();
    // The shared connection is closed first, so the files can be removed and the database reopened
    // in the new folder.
    bd.cerrar();
    if (!QDir().mkpath(carpeta))
        throw std::runtime_error("generador: no se pudo crear la carpeta " + carpeta.toStdString());
    const QString ruta = QDir(carpeta).filePath(QString::fromLatin1(BaseDatos::kNombreArchivo));
    // A leftover journal or WAL file beside a new database could be applied to it by SQLite, so
    // these go along with the main file.
    for (const char *sufijo : {"", "-journal", "-wal", "-shm"})
        QFile::remove(ruta + QLatin1String(sufijo));

    bd.establecerCarpetaDatos(carpeta);
    SQLite::Database &db = bd.db(); // creates the schema and the seeded rows
    // A large cache and statement journals in memory, only for writing: every
    // insert of the one long transaction keeps a statement journal, and on disk
    // that alone takes most of the time. The benchmarks reopen with the defaults.
    sql::ejecutar(db, QStringLiteral("PRAGMA cache_size = -262144"));
    sql::ejecutar(db, QStringLiteral("PRAGMA temp_store = MEMORY"));
    Generador generador(db, hoy);
    // The index drops, the rows and the index rebuilds all run inside this one transaction.
    sql::enTransaccion(db, [&] {
        // Building the ledger's indexes once after the rows is quicker than
        // keeping them current row by row.
        QStringList indices;
        // Only indexes with SQL text are saved and dropped. SQLite's automatic indexes for
        // constraints have NULL sql and stay in place.
        for (const Fila &f : sql::consultar(db, QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index'"
                                                               " AND tbl_name = 'transacciones' AND sql IS NOT NULL"))) {
            indices << campo::texto(f, "sql");
            sql::ejecutar(db, QStringLiteral("DROP INDEX %1").arg(sql::comillas(campo::texto(f, "name"))));
        }
        // The rows get their tracking columns from the generator itself.
        sql::ejecutar(db, QStringLiteral("UPDATE sync_control SET activo = 1 WHERE id = 1"));
        generador.escribir();
        // Turned back off before the indexes are rebuilt and the transaction ends.
        sql::ejecutar(db, QStringLiteral("UPDATE sync_control SET activo = 0 WHERE id = 1"));
        for (const QString &indice : indices)
            sql::ejecutar(db, indice);
    });
    // Checked after the transaction call returns, against the counts in kConteos.
    verificar(db, hoy);
    // cache_size and temp_store last only for a connection in SQLite, so closing and reopening
    // gives the benchmarks a connection with the defaults.
    bd.cerrar();
    bd.db();
}

} // namespace generador_libro
