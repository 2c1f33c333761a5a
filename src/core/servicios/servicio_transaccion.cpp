/*
 * Saves a new transaction together with its receipt copies, all or nothing. The database rollback
 * undoes the rows, and the catch block deletes the files copied before the failure.
 */
#include "servicios/servicio_transaccion.h"

#include "database/base_datos.h"
#include "database/repositorios/transaccion_repositorio.h"
#include "database/sql.h"
#include "utilidades/almacen_recibos.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

qint64 ServicioTransaccion::guardarConRecibos(const Transaccion &transaccion, const QList<ReciboPendiente> &recibos) const
{
    // Every picked file is checked before any row is written or any file copied.
    for (const ReciboPendiente &r : recibos)
        if (!QFileInfo(r.ruta).isFile())
            throw ErrorRecibo(ErrorRecibo::Motivo::noEncontrado, QFileInfo(r.ruta).fileName(),
                              QStringLiteral("No se encontró el archivo del recibo: %1").arg(r.ruta));

    // Declared outside the try so the catch block knows which copies exist.
    QStringList copiados;
    try {
        return sql::enTransaccion(BaseDatos::instancia().db(), [&] {
            const qint64 id = TransaccionRepositorio().crear(transaccion);
            const AlmacenRecibos almacen;
            for (const ReciboPendiente &r : recibos) {
                const Recibo guardado = almacen.adjuntar(id, r.ruta, r.tipo, r.nombre);
                // rutaCompleta yields an empty string for a path outside the receipts folder, and
                // the catch block skips those.
                copiados << AlmacenRecibos::rutaCompleta(guardado.rutaArchivo);
            }
            return id;
        });
    } catch (...) {
        // The rows are rolled back; their files go too.
        for (const QString &ruta : std::as_const(copiados))
            if (!ruta.isEmpty() && !QFile::remove(ruta))
                qDebug().noquote() << "[Recibos] No se pudo quitar la copia de un guardado fallido:" << ruta;
        throw;
    }
}
