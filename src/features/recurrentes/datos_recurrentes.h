#pragma once

#include "database/modelos/ambito.h"
#include "database/modelos/categoria.h"
#include "database/modelos/cuenta.h"
#include "database/modelos/transaccion_recurrente.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// What the recurring screen shows: every template of every space, soonest
// first, with the active accounts and spaces the dialog offers.
struct DatosRecurrentes {
    QList<TransaccionRecurrente> plantillas;
    QList<Cuenta> cuentas;
    QList<Ambito> ambitos;

    // The account's name among the active ones; "?" when it is archived or gone.
    QString nombreCuenta(qint64 cuentaId) const;

    // Throws what the repositories throw.
    static DatosRecurrentes cargar();
};

// What the recurring dialog preselects, checks and writes, without the dialog.
namespace reglas_recurrente {

inline const QString kIngreso = QStringLiteral("ingreso");
inline const QString kGasto = QStringLiteral("gasto");

// An amount by the rules of every typed amount (dinero::leerMonto).
std::optional<double> leerMonto(const QString &texto);
QString validarMonto(const QString &texto);
QString validarDescripcion(const QString &texto);
// Under a description longer than the limit, from the moment the dialog opens.
QString pedirAcortar();
// 150 -> "150", 150.5 -> "150.5"; it reads back as the same amount.
QString montoParaCampo(double monto);

// The template's account when it is active, else the first by name.
std::optional<qint64> cuentaInicial(const std::optional<TransaccionRecurrente> &plantilla, const QList<Cuenta> &cuentas);
// The template's space when it is active, else the first (also for a
// template without a space).
std::optional<qint64> ambitoInicial(const std::optional<TransaccionRecurrente> &plantilla, const QList<Ambito> &ambitos);
// The category once the offered list arrives: a chosen one that is no longer
// offered is dropped; with none chosen, an edited template that has a
// category takes it, or the first offered when it is not there. A new
// template keeps none.
std::optional<qint64> categoriaTrasCargar(std::optional<qint64> elegida, const QList<Categoria> &ofrecidas,
                                          const std::optional<TransaccionRecurrente> &plantilla);
// The date the dialog starts at: the next due date, or today.
QDate fechaInicial(const std::optional<TransaccionRecurrente> &plantilla, const QDate &hoy);

struct Entrada {
    QString descripcion;
    QString monto; // as typed, already checked
    QString tipo;
    std::optional<qint64> cuentaId;
    std::optional<qint64> categoriaId;
    std::optional<qint64> ambitoId;
    QString frecuencia;
    QDate fecha;
    QString notas;
};

// The record to write. An edited template keeps its id, its active flag and
// its creation time.
TransaccionRecurrente construir(const Entrada &entrada, const std::optional<TransaccionRecurrente> &editada,
                                const QString &ahora);

// The same template paused or resumed; its due date does not move.
TransaccionRecurrente alternarActiva(const TransaccionRecurrente &plantilla);

} // namespace reglas_recurrente
