#pragma once

#include <QString>
#include <QStringList>

// The statements that create a version-8 file, in the order they run. The
// upgrade steps reuse the ones for the tables added later.
namespace esquema {

inline constexpr int kVersionActual = 8;

QString tablaAmbitos();
QString tablaCuentas();
QString tablaCategorias();
QString tablaMetasAhorro();
QString tablaTransacciones();
QString tablaRecibos();
QString tablaDocumentosFiscales();
QString tablaMillasNegocio();
QString tablaCierreMensual();
QString tablaPresupuestoCategoria();
QString tablaPresupuestoConfig();
QString tablaTransaccionesRecurrentes();

// The twelve tables then the ten indexes: the 22 statements of a new file.
QStringList sentenciasCreacion();
// The three budget indexes, as the upgrade to version 5 writes them.
QStringList indicesPresupuesto();
// The two seed statements: the space "Personal", then its nine categories.
QStringList sentenciasSemilla();

} // namespace esquema
